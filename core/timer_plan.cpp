#include "core/timer_plan.h"

namespace kalvo {
namespace {

// The best setting of one timer width and prescaler. The wanted count of
// timer ticks is num / den (den = prescaler x target denominator); a setting
// of K x t ticks misses it by |num - K x t x den| / den ticks, and that
// numerator, in units of 1/target.denominator cycles, is the error compared
// across prescalers and timers.
struct CountSetting {
  bool feasible = false;
  std::uint64_t ticks = 0;
  std::uint32_t postscale = 1;
  Uint128 errorScaled = 0;
};

// num / den to the nearest whole number, an exact half rounding down, and
// the distance |num - result x den|.
struct Rounded {
  Uint128 value = 0;
  Uint128 distance = 0;
};

Rounded RoundHalfDown(Uint128 num, Uint128 den) noexcept {
  const Uint128 quotient = num / den;
  const Uint128 remainder = num - quotient * den;
  if (2 * remainder > den) return {quotient + 1, den - remainder};
  return {quotient, remainder};
}

std::uint64_t Saturated(Uint128 value) noexcept {
  const std::uint64_t max = ~std::uint64_t{0};
  return value > max ? max : static_cast<std::uint64_t>(value);
}

// One tick count, K = 1: feasible when 1 .. maxTicks ticks come out.
CountSetting SingleCount(const Rounded& ticks, std::uint32_t maxTicks) noexcept {
  CountSetting setting;
  setting.ticks = Saturated(ticks.value);
  if (ticks.value < 1 || ticks.value > maxTicks) return setting;
  setting.feasible = true;
  setting.errorScaled = ticks.distance;
  return setting;
}

// K x t ticks with 1 <= K <= kMaxPostscale and 1 <= t <= maxTicks, t at
// least minTicks when K > 1: the pair closest to num / den (see
// BestCountPair). Feasible when the rounded count is 1 .. kMaxPostscale x
// maxTicks, that is, the target lies within the reach of the pair.
CountSetting PostscaledCount(Uint128 num, Uint128 den, const Rounded& nearest,
                             std::uint32_t maxTicks, std::uint32_t minTicks) noexcept {
  CountSetting setting;
  if (nearest.value < 1 || nearest.value > Uint128{kMaxPostscale} * maxTicks) {
    setting.ticks = Saturated(nearest.value);
    return setting;
  }
  if (nearest.value <= maxTicks) return SingleCount(nearest, maxTicks);
  const CountPair pair = BestCountPair(num, den, static_cast<std::uint64_t>(nearest.value),
                                       nearest.distance, maxTicks, minTicks);
  setting.feasible = true;
  setting.ticks = pair.ticks;
  setting.postscale = pair.postscale;
  setting.errorScaled = pair.distance;
  return setting;
}

bool Better(const PlanRow& candidate, const PlanRow& best) noexcept {
  if (candidate.errorScaled != best.errorScaled) return candidate.errorScaled < best.errorScaled;
  return candidate.postscale < best.postscale;  // then the earlier timer and prescaler
}

}  // namespace

Plan PlanTimers(const PlanRequest& request) noexcept {
  Plan plan;
  // Timers of one width share their results for a prescaler; the ATmega2560
  // has four 16-bit timers.
  struct Memo {
    std::uint8_t bits = 0;
    std::uint32_t prescaler = 0;
    CountSetting setting;
  };
  std::array<Memo, 12> memos{};
  std::size_t memoCount = 0;

  for (std::size_t i = 0; i < request.timerCount; ++i) {
    const CtcTimer& timer = *request.timers[i];
    for (const ClockSelect& select : timer.clockSelects) {
      PlanRow& row = plan.rows[plan.rowCount];
      row.timer = &timer;
      row.prescaler = select.divisor;

      const Memo* memo = nullptr;
      for (std::size_t m = 0; m < memoCount; ++m) {
        if (memos[m].bits == timer.bits && memos[m].prescaler == select.divisor) memo = &memos[m];
      }
      CountSetting setting;
      if (memo != nullptr) {
        setting = memo->setting;
      } else {
        const Uint128 den = Uint128{select.divisor} * request.target.denominator;
        const Rounded nearest = RoundHalfDown(request.target.cycles, den);
        const std::uint32_t minTicks =
            (kMinCountedInterruptCycles + select.divisor - 1) / select.divisor;
        setting = request.postscale ? PostscaledCount(request.target.cycles, den, nearest,
                                                      timer.MaxTicks(), minTicks)
                                    : SingleCount(nearest, timer.MaxTicks());
        if (memoCount < memos.size()) memos[memoCount++] = {timer.bits, select.divisor, setting};
      }
      row.feasible = setting.feasible;
      row.ticks = setting.ticks;
      row.postscale = setting.postscale;
      row.errorScaled = setting.errorScaled;
      if (row.feasible && (!plan.chosen || Better(row, plan.rows[*plan.chosen]))) {
        plan.chosen = plan.rowCount;
      }
      ++plan.rowCount;
    }
  }
  if (plan.chosen) plan.rows[*plan.chosen].chosen = true;
  return plan;
}

}  // namespace kalvo
