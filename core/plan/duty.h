#pragma once
// A PWM duty as the user writes it, in percent, and the whole number of
// timer steps nearest to it.

#include <optional>
#include <string_view>

#include "core/hardware/wave_setting.h"
#include "core/plan/wide_int.h"

namespace kalvo {

// percent = num / den, from 0 to 100.
struct Duty {
  Uint128 num = 0;
  Uint128 den = 1;
};

// Digits with at most one point that has digits on both sides (at most 9
// after it), then an optional "%"; from 0 to 100. Nothing otherwise.
// Examples: u"25" -> 25/1, u"12.5%" -> 125/10, u"100.0" -> 1000/10.
[[nodiscard]] std::optional<Duty> ParseDuty(std::u16string_view text) noexcept;

// The steps of `steps` nearest to the duty, an exact half rounding up:
// round(duty x steps / 100). Example: 25 %, 640 steps -> 160.
[[nodiscard]] std::uint64_t DutyStepCount(const Duty& duty, std::uint64_t steps) noexcept;

// The high steps a wave whose duty register follows `rule` makes nearest
// to the duty: DutyStepCount, except that where one step cannot be made
// (kHighThroughMatchNoSingleStep) it is none, or two where the duty asked
// is at least the one step (two is then as near, or nearer). Example: 1 %
// of 100 steps -> 2 under that rule, 1 under the others.
[[nodiscard]] std::uint64_t HighSteps(const Duty& duty, std::uint64_t steps, DutyRule rule) noexcept;

// Whether a wave of `rule` at `highSteps` leaves its compare output off the
// pin and holds it low: a fast PWM at 0 %, whose register cannot make none.
[[nodiscard]] constexpr bool HeldLow(DutyRule rule, std::uint64_t highSteps) noexcept {
  return highSteps == 0 &&
         (rule == DutyRule::kHighThroughMatch || rule == DutyRule::kHighThroughMatchNoSingleStep);
}

}  // namespace kalvo
