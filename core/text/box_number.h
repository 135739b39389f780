#pragma once
// Reading a number out of what the user typed into an entry box.

#include <cstdint>
#include <string_view>

namespace kalvo {

// Reads a base-10 signed 32-bit number from the start of `text`, the way
// wcstol does, but taking decimal digits from other scripts too:
//  - leading white space is skipped (ASCII tab to CR, blank, U+00A0 and the
//    Unicode space characters above U+00FF such as U+3000);
//  - one ASCII "+" or "-" may follow;
//  - then digits: ASCII, full-width U+FF10..U+FF19, or one of the ten-digit
//    runs of other scripts (Arabic-Indic U+0660, Devanagari U+0966, ...);
//    the first other character ends the number and the rest is ignored.
// Examples: u" 100ms" -> 100, u"1e6" -> 1, u"7,372,800" -> 7, u"１０００" -> 1000.
// No digits at all gives 0; a value out of range is clamped to INT32_MAX, or
// INT32_MIN after a minus sign. Never fails.
[[nodiscard]] std::int32_t ParseBoxNumber(std::u16string_view text) noexcept;

}  // namespace kalvo
