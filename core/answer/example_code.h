#pragma once
// The dialog's output: the fragment for Timer/Counter1 of a part, with the
// period typed in milliseconds and the error of the search in ctc_setting.h.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/hardware/avr_part.h"
#include "core/answer/ctc_setting.h"
#include "core/text/texts.h"

namespace kalvo {

// The full output text, every line ended by CR LF. `clock` is printed as
// parsed (with its sign); `periodText` stands in the handler's comment exactly
// as typed. For a `part` other than kDefaultPart the header opens with one
// more line, "//器件:" and its name, and the part's Timer1 registers are used
// (TIMSK1 on the ATmega328P). `part` must have a Timer1. Example, 7372800 Hz,
// {256, 28799, 0.0}, u"1000":
//   //系统时钟:7372800Hz  分频:256
//   //CTC TOP值:0x707F
//   //误差:0.000000个系统周期
//   (empty line, then KalvoInit() setting TCCR1A, TCCR1B, OCR1A=0x707F and
//   TIMSK, then "//Kalvo CTC中断,此中断发生周期是:1000毫秒" and an empty ISR).
[[nodiscard]] std::u16string BuildExampleCode(std::int32_t clock, const CtcSetting& setting,
                                              std::u16string_view periodText,
                                              const AvrPart& part = kDefaultPart,
                                              const Texts& texts = kChineseTexts);

}  // namespace kalvo
