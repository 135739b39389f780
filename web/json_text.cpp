#include "web/json_text.h"

#include "core/number_text.h"

namespace kalvo::web {

void AppendJsonString(std::string& out, std::u16string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char16_t c : text) {
    if (c == u'"' || c == u'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == u'\n') {
      out += "\\n";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
    }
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
  AppendJsonString(m_text, value);
  return *this;
}

JsonObject& JsonObject::Number(std::string_view key, std::int64_t value) {
  Key(key);
  std::u16string digits;
  AppendDecimal(digits, value);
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

}  // namespace kalvo::web
