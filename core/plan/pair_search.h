#pragma once
// The one search every answer comes from: each clock-select divisor of each
// timer tried in turn, in the order that decides between equal errors, with
// the formula of what is asked (an interrupt, a square wave, PWM) giving the
// best TOP of each (timer, divisor) pair and saying which of two rows is the
// better.
//
// A formula F has
//   using Row = ...;      a pair's result, with timer, prescaler, feasible,
//                         chosen and error (|target.cycles - cycles x
//                         target.denominator|, exact)
//   std::optional<F::Fit> FitTimer(const TimerRow&) const
//                         what the timer brings to the question (its TOP
//                         range, its pin), or nothing when it cannot answer
//   Row Try(const TimerRow&, const F::Fit&, std::uint32_t prescaler) const
//   bool BeyondReach(const Row&) const   the target lies beyond the pair's
//                                        TOP range rather than below it
//   bool Better(const Row& candidate, const Row& best) const
//   bool Unbeatable(const Row& best) const   no later pair can beat it

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/hardware/timer_row.h"

namespace kalvo {

template <typename Row>
struct SearchResult {
  std::optional<Row> chosen;
  // Some pair would need a TOP above its range: the target lies beyond a
  // timer's reach rather than below it.
  bool beyondReach = false;
  // Some timer could answer at all (a wave: has the channel on a pin).
  bool anyTimerFits = false;
  // Every pair tried, the timers in request order, each with its divisors;
  // only when asked for.
  std::vector<Row> rows;
};

template <typename Formula>
[[nodiscard]] SearchResult<typename Formula::Row> SearchPairs(
    std::span<const TimerRow* const> timers, const Formula& formula, bool keepRows) {
  using Row = typename Formula::Row;
  SearchResult<Row> result;
  Row best{};  // valid once `found`
  bool found = false;
  // Every pair, or until a pair no later one can beat.
  const auto tryPairs = [&] {
    for (const TimerRow* timer : timers) {
      const auto fit = formula.FitTimer(*timer);
      if (!fit) continue;
      result.anyTimerFits = true;
      for (const ClockSelect& select : timer->clockSelects) {
        const Row row = formula.Try(*timer, *fit, select.divisor);
        result.beyondReach = result.beyondReach || formula.BeyondReach(row);
        if (row.feasible && (!found || formula.Better(row, best))) {
          best = row;
          found = true;
        }
        if (keepRows) {
          result.rows.push_back(row);
        } else if (found && formula.Unbeatable(best)) {
          return;
        }
      }
    }
  };
  tryPairs();
  if (!found) return result;
  best.chosen = true;
  result.chosen = best;
  for (Row& row : result.rows) {
    row.chosen = row.timer == best.timer && row.prescaler == best.prescaler;
  }
  return result;
}

}  // namespace kalvo
