#include "core/target.h"

namespace kalvo {
namespace {

constexpr std::uint64_t kNanoPerUnit = 1'000'000'000;

struct UnitRow {
  std::u16string_view suffix;
  TargetUnit unit;
  int exponent;  // the unit is 10^exponent of the base unit (s or Hz)
};

constexpr UnitRow kPeriodUnits[] = {
    {u"ms", TargetUnit::kMilliseconds, -3},
    {u"us", TargetUnit::kMicroseconds, -6},
    {u"\u00B5s", TargetUnit::kMicroseconds, -6},
    {u"\u03BCs", TargetUnit::kMicroseconds, -6},
    {u"s", TargetUnit::kSeconds, 0},
    {u"", TargetUnit::kMilliseconds, -3},
};

constexpr UnitRow kFrequencyUnits[] = {
    {u"kHz", TargetUnit::kKilohertz, 3},
    {u"MHz", TargetUnit::kMegahertz, 6},
    {u"Hz", TargetUnit::kHertz, 0},
    {u"", TargetUnit::kHertz, 0},
};

constexpr bool IsDigit(char16_t c) noexcept { return c >= u'0' && c <= u'9'; }

template <std::size_t N>
ParsedTarget Parse(std::u16string_view text, TargetKind kind, const UnitRow (&units)[N]) noexcept {
  ParsedTarget result;
  result.kind = kind;
  bool negative = false;
  if (!text.empty() && text.front() == u'-') {
    negative = true;
    text.remove_prefix(1);
  }
  // The number: digits, then optionally a point and more digits.
  std::size_t end = 0;
  while (end < text.size() && IsDigit(text[end])) ++end;
  const std::size_t integerDigits = end;
  std::size_t fractionDigits = 0;
  if (end < text.size() && text[end] == u'.') {
    ++end;
    while (end < text.size() && IsDigit(text[end])) ++end;
    fractionDigits = end - integerDigits - 1;
    if (fractionDigits == 0) return result;
  }
  if (integerDigits == 0) return result;

  const std::u16string_view suffix = text.substr(end);
  const UnitRow* unit = nullptr;
  for (const UnitRow& row : units) {
    if (row.suffix == suffix) {
      unit = &row;
      break;
    }
  }
  if (unit == nullptr) return result;
  // Nano-units per unit: 10^(9 + exponent); the fraction may not be finer.
  const int scaleDigits = 9 + unit->exponent;
  if (static_cast<int>(fractionDigits) > scaleDigits) return result;

  result.unit = unit->unit;
  result.number = text.substr(0, end);
  Uint128 value = 0;
  bool tooLarge = false;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == u'.') continue;
    value = value * 10 + static_cast<unsigned>(text[i] - u'0');
    if (value > ~std::uint64_t{0}) tooLarge = true;  // stays far below 2^128 by then
    if (tooLarge) break;
  }
  for (int i = static_cast<int>(fractionDigits); !tooLarge && i < scaleDigits; ++i) {
    value *= 10;
    if (value > ~std::uint64_t{0}) tooLarge = true;
  }
  if (value == 0) {
    result.status = TargetStatus::kZero;
  } else if (negative) {
    result.status = TargetStatus::kNegative;
  } else if (tooLarge) {
    result.status = TargetStatus::kTooLarge;
  } else {
    result.status = TargetStatus::kOk;
    result.nanoUnits = static_cast<std::uint64_t>(value);
  }
  return result;
}

}  // namespace

ParsedTarget ParsePeriod(std::u16string_view text) noexcept {
  return Parse(text, TargetKind::kPeriod, kPeriodUnits);
}

ParsedTarget ParseFrequency(std::u16string_view text) noexcept {
  return Parse(text, TargetKind::kFrequency, kFrequencyUnits);
}

Target TargetCycles(std::uint32_t clock, const ParsedTarget& parsed) noexcept {
  if (parsed.kind == TargetKind::kPeriod) {
    return {Uint128{clock} * parsed.nanoUnits, kNanoPerUnit};
  }
  return {Uint128{clock} * kNanoPerUnit, parsed.nanoUnits};
}

Target TargetFromMilliseconds(std::uint32_t clock, std::uint32_t milliseconds) noexcept {
  return {Uint128{clock} * milliseconds, 1000};
}

}  // namespace kalvo
