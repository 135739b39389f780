#include "core/text/json_object.h"

#include "core/text/number_text.h"
#include "core/text/utf8.h"

namespace kalvo {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendEscape(std::string& out, char16_t c) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
}

void AppendAscii(std::string& out, std::u16string_view text) {
  for (const char16_t c : text) {
    if (c == u'"' || c == u'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == u'\n') {
      out += "\\n";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      AppendEscape(out, c);
    }
  }
}

void AppendUtf8(std::string& out, std::u16string_view text) {
  for (const char c : EncodeUtf8(text)) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          AppendEscape(out, static_cast<char16_t>(c));
        } else {
          out += c;
        }
    }
  }
}

}  // namespace

void AppendJsonString(std::string& out, std::u16string_view text, JsonCharset charset) {
  out += '"';
  if (charset == JsonCharset::kAscii) {
    AppendAscii(out, text);
  } else {
    AppendUtf8(out, text);
  }
  out += '"';
}

void JsonObject::Key(std::string_view key) {
  if (m_text.size() > 1) m_text += ',';
  m_text += '"';
  m_text += key;
  m_text += "\":";
}

JsonObject& JsonObject::Text(std::string_view key, std::u16string_view value) {
  Key(key);
  AppendJsonString(m_text, value, m_charset);
  return *this;
}

JsonObject& JsonObject::Number(std::string_view key, std::int64_t value) {
  std::u16string digits;
  AppendDecimal(digits, value);
  return Digits(key, digits);
}

JsonObject& JsonObject::Whole(std::string_view key, Uint128 value) {
  std::u16string digits;
  AppendWhole(digits, value);
  return Digits(key, digits);
}

JsonObject& JsonObject::Digits(std::string_view key, std::u16string_view digits) {
  Key(key);
  m_text.append(digits.begin(), digits.end());
  return *this;
}

JsonObject& JsonObject::Flag(std::string_view key, bool value) {
  Key(key);
  m_text += value ? "true" : "false";
  return *this;
}

JsonObject& JsonObject::Raw(std::string_view key, std::string_view json) {
  Key(key);
  m_text += json;
  return *this;
}

JsonArray& JsonArray::Add(std::string_view json) {
  if (m_text.size() > 1) m_text += ',';
  m_text += json;
  return *this;
}

}  // namespace kalvo
