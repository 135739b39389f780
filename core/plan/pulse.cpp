#include "core/plan/pulse.h"

namespace kalvo {
namespace {

constexpr std::uint64_t kNanoPerSecond = 1'000'000'000;

}  // namespace

PulseRangeReading ReadPulseRange(std::u16string_view text) {
  PulseRangeReading reading;
  const std::size_t colon = text.find(u':');
  if (colon == std::u16string_view::npos) return reading;
  reading.range.from = ParsePeriod(text.substr(0, colon));
  reading.range.to = ParsePeriod(text.substr(colon + 1));
  // A second colon leaves the second end malformed.
  if (!ReadsAsPulse(reading.range.from) || !ReadsAsPulse(reading.range.to)) return reading;
  const std::uint64_t from = reading.range.from.nanoUnits, to = reading.range.to.nanoUnits;
  reading.status = from > to    ? PulseRangeStatus::kBackwards
                   : from == to ? PulseRangeStatus::kEmpty
                                : PulseRangeStatus::kOk;
  return reading;
}

bool LongerThanPeriod(std::uint64_t nanoseconds, const ParsedTarget& target) noexcept {
  if (target.kind == TargetKind::kPeriod) return nanoseconds > target.nanoUnits;
  // A frequency of f nHz lasts 10^18 / f ns: the pulse is longer when
  // ns x f > 10^18.
  return Uint128{nanoseconds} * target.nanoUnits > Uint128{kNanoPerSecond} * kNanoPerSecond;
}

Duty PulseDuty(const Target& pulse, const WaveRow& row) noexcept {
  // percent = 100 x (cycles / denominator) / period cycles.
  const Duty duty{.num = pulse.cycles * 100, .den = Uint128{pulse.denominator} * row.Cycles()};
  if (duty.num > duty.den * 100) return Duty{.num = 100, .den = 1};
  return duty;
}

std::uint64_t PulseRangeSteps(const Target& from, const Target& to, const WaveRow& row) noexcept {
  const Uint128 stepFrom = Uint128{from.denominator} * PulseStepCycles(row);
  const Uint128 stepTo = Uint128{to.denominator} * PulseStepCycles(row);
  const Uint128 last = to.cycles / stepTo;
  const Uint128 first = (from.cycles + stepFrom - 1) / stepFrom;
  return last > first ? static_cast<std::uint64_t>(last - first) : 0;
}

}  // namespace kalvo
