#pragma once
// JSON objects built member by member, for kalvo-cli's --json and for the
// answers the page's binding hands over. One writer, two character sets.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/plan/wide_int.h"

namespace kalvo {

enum class JsonCharset {
  // UTF-8 as it is; quote, backslash and control characters escaped (CR as
  // \r, LF as \n, TAB as \t, the others as \u00XX). For files and pipes.
  kUtf8,
  // Printable ASCII only: LF as \n, every other character as the \uXXXX of
  // its UTF-16 unit, lone surrogates included, so a text crosses into
  // JavaScript unchanged.
  kAscii,
};

// Appends `text` as a JSON string literal: u"秒\n" -> "\u79d2\n" in kAscii,
// "秒\n" in kUtf8, each in quotes.
void AppendJsonString(std::string& out, std::u16string_view text, JsonCharset charset);

// Builds {"key":value,...} in the order the members are added. Keys are
// ASCII. Example: JsonObject().Text("top", u"F9").Number("bits", 8).Close()
//   -> {"top":"F9","bits":8}
class JsonObject {
 public:
  explicit JsonObject(JsonCharset charset = JsonCharset::kUtf8) : m_charset(charset) {}

  JsonObject& Text(std::string_view key, std::u16string_view value);
  JsonObject& Number(std::string_view key, std::int64_t value);
  // Non-negative whole numbers of any width: tick counts may pass 2^63.
  JsonObject& Whole(std::string_view key, Uint128 value);
  JsonObject& Flag(std::string_view key, bool value);
  // `json` must already be JSON (an object, array, number or literal).
  JsonObject& Raw(std::string_view key, std::string_view json);
  [[nodiscard]] std::string Close() const { return m_text + "}"; }

 private:
  void Key(std::string_view key);
  JsonObject& Digits(std::string_view key, std::u16string_view digits);

  JsonCharset m_charset;
  std::string m_text = "{";
};

// Joins JSON values into an array: [a,b,...].
class JsonArray {
 public:
  JsonArray& Add(std::string_view json);
  [[nodiscard]] std::string Close() const { return m_text + "]"; }

 private:
  std::string m_text = "[";
};

}  // namespace kalvo
