#pragma once
// kalvo-cli's own words in its answers, beside the core's Texts: what the
// core leaves to the front end because it names kalvo-cli's options.

#include <string_view>

#include "core/text/texts.h"

namespace kalvo::cli {

struct AnswerTexts {
  // After a "no setting" message whose target a postscale would reach.
  std::u16string_view postscaleHint;
  // After the message that interrupts would come too fast.
  std::u16string_view pinHint;
};

inline constexpr AnswerTexts kChineseAnswerTexts{
    .postscaleHint = u"加 --postscale 在中断中软件计数,可达更长的周期",
    .pinHint = u"要在引脚上输出此频率,用 --output toggle:硬件翻转OCnA引脚,无需CPU",
};

inline constexpr AnswerTexts kEnglishAnswerTexts{
    .postscaleHint = u"--postscale counts interrupts in software and reaches longer periods",
    .pinHint = u"For this frequency on a pin, --output toggle lets the hardware toggle OCnA "
               u"without the CPU",
};

[[nodiscard]] constexpr const AnswerTexts& AnswerTextsFor(kalvo::Language language) noexcept {
  return language == kalvo::Language::kEnglish ? kEnglishAnswerTexts : kChineseAnswerTexts;
}

}  // namespace kalvo::cli
