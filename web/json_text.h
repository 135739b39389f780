#pragma once
// The JSON the binding hands to the page. Every character outside printable
// ASCII is written as a \uXXXX escape, so the page receives ASCII and the
// UTF-16 of the core's texts crosses unchanged, lone surrogates included.

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvo::web {

// Appends `text` as a JSON string literal: u"秒\n" -> "\u79d2\n" in quotes.
void AppendJsonString(std::string& out, std::u16string_view text);

// Builds {"key":value,...} in the order the members are added.
// Example: JsonObject().Text("top", u"F9").Number("bits", 8).Close()
//   -> {"top":"F9","bits":8}
class JsonObject {
 public:
  JsonObject& Text(std::string_view key, std::u16string_view value);
  JsonObject& Number(std::string_view key, std::int64_t value);
  JsonObject& Flag(std::string_view key, bool value);
  // `json` must already be JSON (an object, array or literal).
  JsonObject& Raw(std::string_view key, std::string_view json);
  [[nodiscard]] std::string Close() const { return m_text + "}"; }

 private:
  void Key(std::string_view key);

  std::string m_text = "{";
};

}  // namespace kalvo::web
