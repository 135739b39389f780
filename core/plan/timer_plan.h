#pragma once
// Which timer, prescaler, TOP and postscale give an interrupt closest to a
// target, decided exactly: the interrupt's formula for the one search of
// pair_search.h. Every interrupt Kalvo answers, the dialog's included,
// comes from here.
//
// In CTC mode the counter runs 0, 1, ..., TOP and restarts, so the compare
// interrupt fires every prescaler x (TOP + 1) system cycles; with a
// postscale K the handler counts interrupts and the user's code runs every
// K of them. The error of a setting is |target - K x (TOP + 1) x prescaler|
// cycles.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/hardware/board.h"
#include "core/hardware/timer_row.h"
#include "core/plan/pair_search.h"
#include "core/plan/postscale_search.h"
#include "core/plan/target.h"
#include "core/plan/wide_int.h"

namespace kalvo {

// With a postscale the handler runs on every interrupt, counting, which
// takes some 40 cycles with its entry and exit. Postscaled settings keep at
// least this many system cycles between interrupts, so the count never
// misses one and costs at most about a sixth of the CPU; otherwise 16 MHz,
// 2.5 ms might come out as an "exact" K = 10000 at 4 cycles an interrupt.
inline constexpr std::uint32_t kMinPostscaledInterruptCycles = 256;

struct PlanRequest {
  // The timers to try, in this order; the first wins between equal errors
  // of equal cost.
  std::span<const TimerRow* const> timers;
  // On a board, the cheaper timer to take over (Board::CostOf) wins between
  // equal errors; nullptr: every timer costs the same.
  const Board* board = nullptr;
  Target target;
  bool postscale = false;  // allow K > 1
  // The largest TOP to write, when lower than what the timers take: the
  // dialog has always stopped at 0xFFFE. 0 leaves each timer its own.
  std::uint32_t topLimit = 0;
  bool keepRows = false;  // fill Plan::rows, for a table of what was tried
};

// One (timer, prescaler) pair tried, with the best setting it has.
struct PlanRow {
  const TimerRow* timer = nullptr;
  std::uint32_t prescaler = 0;
  bool feasible = false;
  bool chosen = false;
  // Without a postscale: target / prescaler rounded to whole ticks, an
  // exact half rounding down; below or past the timer's range when not feasible,
  // so a caller can show why. With one: TOP + 1 of the best setting.
  std::uint64_t ticks = 0;
  std::uint32_t postscale = 1;  // K
  // |target - K x ticks x prescaler| x target.denominator; valid when feasible.
  Uint128 error = 0;

  [[nodiscard]] std::uint32_t Top() const noexcept { return static_cast<std::uint32_t>(ticks - 1); }
  // System cycles from one run of the user's code to the next.
  [[nodiscard]] std::uint64_t Cycles() const noexcept { return ticks * prescaler * postscale; }
};

// The chosen row, whether the target lay beyond a timer's reach, and with
// keepRows every pair tried.
using Plan = SearchResult<PlanRow>;

// Tries every clock-select divisor of every requested timer against a
// positive target, and picks the smallest error; between equal errors the
// timer the board's core loses least by, then the smaller K, then the
// earlier timer, then the smaller prescaler.
// Example: ATmega328P Timer2, 16 MHz, 1 ms -> prescaler 64, 250 ticks (TOP
// 0xF9), error 0.
[[nodiscard]] Plan PlanTimers(const PlanRequest& request);

// One divisor of one timer, K = 1: what PlanTimers makes of it.
// Example: Timer1, prescaler 256, 7372800 Hz x 1000 ms -> 28800 ticks, error 0.
[[nodiscard]] PlanRow PlanPrescaler(const TimerRow& timer, std::uint32_t prescaler,
                                    const Target& target, std::uint32_t topLimit = 0) noexcept;

}  // namespace kalvo
