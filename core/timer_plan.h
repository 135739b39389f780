#pragma once
// Which timer, prescaler, TOP and software count come closest to a target,
// decided exactly.
//
// In CTC mode the counter runs 0, 1, ..., TOP and restarts, so the compare
// interrupt fires every prescaler x (TOP + 1) system cycles; with a software
// count K in the handler, the user's code runs every K of them. The error of
// a setting is |target - K x (TOP + 1) x prescaler| cycles.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/count_search.h"
#include "core/ctc_timer.h"
#include "core/target.h"
#include "core/wide_int.h"

namespace kalvo {

// With a software count the handler runs on every interrupt, counting, which
// takes some 40 cycles with its entry and exit. Counted settings keep at
// least this many system cycles between interrupts, so the count never
// misses one and costs at most about a sixth of the CPU; otherwise 16 MHz,
// 2.5 ms might come out as an "exact" K = 10000 at 4 cycles an interrupt.
inline constexpr std::uint32_t kMinCountedInterruptCycles = 256;

struct PlanRequest {
  // The timers to try, in this order; the first wins between equal errors.
  std::array<const CtcTimer*, 6> timers{};
  std::size_t timerCount = 0;
  Target target;
  bool postscale = false;  // allow K > 1
};

// One (timer, prescaler) pair tried, with the best setting it has.
struct PlanRow {
  const CtcTimer* timer = nullptr;
  std::uint32_t prescaler = 0;
  bool feasible = false;
  bool chosen = false;
  // Without a software count: target / prescaler rounded to whole ticks, an
  // exact half rounding down; 0 or past the timer's range when not feasible,
  // so a caller can show why. With one: TOP + 1 of the best setting.
  std::uint64_t ticks = 0;
  std::uint32_t postscale = 1;  // K
  // |target - K x ticks x prescaler| x target.denominator; valid when feasible.
  Uint128 errorScaled = 0;

  [[nodiscard]] std::uint32_t Top() const noexcept { return static_cast<std::uint32_t>(ticks - 1); }
  // System cycles from one run of the user's code to the next.
  [[nodiscard]] std::uint64_t Cycles() const noexcept { return ticks * prescaler * postscale; }
};

struct Plan {
  // Every pair tried: the timers in request order, each with its divisors.
  std::array<PlanRow, 6 * 7> rows{};
  std::size_t rowCount = 0;
  std::optional<std::size_t> chosen;  // index into rows

  [[nodiscard]] const PlanRow* Chosen() const noexcept { return chosen ? &rows[*chosen] : nullptr; }
};

// Tries every clock-select divisor of every requested timer against a
// positive target, and picks the smallest error; between equal errors the
// smaller K, then the earlier timer, then the smaller prescaler.
// Example: ATmega328P Timer2, 16 MHz, 1 ms -> prescaler 64, 250 ticks (TOP
// 0xF9), error 0.
[[nodiscard]] Plan PlanTimers(const PlanRequest& request) noexcept;

}  // namespace kalvo
