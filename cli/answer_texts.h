#pragma once
// kalvo-cli's own words in its answers, beside the core's Texts: what the
// core leaves to the front end because it names kalvo-cli's options.

#include <string_view>

#include "core/texts.h"

namespace kalvo::cli {

struct AnswerTexts {
  // After a "no setting" message whose target a postscale would reach.
  std::u16string_view postscaleHint;
};

inline constexpr AnswerTexts kChineseAnswerTexts{
    .postscaleHint = u"加 --postscale 在中断中软件计数,可达更长的周期",
};

inline constexpr AnswerTexts kEnglishAnswerTexts{
    .postscaleHint = u"--postscale counts interrupts in software and reaches longer periods",
};

[[nodiscard]] constexpr const AnswerTexts& AnswerTextsFor(kalvo::Language language) noexcept {
  return language == kalvo::Language::kEnglish ? kEnglishAnswerTexts : kChineseAnswerTexts;
}

}  // namespace kalvo::cli
