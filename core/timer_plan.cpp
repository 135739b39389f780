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

// K x t ticks with 1 <= K <= kMaxPostscale and 1 <= t <= maxTicks, and t
// at least minTicks when K > 1: the pair closest to num / den, the smallest K between equal
// distances, the smaller t for one K. Feasible when the rounded count is 1 .. kMaxPostscale x
// maxTicks, that is, the target lies within the reach of the pair.
//
// Each K from the smallest that can reach is tried with its nearest t, in
// whole-tick arithmetic: with W = q + f (0 <= f < 1), t = q / K rounds up
// when the rest (q mod K) + f passes K / 2. The loop stops early when a K
// reaches the rounded count itself, which no setting can beat.
CountSetting PostscaledCount(Uint128 num, Uint128 den, const Rounded& nearest,
                             std::uint32_t maxTicks, std::uint32_t minTicks) noexcept {
  CountSetting best;
  if (nearest.value < 1 || nearest.value > Uint128{kMaxPostscale} * maxTicks) {
    best.ticks = Saturated(nearest.value);
    return best;
  }
  if (nearest.value <= maxTicks) return SingleCount(nearest, maxTicks);

  const auto whole = static_cast<std::uint64_t>(num / den);  // q, below 2^33
  const Uint128 fraction = num - Uint128{whole} * den;       // f x den
  // Below this K even maxTicks ticks fall more than half a tick short.
  std::uint64_t firstK = whole / maxTicks;
  if (firstK < 1) firstK = 1;
  for (std::uint64_t k = firstK; k <= kMaxPostscale; ++k) {
    std::uint64_t t = whole / k;
    const std::uint64_t rest = whole - t * k;
    const Uint128 below = Uint128{rest} * den + fraction;  // distance to K x t
    Uint128 distance = below;
    if (2 * below > Uint128{k} * den) {
      ++t;
      distance = Uint128{k} * den - below;
    }
    if (t > maxTicks) {
      t = maxTicks;
      distance = num - Uint128{k} * t * den;
    } else if (t < minTicks) {  // k > 1 here: one count never reaches this
      t = minTicks;
      distance = Uint128{k} * t * den - num;
    }
    if (!best.feasible || distance < best.errorScaled) {
      best.feasible = true;
      best.ticks = t;
      best.postscale = static_cast<std::uint32_t>(k);
      best.errorScaled = distance;
      if (distance == nearest.distance) break;
    }
  }
  return best;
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
