#pragma once
// Whole numbers of small units written as decimals, without floating point.

#include <cstdint>
#include <string>

namespace kalvo::cli {

// `units` of 10^-decimals written with exactly `decimals` digits after the
// point: (2999946, 6) -> "2.999946", (400, 3) -> "0.400", (7, 0) -> "7".
[[nodiscard]] std::string FixedPoint(std::uint64_t units, int decimals);

}  // namespace kalvo::cli
