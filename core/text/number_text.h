#pragma once
// Numbers written as text for the fragment, the tables and the JSON: whole
// numbers, hexadecimal, and exact fractions as decimals rounded once, half
// up, so a printed 0.000000 means below 0.0000005. Independent of the C
// locale: the decimal point is always ".", and nothing here allocates
// beyond `out`.

#include <cstdint>
#include <cstddef>
#include <string>

#include "core/plan/wide_int.h"

namespace kalvo {

// The most characters one number below takes: 39 digits of a 128-bit
// whole, a point and 30 decimals.
inline constexpr std::size_t kMaxNumberLength = 72;

// The same texts as the Append functions below, written at `out`, which
// has room for kMaxNumberLength characters; each returns the end of what
// it wrote. For writers that keep their text in a buffer of their own.
char16_t* WriteDecimal(char16_t* out, std::int64_t value) noexcept;
char16_t* WriteHex(char16_t* out, std::uint32_t value) noexcept;
char16_t* WriteRatio(char16_t* out, Uint128 num, Uint128 den, int decimals) noexcept;
char16_t* WriteFixed(char16_t* out, double value, int decimals) noexcept;

// Appends a signed decimal: -1 -> "-1", 2147483647 -> "2147483647".
void AppendDecimal(std::u16string& out, std::int64_t value);

// Appends an unsigned decimal of any width: 2^64 -> "18446744073709551616".
void AppendWhole(std::u16string& out, Uint128 value);

// Appends upper-case hexadecimal without prefix or leading zeros: 28799 -> "707F", 0 -> "0".
void AppendHex(std::u16string& out, std::uint32_t value);

// Appends num / den (den > 0) with `decimals` digits after the point (at
// most 30), the last one rounded half up: (1, 16000000, 9) -> "0.000000063",
// (2999946, 1000000, 6) -> "2.999946".
void AppendRatio(std::u16string& out, Uint128 num, Uint128 den, int decimals);

// The same as a new string.
[[nodiscard]] std::u16string RatioText(Uint128 num, Uint128 den, int decimals);

// A decimal without the zeros that end its fraction, nor a point left
// alone: u"0.500000" -> u"0.5", u"800.000" -> u"800"; a whole number as it is.
[[nodiscard]] std::u16string WithoutTrailingZeros(std::u16string text);

// Appends a non-negative value rounded to the nearest 10^-decimals (a half
// away from zero), with exactly `decimals` digits after the point:
// (27.647, 6) -> "27.647000", (0.25, 1) -> "0.3".
void AppendFixed(std::u16string& out, double value, int decimals);

// The decimals for a rate of clock / cycles hertz: nine, or more below
// 1000 Hz, at least twelve significant digits, so that an error of a
// millionth of a ppm still shows.
[[nodiscard]] int FrequencyDecimals(std::uint32_t clock, std::uint64_t cycles) noexcept;

}  // namespace kalvo
