#pragma once
// kalvo-cli's hints after a message, and a message it words itself, in
// each language: they name its own options, which the core's texts never
// do.

#include "core/answer/timer_answer.h"
#include "core/text/texts.h"

namespace kalvo::cli {

inline constexpr kalvo::MessageHints kChineseHints{
    .postscale = u"加 --postscale 在中断中软件计数,可达更长的周期",
    .pin = u"要在引脚上输出此频率,用 --output toggle:硬件翻转OCnA引脚,无需CPU",
    .ownClockMissing = u"此器件上没有能以PLL为时钟的定时器(--pll只用于ATtiny25/45/85的定时器1)!",
};

inline constexpr kalvo::MessageHints kEnglishHints{
    .postscale = u"--postscale counts interrupts in software and reaches longer periods",
    .pin = u"For this frequency on a pin, --output toggle lets the hardware toggle OCnA "
           u"without the CPU",
    .ownClockMissing = u"No timer asked for counts the PLL's clock on this part (--pll is for "
                       u"Timer1 of the ATtiny25/45/85)!",
};

[[nodiscard]] constexpr const kalvo::MessageHints& HintsFor(kalvo::Language language) noexcept {
  return language == kalvo::Language::kEnglish ? kEnglishHints : kChineseHints;
}

}  // namespace kalvo::cli
