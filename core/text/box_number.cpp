#include "core/text/box_number.h"

#include <array>
#include <limits>

namespace kalvo {
namespace {

bool IsLeadingSpace(char16_t c) {
  if (c <= 0xFF) return (c >= u'\t' && c <= u'\r') || c == u' ' || c == 0xA0;
  // Unicode White_Space characters above Latin-1.
  return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

// First code unit of each run of ten decimal digits that is read as 0..9.
constexpr std::array<char16_t, 18> kDigitRunStarts = {
    u'0',   0xFF10, 0x0660, 0x06F0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66,
    0x0C66, 0x0CE6, 0x0D66, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x17E0, 0x1810};

// The digit's value, or -1 when `c` is not a decimal digit.
int DigitValue(char16_t c) {
  // ASCII, nearly every character typed, has one run of digits.
  if (c < 0x80) return c >= u'0' && c <= u'9' ? c - u'0' : -1;
  for (char16_t start : kDigitRunStarts) {
    if (c >= start && c < start + 10) return c - start;
  }
  return -1;
}

}  // namespace

std::int32_t ParseBoxNumber(std::u16string_view text) noexcept {
  std::size_t pos = 0;
  while (pos < text.size() && IsLeadingSpace(text[pos])) ++pos;

  bool negative = false;
  if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
    negative = text[pos] == u'-';
    ++pos;
  }

  // Magnitude saturates one past INT32_MAX, which is exactly -INT32_MIN.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    // ASCII digits, nearly every one typed, without the table walk.
    int digit = static_cast<int>(text[pos]) - u'0';
    if (digit < 0 || digit > 9) {
      if (text[pos] < 0x80) break;
      digit = DigitValue(text[pos]);
      if (digit < 0) break;
    }
    magnitude = magnitude * 10 + digit;
    if (magnitude > kLimit) magnitude = kLimit;
  }

  if (negative) return static_cast<std::int32_t>(-magnitude);
  if (magnitude > std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(magnitude);
}

}  // namespace kalvo
