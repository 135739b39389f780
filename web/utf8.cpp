/*
 * Decodes UTF-8 in one forward pass: the lead byte fixes the sequence length and the smallest code
 * allowed for it, continuation bytes add six bits each, and the code goes out as one or two UTF-16
 * units.
 */
#include "web/utf8.h"

#include <cstdint>

namespace kalvo::web {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

void AppendUtf16(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out.push_back(static_cast<char16_t>(code));
  } else {
    // U+1F600 leaves 0xF600 here, which gives the pair 0xD83D 0xDE00.
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
  }
}

}  // namespace

std::u16string DecodeUtf8(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<std::uint8_t>(bytes[i]);
    int extra = 0;
    char32_t code = lead;
    // This bound refuses overlong forms: E0 80 80 yields code 0, below 0x800, and so a single
    // U+FFFD.
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, code = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, code = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, code = lead & 0x07, smallest = 0x10000;
    } else if (lead >= 0x80) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    int taken = 0;
    while (taken < extra && i + 1 + taken < bytes.size() &&
           (static_cast<std::uint8_t>(bytes[i + 1 + taken]) & 0xC0) == 0x80) {
      code = (code << 6) | (static_cast<std::uint8_t>(bytes[i + 1 + taken]) & 0x3F);
      ++taken;
    }
    // A lone surrogate (which JavaScript strings may hold) is kept as it is.
    const bool wellFormed = taken == extra && code >= smallest && code <= 0x10FFFF;
    if (wellFormed) {
      AppendUtf16(out, code);
    } else {
      out.push_back(kReplacement);
    }
    // Only the bytes taken are passed over: in E2 41, the 41 is decoded afresh as "A".
    i += 1 + taken;
  }
  return out;
}

}  // namespace kalvo::web
