#pragma once
// 128-bit unsigned integers for the exact arithmetic of the planner: a wanted
// period of clock x nanoseconds is up to 2^96, and comparing two errors
// multiplies that by a prescaler and a tick count.

#include <cstdint>

namespace kalvo {

// GCC and Clang have the type on every target Kalvo builds for (x86-64,
// mingw-w64, WebAssembly); __extension__ keeps -Wpedantic quiet about it.
__extension__ typedef unsigned __int128 Uint128;

[[nodiscard]] constexpr Uint128 AbsDiff(Uint128 a, Uint128 b) noexcept {
  return a > b ? a - b : b - a;
}

// Euclid's: std::gcd takes no 128-bit type under strict C++20.
[[nodiscard]] constexpr Uint128 GreatestCommonDivisor(Uint128 a, Uint128 b) noexcept {
  while (b != 0) {
    const Uint128 r = a % b;
    a = b;
    b = r;
  }
  return a;
}

}  // namespace kalvo
