#pragma once
// The text the user copies into a firmware project: three comment lines with
// the chosen setting, then an avr-gcc/avr-libc fragment for the ATmega8 that
// runs Timer/Counter1 in CTC mode and declares the compare-match A handler.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/avr_part.h"
#include "core/ctc_setting.h"

namespace kalvo {

// The TCCR1B clock-select bits for one of kPrescalers, e.g. 64 ->
// u"|_BV(CS10)|_BV(CS11)". Empty for any other value.
[[nodiscard]] std::u16string_view ClockSelectSuffix(std::uint32_t prescaler) noexcept;

// The full output text, every line ended by CR LF. `clock` is printed as
// parsed (with its sign); `periodText` stands in the handler's comment exactly
// as typed. For a `part` other than kDefaultPart the header opens with one
// more line, "//器件:" and its name, and OCIE1A is set in the part's mask
// register (TIMSK1 on the ATmega328P). Example, 7372800 Hz, {256, 28799, 0.0}, u"1000":
//   //系统时钟:7372800Hz  分频:256
//   //CTC TOP值:0x707F
//   //误差:0.000000个系统周期
//   (empty line, then KalvoInit() setting TCCR1A, TCCR1B, OCR1A=0x707F and
//   TIMSK, then "//Kalvo CTC中断,此中断发生周期是:1000毫秒" and an empty ISR).
[[nodiscard]] std::u16string BuildExampleCode(std::int32_t clock, const CtcSetting& setting,
                                              std::u16string_view periodText,
                                              const AvrPart& part = kDefaultPart);

}  // namespace kalvo
