#include "core/plan/timer_plan.h"

#include <array>

#include "core/hardware/avr_part.h"

namespace kalvo {
namespace {

// The best setting of one timer width and prescaler. The wanted count of
// timer ticks is num / den (den = prescaler x target denominator); a setting
// of K x t ticks misses it by |num - K x t x den| / den ticks, and that
// numerator, in units of 1/target.denominator cycles, is the error compared
// across prescalers and timers. Trivial, so that the memo below costs
// nothing until it is written.
struct TickSetting {
  bool feasible;
  std::uint64_t ticks;
  std::uint32_t postscale;  // K
  Uint128 errorScaled;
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

// One tick count, K = 1: feasible when 1 .. maxTicks ticks come out.
[[gnu::always_inline]] inline TickSetting SingleTicks(const Rounded& ticks, std::uint32_t maxTicks) noexcept {
  if (ticks.value < 1 || ticks.value > maxTicks) return NotFeasible(Saturated(ticks.value));
  return {true, static_cast<std::uint64_t>(ticks.value), 1, ticks.distance};
}

// K x t ticks with 1 <= K <= kMaxPostscale and 1 <= t <= maxTicks, t at
// least minTicks when K > 1: the pair closest to num / den (see
// BestPostscalePair). Feasible when the rounded count is 1 .. kMaxPostscale x
// maxTicks, that is, the target lies within the reach of the pair.
TickSetting PostscaledTicks(Uint128 num, Uint128 den, const Rounded& nearest,
                             std::uint32_t maxTicks, std::uint32_t minTicks) {
  if (nearest.value < 1 || nearest.value > Uint128{kMaxPostscale} * maxTicks) {
    return NotFeasible(Saturated(nearest.value));
  }
  if (nearest.value <= maxTicks) return SingleTicks(nearest, maxTicks);
  const PostscalePair pair = BestPostscalePair(num, den, static_cast<std::uint64_t>(nearest.value),
                                       nearest.distance, maxTicks, minTicks);
  return {true, pair.ticks, pair.postscale, pair.distance};
}

// Ticks one period of `timer` may last: TOP + 1, within the caller's limit.
std::uint32_t MaxTicks(const CtcTimer& timer, std::uint32_t topLimit) noexcept {
  const std::uint32_t own = timer.MaxTicks();
  return topLimit != 0 && topLimit + 1 < own ? topLimit + 1 : own;
}

[[gnu::always_inline]] inline TickSetting BestTicks(const Target& target, std::uint32_t prescaler,
                                                  std::uint32_t maxTicks, bool postscale) {
  const Uint128 den = Uint128{prescaler} * target.denominator;
  const Rounded nearest = RoundHalfDown(target.cycles, den);
  if (!postscale) return SingleTicks(nearest, maxTicks);
  const std::uint32_t minTicks = (kMinPostscaledInterruptCycles + prescaler - 1) / prescaler;
  return PostscaledTicks(target.cycles, den, nearest, maxTicks, minTicks);
}

[[gnu::always_inline]] inline PlanRow Row(const CtcTimer& timer, std::uint32_t prescaler,
                                          const TickSetting& setting) noexcept {
  PlanRow row;
  row.timer = &timer;
  row.prescaler = prescaler;
  row.feasible = setting.feasible;
  row.ticks = setting.ticks;
  row.postscale = setting.postscale;
  row.errorScaled = setting.errorScaled;
  return row;
}

bool Better(const PlanRow& candidate, const PlanRow& best) noexcept {
  if (candidate.errorScaled != best.errorScaled) return candidate.errorScaled < best.errorScaled;
  return candidate.postscale < best.postscale;  // then the earlier timer and prescaler
}

// Timers of one width share their results for a prescaler; the ATmega2560
// has four 16-bit timers. At most one entry a pair of the part.
class SettingMemo {
 public:
  const TickSetting* Find(std::uint32_t maxTicks, std::uint32_t prescaler) const noexcept {
    for (std::size_t i = 0; i < m_size; ++i) {
      if (m_entries[i].maxTicks == maxTicks && m_entries[i].prescaler == prescaler) {
        return &m_entries[i].setting;
      }
    }
    return nullptr;
  }
  void Add(std::uint32_t maxTicks, std::uint32_t prescaler, const TickSetting& setting) noexcept {
    if (m_size < m_entries.size()) m_entries[m_size++] = {maxTicks, prescaler, setting};
  }

 private:
  struct Entry {
    std::uint32_t maxTicks;
    std::uint32_t prescaler;
    TickSetting setting;
  };
  // Left unwritten: only the first m_size entries are read.
  std::array<Entry, kMaxTimerPrescalerPairs> m_entries;
  std::size_t m_size = 0;
};

// The question asked most, on every press of the dialog's button: one
// timer, no postscale, no table, a target that fits 64 bits. The same rule
// as the general loop below (the nearest tick count, an exact half rounding
// down; the smallest error, then the smaller prescaler; an exact setting
// ends the search), in 64-bit arithmetic throughout.
bool FitsOneTimerIn64Bits(const PlanRequest& request) noexcept {
  constexpr std::uint64_t kMax64 = ~std::uint64_t{0};
  if (request.timers.size != 1 || request.postscale || request.keepRows ||
      request.target.cycles > kMax64) {
    return false;
  }
  std::uint32_t largest = 1;
  for (const ClockSelect& select : request.timers[0]->clockSelects) {
    if (select.divisor > largest) largest = select.divisor;
  }
  return request.target.denominator <= kMax64 / largest;
}

Plan PlanOneTimerIn64Bits(const PlanRequest& request) {
  const CtcTimer& timer = *request.timers[0];
  const auto num = static_cast<std::uint64_t>(request.target.cycles);
  const std::uint32_t maxTicks = MaxTicks(timer, request.topLimit);
  bool beyondReach = false;
  bool found = false;
  PlanRow best;
  for (const ClockSelect& select : timer.clockSelects) {
    const std::uint64_t den = std::uint64_t{select.divisor} * request.target.denominator;
    std::uint64_t ticks = num / den;
    std::uint64_t distance = num % den;
    if (distance > den - distance) {
      ++ticks;
      distance = den - distance;
    }
    beyondReach = beyondReach || ticks > timer.MaxTicks();
    if (ticks < 1 || ticks > maxTicks) continue;
    if (found && distance >= best.errorScaled) continue;
    best.timer = &timer;
    best.prescaler = select.divisor;
    best.feasible = true;
    best.ticks = ticks;
    best.errorScaled = distance;
    found = true;
    if (distance == 0) break;  // nothing later beats an exact setting
  }
  if (!found) return {std::nullopt, beyondReach, {}};
  best.chosen = true;
  return {best, beyondReach, {}};
}

}  // namespace

Plan PlanTimers(const PlanRequest& request) {
  if (FitsOneTimerIn64Bits(request)) return PlanOneTimerIn64Bits(request);
  // The plan is put together at the end rather than filled as the loop
  // goes: zeroing it up front cost the dialog's one-timer question more
  // than its loop.
  bool beyondReach = false;
  std::vector<PlanRow> rows;
  SettingMemo memo;
  PlanRow best;  // valid once `found`
  bool found = false;
  const bool share = request.timers.size > 1;
  for (const CtcTimer* timer : request.timers) {
    const std::uint32_t maxTicks = MaxTicks(*timer, request.topLimit);
    for (const ClockSelect& select : timer->clockSelects) {
      const TickSetting* known = share ? memo.Find(maxTicks, select.divisor) : nullptr;
      const TickSetting setting =
          known ? *known : BestTicks(request.target, select.divisor, maxTicks, request.postscale);
      if (share && !known) memo.Add(maxTicks, select.divisor, setting);
      const PlanRow row = Row(*timer, select.divisor, setting);
      beyondReach = beyondReach || row.ticks > timer->MaxTicks();
      if (row.feasible && (!found || Better(row, best))) {
        best = row;
        found = true;
      }
      if (request.keepRows) {
        rows.push_back(row);
      } else if (found && best.errorScaled == 0 && best.postscale == 1) {
        break;  // nothing later beats an exact setting
      }
    }
    if (!request.keepRows && found && best.errorScaled == 0 && best.postscale == 1) break;
  }
  if (!found) return {std::nullopt, beyondReach, std::move(rows)};
  best.chosen = true;
  for (PlanRow& row : rows) {
    row.chosen = row.timer == best.timer && row.prescaler == best.prescaler;
  }
  return {best, beyondReach, std::move(rows)};
}

PlanRow PlanPrescaler(const CtcTimer& timer, std::uint32_t prescaler, const Target& target,
                      std::uint32_t topLimit) noexcept {
  return Row(timer, prescaler, BestTicks(target, prescaler, MaxTicks(timer, topLimit), false));
}

}  // namespace kalvo
