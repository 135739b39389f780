#include "core/text/utf8.h"

#include <cstdint>

namespace kalvo {
namespace {

void AppendUtf16(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out.push_back(static_cast<char16_t>(code));
  } else {
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// One sequence at bytes[i]: its code point and length. `complete` is false
// for a byte that starts none, a sequence cut short, an overlong form or a
// value past U+10FFFF; then `length` covers the bytes that belong to it.
struct Sequence {
  char32_t code = 0;
  std::size_t length = 1;
  bool complete = false;
};

Sequence ReadSequence(std::string_view bytes, std::size_t i) {
  const auto lead = static_cast<std::uint8_t>(bytes[i]);
  Sequence sequence;
  int extra = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    sequence.code = lead;
    sequence.complete = true;
    return sequence;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, sequence.code = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, sequence.code = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, sequence.code = lead & 0x07, smallest = 0x10000;
  } else {
    return sequence;
  }
  int taken = 0;
  while (taken < extra && i + 1 + taken < bytes.size() &&
         (static_cast<std::uint8_t>(bytes[i + 1 + taken]) & 0xC0) == 0x80) {
    sequence.code = (sequence.code << 6) | (static_cast<std::uint8_t>(bytes[i + 1 + taken]) & 0x3F);
    ++taken;
  }
  sequence.length = 1 + static_cast<std::size_t>(taken);
  sequence.complete = taken == extra && sequence.code >= smallest && sequence.code <= 0x10FFFF;
  return sequence;
}

bool IsSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

}  // namespace

std::optional<std::u16string> DecodeUtf8(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const Sequence sequence = ReadSequence(bytes, i);
    if (!sequence.complete || IsSurrogate(sequence.code)) return std::nullopt;
    AppendUtf16(out, sequence.code);
    i += sequence.length;
  }
  return out;
}

std::u16string DecodeUtf8Leniently(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const Sequence sequence = ReadSequence(bytes, i);
    AppendUtf16(out, sequence.complete ? sequence.code : char32_t{0xFFFD});
    i += sequence.length;
  }
  return out;
}

std::string EncodeUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;
    }
    AppendUtf8(out, code);
  }
  return out;
}

}  // namespace kalvo
