#include "core/text/quoted.h"

#include <optional>

#include "core/text/utf8.h"

namespace kalvo {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsControl(char32_t c) noexcept { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The length of a UTF-8 sequence its first byte announces; 0 for a byte
// that cannot start one.
std::size_t SequenceLength(unsigned char lead) noexcept {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

void AppendHexByte(std::string& out, std::string_view prefix, unsigned value) {
  out += prefix;
  out += kHexDigits[(value >> 4) & 0xF];
  out += kHexDigits[value & 0xF];
}

}  // namespace

std::string Escaped(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size();) {
    const auto lead = static_cast<unsigned char>(raw[i]);
    const std::size_t length = SequenceLength(lead);
    // A sequence stands only when strict decoding takes it whole.
    const std::optional<std::u16string> decoded =
        length != 0 && i + length <= raw.size() ? DecodeUtf8(raw.substr(i, length)) : std::nullopt;
    if (!decoded) {
      AppendHexByte(out, "\\x", lead);
      ++i;
      continue;
    }
    const char16_t c = (*decoded)[0];
    if (c == u'\\') {
      out += "\\\\";
    } else if (c == u'\n') {
      out += "\\n";
    } else if (c == u'\r') {
      out += "\\r";
    } else if (c == u'\t') {
      out += "\\t";
    } else if (c < 0x80 && IsControl(c)) {
      AppendHexByte(out, "\\x", c);
    } else if (decoded->size() == 1 && IsControl(c)) {
      AppendHexByte(out, "\\u00", c);
    } else {
      out.append(raw.substr(i, length));
    }
    i += length;
  }
  return out;
}

std::u16string EscapedText(std::string_view raw) {
  // Escaped leaves only whole, valid UTF-8.
  return DecodeUtf8(Escaped(raw)).value_or(u"");
}

bool HoldsControlCharacter(std::u16string_view text) noexcept {
  for (const char16_t c : text) {
    if (IsControl(c)) return true;
  }
  return false;
}

}  // namespace kalvo
