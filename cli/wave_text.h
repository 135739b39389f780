#pragma once
// kalvo-cli's --table for a wave on a pin.

#include <string>

#include "core/answer/wave_answer.h"

namespace kalvo::cli {

// One row per (timer, prescaler) tried: channel, pin, TOP, frequency,
// error in ppm of the frequency, duty steps, feasible, chosen.
[[nodiscard]] std::string WaveTableText(const kalvo::WaveAnswer& answer);

}  // namespace kalvo::cli
