#pragma once
// kalvo-cli's --json and --table for a wave on a pin.

#include <string>

#include "cli/options.h"
#include "core/answer/wave_answer.h"

namespace kalvo::cli {

// One object and LF: mcu, mode ("toggle", "fast_pwm", "phase_pwm"), timer,
// proof (with --proof), pin, signal, channel (null for a single output),
// board_pin (with --board), clock, timer_clock (with --pll), target,
// prescaler, top, top_register (null for a fixed TOP), duty_register,
// duty_value, duty_high_steps, achieved_duty_percent and duty_steps (null
// for a square wave without a duty), then the achieved frequency and
// error, "text" and "table" as for an interrupt.
[[nodiscard]] std::string JsonWaveAnswer(const Options& options, const kalvo::WaveAnswer& answer);

// One row per (timer, prescaler) tried: channel, pin, TOP, frequency,
// error in ppm of the frequency, duty steps, feasible, chosen.
[[nodiscard]] std::string WaveTableText(const kalvo::WaveAnswer& answer);

}  // namespace kalvo::cli
