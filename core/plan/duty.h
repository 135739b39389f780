#pragma once
// A PWM duty as the user writes it, in percent, and the whole number of
// timer steps nearest to it.

#include <optional>
#include <string_view>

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

}  // namespace kalvo
