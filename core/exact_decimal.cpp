#include "core/exact_decimal.h"

namespace kalvo {
namespace {

void AppendWhole(std::u16string& out, Uint128 value, int minDigits) {
  char16_t digits[40];
  int count = 0;
  do {
    digits[count++] = static_cast<char16_t>(u'0' + static_cast<unsigned>(value % 10));
    value /= 10;
  } while (value != 0 || count < minDigits);
  while (count > 0) out.push_back(digits[--count]);
}

}  // namespace

void AppendRatio(std::u16string& out, Uint128 num, Uint128 den, int decimals) {
  // Long division, one digit at a time: the remainder stays below den, so
  // ten of it fits whenever den is below 2^124.
  Uint128 whole = num / den;
  Uint128 remainder = num % den;
  Uint128 fraction = 0;
  Uint128 scale = 1;
  for (int i = 0; i < decimals; ++i) {
    remainder *= 10;
    fraction = fraction * 10 + remainder / den;
    remainder %= den;
    scale *= 10;
  }
  if (remainder >= den - remainder) {  // 2 x remainder >= den, without overflow
    if (++fraction == scale) {
      fraction = 0;
      ++whole;
    }
  }
  AppendWhole(out, whole, 1);
  if (decimals == 0) return;
  out.push_back(u'.');
  AppendWhole(out, fraction, decimals);
}

}  // namespace kalvo
