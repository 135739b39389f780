#pragma once
// Between the core's UTF-16 strings and the wide strings of Win32, which on
// Windows are UTF-16 as well.

#include <string>
#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide strings are UTF-16");

[[nodiscard]] inline std::u16string ToU16(std::wstring_view text) {
  return std::u16string(text.begin(), text.end());
}

[[nodiscard]] inline std::wstring ToWide(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}
