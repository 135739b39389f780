#pragma once
// A wave mode's names where a front end reads or writes one: the value of
// kalvo-cli's --output or --pwm, which the page's mode select uses too, and
// the "mode" of kalvo-cli's --json answer.

#include <optional>
#include <string_view>

#include "core/hardware/timer_row.h"

namespace kalvo {

struct WaveModeNames {
  WaveMode mode = WaveMode::kToggle;
  bool pwm = false;              // given with --pwm, not --output
  std::u16string_view option;    // u"toggle", u"fast", u"phase"
  std::u16string_view jsonName;  // u"toggle", u"fast_pwm", u"phase_pwm"
};

inline constexpr WaveModeNames kWaveModeNames[] = {
    {.mode = WaveMode::kToggle, .pwm = false, .option = u"toggle", .jsonName = u"toggle"},
    {.mode = WaveMode::kFastPwm, .pwm = true, .option = u"fast", .jsonName = u"fast_pwm"},
    {.mode = WaveMode::kPhasePwm, .pwm = true, .option = u"phase", .jsonName = u"phase_pwm"},
};

[[nodiscard]] constexpr const WaveModeNames& NamesOf(WaveMode mode) noexcept {
  for (const WaveModeNames& names : kWaveModeNames) {
    if (names.mode == mode) return names;
  }
  return kWaveModeNames[0];
}

// The mode `option` names, or nothing.
[[nodiscard]] constexpr std::optional<WaveMode> WaveModeOfOption(
    std::u16string_view option) noexcept {
  for (const WaveModeNames& names : kWaveModeNames) {
    if (names.option == option) return names.mode;
  }
  return std::nullopt;
}

}  // namespace kalvo
