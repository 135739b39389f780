#include "core/plan/timer_plan.h"

namespace kalvo {
namespace {

// The best setting of one timer width and prescaler. The wanted count of
// timer ticks is num / den (den = prescaler x target denominator); a setting
// of K x t ticks misses it by |num - K x t x den| / den ticks, and that
// numerator, in units of 1/target.denominator cycles, is the error compared
// across prescalers and timers.
struct TickSetting {
  bool feasible;
  std::uint64_t ticks;
  std::uint32_t postscale;  // K
  Uint128 error;
};

TickSetting NotFeasible(std::uint64_t ticks) noexcept { return {false, ticks, 1, 0}; }

// num / den to the nearest whole number, an exact half rounding down, and
// the distance |num - result x den|.
struct Rounded {
  Uint128 value = 0;
  Uint128 distance = 0;
};

[[gnu::always_inline]] inline Rounded RoundHalfDown(Uint128 num, Uint128 den) noexcept {
  constexpr std::uint64_t kMax64 = ~std::uint64_t{0};
  // A target in milliseconds or of a few seconds fits 64 bits, where one
  // division costs far less than in 128.
  if (num <= kMax64 && den <= kMax64) {
    const auto n = static_cast<std::uint64_t>(num);
    const auto d = static_cast<std::uint64_t>(den);
    const std::uint64_t quotient = n / d;
    const std::uint64_t remainder = n % d;
    if (remainder > d - remainder) return {quotient + 1, d - remainder};
    return {quotient, remainder};
  }
  const Uint128 quotient = num / den;
  const Uint128 remainder = num - quotient * den;
  if (2 * remainder > den) return {quotient + 1, den - remainder};
  return {quotient, remainder};
}

std::uint64_t Saturated(Uint128 value) noexcept {
  const std::uint64_t max = ~std::uint64_t{0};
  return value > max ? max : static_cast<std::uint64_t>(value);
}

// The tick counts one period of a timer may last: TOP + 1 from the least
// its hardware keeps to the most, within the caller's limit.
struct TickRange {
  std::uint32_t least;
  std::uint32_t most;
};

// One tick count, K = 1: feasible when least .. most ticks come out.
[[gnu::always_inline]] inline TickSetting SingleTicks(const Rounded& ticks, TickRange range) noexcept {
  if (ticks.value < range.least || ticks.value > range.most) {
    return NotFeasible(Saturated(ticks.value));
  }
  return {true, static_cast<std::uint64_t>(ticks.value), 1, ticks.distance};
}

// K x t ticks with 1 <= K <= kMaxPostscale and t in the range, t at least
// minTicks when K > 1: the pair closest to num / den (see
// BestPostscalePair). Feasible when the rounded count is range.least ..
// kMaxPostscale x range.most, that is, the target lies within the reach of
// the pair.
TickSetting PostscaledTicks(Uint128 num, Uint128 den, const Rounded& nearest, TickRange range,
                             std::uint32_t minTicks) {
  if (nearest.value < range.least || nearest.value > Uint128{kMaxPostscale} * range.most) {
    return NotFeasible(Saturated(nearest.value));
  }
  if (nearest.value <= range.most) return SingleTicks(nearest, range);
  const PostscalePair pair = BestPostscalePair(num, den, static_cast<std::uint64_t>(nearest.value),
                                       nearest.distance, range.most, minTicks);
  return {true, pair.ticks, pair.postscale, pair.distance};
}

// Ticks one period of `timer` may last: TOP + 1, within the caller's limit.
TickRange TicksOf(const TimerRow& timer, std::uint32_t topLimit) noexcept {
  const std::uint32_t own = timer.MaxTicks();
  return {timer.leastTicks, topLimit != 0 && topLimit + 1 < own ? topLimit + 1 : own};
}

[[gnu::always_inline]] inline TickSetting BestTicks(const Target& target, std::uint32_t prescaler,
                                                  TickRange range, bool postscale) {
  const Uint128 den = Uint128{prescaler} * target.denominator;
  const Rounded nearest = RoundHalfDown(target.cycles, den);
  if (!postscale) return SingleTicks(nearest, range);
  // Counted interrupts keep their distance, and the timer its least TOP.
  const std::uint32_t apart = (kMinPostscaledInterruptCycles + prescaler - 1) / prescaler;
  const std::uint32_t minTicks = apart > range.least ? apart : range.least;
  return PostscaledTicks(target.cycles, den, nearest, range, minTicks);
}

[[gnu::always_inline]] inline PlanRow RowOf(const TimerRow& timer, std::uint32_t prescaler,
                                            const TickSetting& setting) noexcept {
  PlanRow row;
  row.timer = &timer;
  row.prescaler = prescaler;
  row.feasible = setting.feasible;
  row.ticks = setting.ticks;
  row.postscale = setting.postscale;
  row.error = setting.error;
  return row;
}

// An interrupt every ticks x prescaler (x K) system cycles; the error in
// cycles decides, then what the timer costs the board's core, then the
// smaller K, then the earlier timer and prescaler.
struct InterruptFormula {
  using Row = PlanRow;
  struct Fit {
    TickRange ticks;
  };
  const PlanRequest& request;

  std::optional<Fit> FitTimer(const TimerRow& timer) const noexcept {
    return Fit{TicksOf(timer, request.topLimit)};
  }
  PlanRow Try(const TimerRow& timer, const Fit& fit, std::uint32_t prescaler) const {
    return RowOf(timer, prescaler,
               BestTicks(request.target, prescaler, fit.ticks, request.postscale));
  }
  static bool BeyondReach(const PlanRow& row) noexcept { return row.ticks > row.timer->MaxTicks(); }
  CoreCost Cost(const PlanRow& row) const noexcept {
    return request.board != nullptr ? request.board->CostOf(row.timer->id) : CoreCost::kFree;
  }
  bool Better(const PlanRow& candidate, const PlanRow& best) const noexcept {
    if (candidate.error != best.error) return candidate.error < best.error;
    if (Cost(candidate) != Cost(best)) return Cost(candidate) < Cost(best);
    return candidate.postscale < best.postscale;
  }
  // Nothing later beats an exact setting without a count on a timer that
  // costs nothing.
  bool Unbeatable(const PlanRow& best) const noexcept {
    return best.error == 0 && best.postscale == 1 && Cost(best) == CoreCost::kFree;
  }
};

}  // namespace

Plan PlanTimers(const PlanRequest& request) {
  return SearchPairs(request.timers, InterruptFormula{request}, request.keepRows);
}

PlanRow PlanPrescaler(const TimerRow& timer, std::uint32_t prescaler, const Target& target,
                      std::uint32_t topLimit) noexcept {
  return RowOf(timer, prescaler, BestTicks(target, prescaler, TicksOf(timer, topLimit), false));
}

}  // namespace kalvo
