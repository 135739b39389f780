#pragma once
// The names in the tables (parts, boards, timers) are ASCII, and a user's
// name for one matches without regard to case: u"atmega328p" and
// u"ATMEGA328P" both name the ATmega328P.

#include <cstddef>
#include <string_view>

namespace kalvo {

[[nodiscard]] constexpr char16_t ToLowerAscii(char16_t c) noexcept {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

[[nodiscard]] constexpr bool EqualIgnoringAsciiCase(std::u16string_view a,
                                                    std::u16string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace kalvo
