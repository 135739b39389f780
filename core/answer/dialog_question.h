#pragma once
// The dialog's question, every door to it in one place: which Timer/Counter1
// clock prescaler and compare value (TOP) of the ATmega8 come closest to a
// wanted interrupt period in milliseconds, within the dialog's limits, and
// the text it shows. Each is a thin call into AnswerTimer (timer_answer.h)
// and the planner (timer_plan.h), kept under the names the dialog and its
// tests have always used.
//
// In CTC mode the counter runs 0, 1, ..., OCR1A and restarts, so the
// compare-match interrupt fires every prescaler x (OCR1A + 1) system cycles.
// The search works in whole timer ticks and reports TOP = ticks - 1.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/hardware/avr_part.h"
#include "core/text/texts.h"

namespace kalvo {

// The ATmega8 Timer/Counter1's five clock-select divisors, smallest first,
// for the callers of CalcCtcSetting and CalcCtcCount (a CtcSetting's
// prescaler is one of them). The planner reads its divisors from the timer's
// row, not from here; dialog_question.cpp holds the two lists equal.
inline constexpr std::array<std::uint32_t, 5> kPrescalers = {1, 8, 64, 256, 1024};

// Largest TOP written to OCR1A. The timer itself takes 0xFFFF in CTC mode
// (65536 ticks a period), but the dialog has always printed at most 0xFFFE
// and users compare their figures against it, so a period that would need
// 65536 ticks goes to the next prescaler instead.
inline constexpr std::uint16_t kMaxCount = 0xFFFE;

struct CtcSetting {
  std::uint32_t prescaler = 0;  // one of kPrescalers
  std::uint16_t count = 0;      // TOP, the value for OCR1A: timer ticks per period minus 1
  double error = 0.0;           // |wanted - produced| period, in system cycles
};

// One prescaler tried against product = clock[Hz] x period[ms].
struct CtcCount {
  bool feasible = false;
  // Timer ticks per period, rounded; set also when not feasible (0, or more
  // than the 16-bit timer can count), so a caller can show why.
  std::uint64_t ticks = 0;
  std::uint16_t count = 0;  // TOP, as in CtcSetting; valid when feasible
  double error = 0.0;       // in system cycles, valid when feasible
  // The error in thousandths of a system cycle, exact: |product - ticks x
  // prescaler x 1000|. Two errors are equal exactly when these are.
  std::uint64_t residual = 0;
};

// Rounds product / (prescaler x 1000) to the nearest whole tick, an exact half
// rounding down. Feasible when that gives 1 to kMaxCount + 1 ticks.
// Example: prescaler 256, product 7372800000 -> 28800 ticks, count 28799,
// error 0. A period under half a tick (0 ticks) is not feasible.
[[nodiscard]] CtcCount CalcCtcCount(std::uint32_t prescaler, std::uint64_t product) noexcept;

// Tries every prescaler for clock [Hz] and period [ms] (both non-zero; a
// negative value is taken as its unsigned 32-bit pattern) and stores the one
// with the smallest error, the smaller prescaler on ties.
// Example: 7372800 Hz, 1000 ms -> prescaler 256, count 28799, error 0.
// Gives nothing when no prescaler is feasible (16000000 Hz, 5000 ms needs
// 78125 ticks even at 1024).
[[nodiscard]] std::optional<CtcSetting> CalcCtcSetting(std::int32_t clock,
                                                       std::int32_t period) noexcept;

// The dialog's output for a setting CalcCtcSetting gave: the fragment for
// Timer/Counter1 of a part, every line ended by CR LF. `clock` is printed as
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

// A message box for the user: its text and its caption, both fixed strings.
struct Message {
  std::u16string_view text;
  std::u16string_view caption;

  friend bool operator==(const Message& a, const Message& b) {
    return a.text == b.text && a.caption == b.caption;
  }
};

// Exactly one of the two is meaningful: `message` when set, else `code`.
struct GenerateResult {
  std::optional<Message> message;
  std::u16string code;
};

// Reads the clock text and the period text (see ParseBoxNumber), and
//  - gives the message "输入不能为空或零!" / "错误输入" when either is 0,
//  - else "输入不能为负数!" / "错误输入" when either is negative,
//  - else "定时器1无法产生此周期中断!" / "提示" when no prescaler fits,
//  - else the fragment for the ATmega8's Timer1 (fragment.h), CR LF after
//    every line.
// The answer is AnswerTimer's (timer_answer.h) within the dialog's limits.
// Example: u"7372800", u"1000" -> the fragment with prescaler 256, OCR1A=0x707F.
[[nodiscard]] GenerateResult Generate(std::u16string_view clockText,
                                      std::u16string_view periodText);

// The dialog's messages, by their old names.
namespace texts {
inline constexpr std::u16string_view kEmptyOrZeroInput = kChineseTexts.emptyOrZeroInput;
inline constexpr std::u16string_view kNegativeInput = kChineseTexts.negativeInput;
inline constexpr std::u16string_view kBadInputCaption = kChineseTexts.badInputCaption;
inline constexpr std::u16string_view kNoSetting = kChineseTexts.noSetting;
inline constexpr std::u16string_view kNoSettingCaption = kChineseTexts.noSettingCaption;
}  // namespace texts

}  // namespace kalvo
