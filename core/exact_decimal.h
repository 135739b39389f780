#pragma once
// Exact fractions written as decimals: the achieved figures and errors of a
// plan, rounded once, half up, so a printed 0.000000 means below 0.0000005.

#include <string>

#include "core/wide_int.h"

namespace kalvo {

// Appends num / den (den > 0) with `decimals` digits after the point, the
// last one rounded half up: (1, 16000000, 9) -> "0.000000063".
void AppendRatio(std::u16string& out, Uint128 num, Uint128 den, int decimals);

}  // namespace kalvo
