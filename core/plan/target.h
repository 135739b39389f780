#pragma once
// The interrupt period a user wants, in system cycles: clock x period, or
// clock / frequency. Either is a fraction, kept exactly.
//
// Periods and frequencies are read strictly: a decimal number with one of
// the listed units and nothing else, so "2.5ms" and "38kHz" are read but
// "2,5ms", "1e3" or "5 ms" are refused rather than guessed at.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/plan/wide_int.h"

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

// One unit as every front end knows it: the command line reads its
// spellings after a number, the page offers it in a select and reads links
// with it, the binding hands this table to the page.
struct TargetUnitRow {
  TargetUnit unit = TargetUnit::kMilliseconds;
  TargetKind kind = TargetKind::kPeriod;
  int exponent = 0;            // the unit is 10^exponent s or Hz
  std::u16string_view name;    // its ASCII spelling, e.g. u"us"
  std::u16string_view symbol;  // as a person writes it, e.g. u"µs"
  // Further spellings read after a number: the micro sign U+00B5 and the
  // Greek mu U+03BC both stand for micro.
  std::u16string_view otherSpellings[2] = {};
  bool byDefault = false;  // what a number of this kind without a unit is in
};

inline constexpr TargetUnitRow kTargetUnits[] = {
    {.unit = TargetUnit::kSeconds,
     .kind = TargetKind::kPeriod,
     .exponent = 0,
     .name = u"s",
     .symbol = u"s"},
    {.unit = TargetUnit::kMilliseconds,
     .kind = TargetKind::kPeriod,
     .exponent = -3,
     .name = u"ms",
     .symbol = u"ms",
     .byDefault = true},
    {.unit = TargetUnit::kMicroseconds,
     .kind = TargetKind::kPeriod,
     .exponent = -6,
     .name = u"us",
     .symbol = u"\u00B5s",
     .otherSpellings = {u"\u00B5s", u"\u03BCs"}},
    {.unit = TargetUnit::kHertz,
     .kind = TargetKind::kFrequency,
     .exponent = 0,
     .name = u"Hz",
     .symbol = u"Hz",
     .byDefault = true},
    {.unit = TargetUnit::kKilohertz,
     .kind = TargetKind::kFrequency,
     .exponent = 3,
     .name = u"kHz",
     .symbol = u"kHz"},
    {.unit = TargetUnit::kMegahertz,
     .kind = TargetKind::kFrequency,
     .exponent = 6,
     .name = u"MHz",
     .symbol = u"MHz"},
};

// The row of kTargetUnits named `name` (u"kHz"), or nullptr.
[[nodiscard]] const TargetUnitRow* FindTargetUnit(std::u16string_view name) noexcept;

enum class TargetStatus { kOk, kMalformed, kZero, kNegative, kTooLarge };

// A target as the user wrote it. `nanoUnits` is the value in nanoseconds
// (periods) or nano-hertz (frequencies): both resolve the nine digits after
// the point of a period in seconds, and the same for a rate in hertz.
struct ParsedTarget {
  TargetStatus status = TargetStatus::kMalformed;
  TargetKind kind = TargetKind::kPeriod;
  TargetUnit unit = TargetUnit::kMilliseconds;
  std::u16string number;  // the digits as written, e.g. u"2.5"
  std::uint64_t nanoUnits = 0;
};

// Reads a period: digits with at most one point that has digits on both
// sides, then "s", "ms", "us" or "µs" (U+00B5 or U+03BC), or nothing for ms.
// At most 9, 6 or 3 digits after the point for s, ms or us. A leading "-" on
// an otherwise good number gives kNegative; a value of 0 kZero; more than
// 2^64 - 1 nanoseconds kTooLarge.
// Examples: u"2.5ms" -> 2500000 ns, u"250us" -> 250000 ns, u"0.000125s" -> 125000 ns.
[[nodiscard]] ParsedTarget ParsePeriod(std::u16string_view text);

// Reads a frequency the same way, with "Hz" (or nothing), "kHz" or "MHz".
// Examples: u"38kHz" -> 38e12 nHz, u"0.5Hz" -> 5e8 nHz.
[[nodiscard]] ParsedTarget ParseFrequency(std::u16string_view text);

// Reads a number without a unit, in `unit`, as the two above read the
// number before a unit: a form's number box beside its unit select.
// Example: u"2.5", the row of u"ms" -> 2500000 ns; u"1u" is kMalformed.
[[nodiscard]] ParsedTarget ParseTargetNumber(std::u16string_view number,
                                             const TargetUnitRow& unit);

// The target in cycles for a clock in Hz (positive).
[[nodiscard]] Target TargetCycles(std::uint32_t clock, const ParsedTarget& parsed) noexcept;

// clock x milliseconds / 1000, the positional PERIOD of the classic output.
// Inline, so the 128-bit product stays in registers on the dialog's path.
[[nodiscard]] constexpr Target TargetFromMilliseconds(std::uint32_t clock,
                                                      std::uint32_t milliseconds) noexcept {
  return {Uint128{clock} * milliseconds, 1000};
}

}  // namespace kalvo
