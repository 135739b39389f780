#pragma once
// The dialog's question to the planner (timer_plan.h): which Timer/Counter1
// clock prescaler and compare value (TOP) of the ATmega8 come closest to a
// wanted interrupt period in milliseconds, within the dialog's limits.
//
// In CTC mode the counter runs 0, 1, ..., OCR1A and restarts, so the
// compare-match interrupt fires every prescaler x (OCR1A + 1) system cycles.
// The search works in whole timer ticks and reports TOP = ticks - 1.

#include <array>
#include <cstdint>
#include <optional>

namespace kalvo {

// The ATmega8 Timer/Counter1's five clock-select divisors, smallest first,
// for the callers of CalcCtcSetting and CalcCtcCount (a CtcSetting's
// prescaler is one of them). The planner reads its divisors from the timer's
// row, not from here; ctc_setting.cpp holds the two lists equal.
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

}  // namespace kalvo
