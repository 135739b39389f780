#include "core/plan/target.h"

namespace kalvo {
namespace {

constexpr std::uint64_t kNanoPerUnit = 1'000'000'000;

constexpr bool IsDigit(char16_t c) noexcept { return c >= u'0' && c <= u'9'; }

bool SpelledAs(const TargetUnitRow& row, std::u16string_view suffix) noexcept {
  if (suffix.empty()) return row.byDefault;
  if (row.name == suffix) return true;
  for (const std::u16string_view spelling : row.otherSpellings) {
    if (!spelling.empty() && spelling == suffix) return true;
  }
  return false;
}

// A number never ends in a letter, so the unit is everything after the last
// digit: u"2.5ms" -> u"ms", u"5." -> u".", which no unit is.
ParsedTarget Parse(std::u16string_view text, TargetKind kind) {
  std::size_t end = text.size();
  while (end > 0 && !IsDigit(text[end - 1])) --end;
  const std::u16string_view suffix = text.substr(end);
  for (const TargetUnitRow& row : kTargetUnits) {
    if (row.kind == kind && SpelledAs(row, suffix)) return ParseTargetNumber(text.substr(0, end), row);
  }
  ParsedTarget malformed;
  malformed.kind = kind;
  return malformed;
}

}  // namespace

const TargetUnitRow* FindTargetUnit(std::u16string_view name) noexcept {
  for (const TargetUnitRow& row : kTargetUnits) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

ParsedTarget ParseTargetNumber(std::u16string_view text, const TargetUnitRow& unit) {
  ParsedTarget result;
  result.kind = unit.kind;
  bool negative = false;
  if (!text.empty() && text.front() == u'-') {
    negative = true;
    text.remove_prefix(1);
  }
  // Digits, then optionally a point and more digits, and nothing else.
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
  if (integerDigits == 0 || end != text.size()) return result;
  // Nano-units per unit: 10^(9 + exponent); the fraction may not be finer.
  const int scaleDigits = 9 + unit.exponent;
  if (static_cast<int>(fractionDigits) > scaleDigits) return result;

  result.unit = unit.unit;
  result.number = text;
  Uint128 value = 0;
  bool tooLarge = false;
  for (const char16_t c : text) {
    if (c == u'.') continue;
    value = value * 10 + static_cast<unsigned>(c - u'0');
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

ParsedTarget ParsePeriod(std::u16string_view text) { return Parse(text, TargetKind::kPeriod); }

ParsedTarget ParseFrequency(std::u16string_view text) {
  return Parse(text, TargetKind::kFrequency);
}

Target TargetCycles(std::uint32_t clock, const ParsedTarget& parsed) noexcept {
  if (parsed.kind == TargetKind::kPeriod) {
    return {Uint128{clock} * parsed.nanoUnits, kNanoPerUnit};
  }
  return {Uint128{clock} * kNanoPerUnit, parsed.nanoUnits};
}

}  // namespace kalvo
