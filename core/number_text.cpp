#include "core/number_text.h"

#include <cmath>

namespace kalvo {
namespace {

void AppendUnsignedDecimal(std::u16string& out, std::uint64_t value, int minDigits) {
  char16_t digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value != 0 || count < minDigits);
  while (count > 0) out.push_back(digits[--count]);
}

}  // namespace

void AppendDecimal(std::u16string& out, std::int64_t value) {
  if (value < 0) {
    out.push_back(u'-');
    // Negate in unsigned arithmetic so INT64_MIN survives.
    AppendUnsignedDecimal(out, 0 - static_cast<std::uint64_t>(value), 1);
  } else {
    AppendUnsignedDecimal(out, static_cast<std::uint64_t>(value), 1);
  }
}

void AppendHex(std::u16string& out, std::uint32_t value) {
  char16_t digits[8];
  int count = 0;
  do {
    digits[count++] = u"0123456789ABCDEF"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  while (count > 0) out.push_back(digits[--count]);
}

void AppendFixed(std::u16string& out, double value, int decimals) {
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const auto units = static_cast<std::uint64_t>(std::llround(value * static_cast<double>(scale)));
  AppendUnsignedDecimal(out, units / scale, 1);
  if (decimals == 0) return;
  out.push_back(u'.');
  AppendUnsignedDecimal(out, units % scale, decimals);
}

}  // namespace kalvo
