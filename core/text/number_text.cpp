#include "core/text/number_text.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kalvo {
namespace {

constexpr std::uint64_t kMax64 = ~std::uint64_t{0};

constexpr std::uint64_t kPowersOfTen[] = {1,
                                          10,
                                          100,
                                          1'000,
                                          10'000,
                                          100'000,
                                          1'000'000,
                                          10'000'000,
                                          100'000'000,
                                          1'000'000'000,
                                          10'000'000'000,
                                          100'000'000'000,
                                          1'000'000'000'000,
                                          10'000'000'000'000,
                                          100'000'000'000'000,
                                          1'000'000'000'000'000,
                                          10'000'000'000'000'000,
                                          100'000'000'000'000'000,
                                          1'000'000'000'000'000'000,
                                          10'000'000'000'000'000'000u};

// The digits of `value` at `out`, at least `minDigits` of them with leading
// zeros. Values below 2^64, nearly all, are written straight to `out` with
// 64-bit division.
char16_t* WriteWhole(char16_t* out, Uint128 value, int minDigits) noexcept {
  if (value > kMax64) {
    char16_t digits[40];
    char16_t* first = std::end(digits);
    do {
      *--first = static_cast<char16_t>(u'0' + static_cast<unsigned>(value % 10));
      value /= 10;
    } while (value != 0);
    while (std::end(digits) - first < minDigits) *--first = u'0';
    return std::copy(first, std::end(digits), out);
  }
  auto small = static_cast<std::uint64_t>(value);
  int count = 1;
  while (count < 20 && small >= kPowersOfTen[count]) ++count;
  if (count < minDigits) count = minDigits;
  char16_t* const end = out + count;
  char16_t* at = end;
  // Two digits a division: a clock of eight digits takes four.
  for (; at - out >= 2; small /= 100) {
    const auto pair = static_cast<unsigned>(small % 100);
    *--at = static_cast<char16_t>(u'0' + pair % 10);
    *--at = static_cast<char16_t>(u'0' + pair / 10);
  }
  if (at != out) *--at = static_cast<char16_t>(u'0' + small % 10);
  return end;
}

Uint128 PowerOfTen(int exponent) noexcept {
  if (exponent < static_cast<int>(std::size(kPowersOfTen))) return kPowersOfTen[exponent];
  Uint128 power = kPowersOfTen[std::size(kPowersOfTen) - 1];
  for (int i = static_cast<int>(std::size(kPowersOfTen)) - 1; i < exponent; ++i) power *= 10;
  return power;
}

// "whole.fraction", the fraction with `decimals` digits.
char16_t* WritePointed(char16_t* out, Uint128 whole, Uint128 fraction, int decimals) noexcept {
  out = WriteWhole(out, whole, 1);
  if (decimals == 0) return out;
  *out++ = u'.';
  return WriteWhole(out, fraction, decimals);
}

template <typename Writer>
void AppendWritten(std::u16string& out, Writer write) {
  char16_t buffer[kMaxNumberLength];
  out.append(buffer, write(buffer));
}

}  // namespace

char16_t* WriteDecimal(char16_t* out, std::int64_t value) noexcept {
  if (value >= 0 && value < 10) {  // a timer's number, most often
    *out = static_cast<char16_t>(u'0' + value);
    return out + 1;
  }
  if (value >= 0) return WriteWhole(out, static_cast<std::uint64_t>(value), 1);
  *out++ = u'-';
  // Negate in unsigned arithmetic so INT64_MIN survives.
  return WriteWhole(out, 0 - static_cast<std::uint64_t>(value), 1);
}

char16_t* WriteHex(char16_t* out, std::uint32_t value) noexcept {
  // Counted first and written from the last digit back, straight to `out`.
  int count = 1;
  while (count < 8 && (value >> (4 * count)) != 0) ++count;
  char16_t* const end = out + count;
  for (char16_t* at = end; at != out; value >>= 4) *--at = u"0123456789ABCDEF"[value & 0xF];
  return end;
}

char16_t* WriteRatio(char16_t* out, Uint128 num, Uint128 den, int decimals) noexcept {
  // Most figures are small: num x 10^decimals and den fit 64 bits, and one
  // 64-bit division gives every digit.
  if (decimals <= 19 && num <= kMax64 && den <= kMax64) {
    const auto scale = static_cast<std::uint64_t>(PowerOfTen(decimals));
    const auto n = static_cast<std::uint64_t>(num);
    if (n <= kMax64 / scale) {
      const std::uint64_t scaledNum = n * scale;
      const auto d = static_cast<std::uint64_t>(den);
      std::uint64_t scaled = scaledNum / d;
      const std::uint64_t remainder = scaledNum % d;
      if (remainder >= d - remainder) ++scaled;  // 2 x remainder >= d, without overflow
      return WritePointed(out, scaled / scale, scaled % scale, decimals);
    }
  }
  // Long division, one digit at a time: the remainder stays below den, so
  // ten of it fits whenever den is below 2^124.
  const Uint128 scale = PowerOfTen(decimals);
  Uint128 whole = num / den;
  Uint128 remainder = num % den;
  Uint128 fraction = 0;
  for (int i = 0; i < decimals; ++i) {
    remainder *= 10;
    fraction = fraction * 10 + remainder / den;
    remainder %= den;
  }
  if (remainder >= den - remainder) {  // 2 x remainder >= den, without overflow
    if (++fraction == scale) {
      fraction = 0;
      ++whole;
    }
  }
  return WritePointed(out, whole, fraction, decimals);
}

void AppendDecimal(std::u16string& out, std::int64_t value) {
  AppendWritten(out, [value](char16_t* at) { return WriteDecimal(at, value); });
}

void AppendWhole(std::u16string& out, Uint128 value) {
  AppendWritten(out, [value](char16_t* at) { return WriteWhole(at, value, 1); });
}

void AppendHex(std::u16string& out, std::uint32_t value) {
  AppendWritten(out, [value](char16_t* at) { return WriteHex(at, value); });
}

void AppendRatio(std::u16string& out, Uint128 num, Uint128 den, int decimals) {
  AppendWritten(out, [=](char16_t* at) { return WriteRatio(at, num, den, decimals); });
}

std::u16string RatioText(Uint128 num, Uint128 den, int decimals) {
  std::u16string text;
  AppendRatio(text, num, den, decimals);
  return text;
}

char16_t* WriteFixed(char16_t* out, double value, int decimals) noexcept {
  const auto scale = static_cast<std::uint64_t>(PowerOfTen(decimals));
  const auto units = static_cast<std::uint64_t>(std::llround(value * static_cast<double>(scale)));
  return WritePointed(out, units / scale, units % scale, decimals);
}

void AppendFixed(std::u16string& out, double value, int decimals) {
  AppendWritten(out, [=](char16_t* at) { return WriteFixed(at, value, decimals); });
}

int FrequencyDecimals(std::uint32_t clock, std::uint64_t cycles) noexcept {
  int decimals = 9;
  Uint128 scaled = Uint128{clock} * 1'000'000'000u;
  while (scaled / cycles < 100'000'000'000u && decimals < 20) {
    scaled *= 10;
    ++decimals;
  }
  return decimals;
}

std::u16string WithoutTrailingZeros(std::u16string text) {
  if (text.find(u'.') == std::u16string::npos) return text;
  while (text.back() == u'0') text.pop_back();
  if (text.back() == u'.') text.pop_back();
  return text;
}

}  // namespace kalvo
