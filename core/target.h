#pragma once
// The interrupt period a user wants, in system cycles: clock x period, or
// clock / frequency. Either is a fraction, kept exactly.
//
// --period and --freq are read strictly: a decimal number with one of the
// listed units and nothing else, so "2.5ms" and "38kHz" are read but
// "2,5ms", "1e3" or "5 ms" are refused rather than guessed at.

#include <cstdint>
#include <string_view>

#include "core/wide_int.h"

namespace kalvo {

// cycles / denominator system cycles per period.
struct Target {
  Uint128 cycles = 0;
  std::uint64_t denominator = 1;
};

enum class TargetKind { kPeriod, kFrequency };

// The units a target may carry. A period without a unit is in milliseconds,
// a frequency in hertz.
enum class TargetUnit { kSeconds, kMilliseconds, kMicroseconds, kHertz, kKilohertz, kMegahertz };

enum class TargetStatus { kOk, kMalformed, kZero, kNegative, kTooLarge };

// A target as the user wrote it. `nanoUnits` is the value in nanoseconds
// (periods) or nano-hertz (frequencies): both resolve the nine digits after
// the point of a period in seconds, and the same for a rate in hertz.
struct ParsedTarget {
  TargetStatus status = TargetStatus::kMalformed;
  TargetKind kind = TargetKind::kPeriod;
  TargetUnit unit = TargetUnit::kMilliseconds;
  std::u16string_view number;  // the digits as written, e.g. u"2.5"
  std::uint64_t nanoUnits = 0;
};

// Reads a period: digits with at most one point that has digits on both
// sides, then "s", "ms", "us" or "µs" (U+00B5 or U+03BC), or nothing for ms.
// At most 9, 6 or 3 digits after the point for s, ms or us. A leading "-" on
// an otherwise good number gives kNegative; a value of 0 kZero; more than
// 2^64 - 1 nanoseconds kTooLarge.
// Examples: u"2.5ms" -> 2500000 ns, u"250us" -> 250000 ns, u"0.000125s" -> 125000 ns.
[[nodiscard]] ParsedTarget ParsePeriod(std::u16string_view text) noexcept;

// Reads a frequency the same way, with "Hz" (or nothing), "kHz" or "MHz".
// Examples: u"38kHz" -> 38e12 nHz, u"0.5Hz" -> 5e8 nHz.
[[nodiscard]] ParsedTarget ParseFrequency(std::u16string_view text) noexcept;

// The target in cycles for a clock in Hz (positive).
[[nodiscard]] Target TargetCycles(std::uint32_t clock, const ParsedTarget& parsed) noexcept;

// clock x milliseconds / 1000, the positional PERIOD of the classic output.
[[nodiscard]] Target TargetFromMilliseconds(std::uint32_t clock,
                                            std::uint32_t milliseconds) noexcept;

}  // namespace kalvo
