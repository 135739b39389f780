// libFuzzer target for the page's front door: PageQuestionJson over the
// input read as the page's text (UTF-8, leniently, as a browser hands over
// a string), the form's field names and values as a dictionary
// (page.dict). Whatever it holds, the answer is one JSON object of one of
// the shapes page_answer.h documents: {"invalid": the field}, {"error":
// {"text", "caption"}}, or an answer with kalvo-cli's "mcu", "prescaler",
// "text" and "table", and the page's "picture";
// no control character but LF stands in a text of it; and the same
// question gives the same bytes again. A broken rule prints the input and
// aborts; libFuzzer saves it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/text/utf8.h"
#include "web/page_answer.h"

namespace {

[[noreturn]] void Finding(const char* what, std::string_view question, const std::string& answer) {
  std::fprintf(stderr, "broke a rule: %s\nquestion: %.*s\nanswer: %s\n", what,
               static_cast<int>(question.size()), question.data(), answer.c_str());
  std::abort();
}

bool IsString(const nlohmann::json& value, const char* key) {
  return value.contains(key) && value.at(key).is_string();
}

// A text of the answer holding a control character other than LF.
bool StrayControl(const nlohmann::json& value) {
  if (value.is_string()) {
    for (const char c : value.get<std::string>()) {
      const auto byte = static_cast<unsigned char>(c);
      if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return true;
    }
    return false;
  }
  if (value.is_structured()) {
    for (const auto& item : value) {
      if (StrayControl(item)) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1024) return -1;
  const std::string_view question(reinterpret_cast<const char*>(data), size);
  const std::u16string text = kalvo::DecodeUtf8Leniently(question);
  const std::string answer = kalvo::web::PageQuestionJson(text);
  const auto value = nlohmann::json::parse(answer, nullptr, false);
  if (value.is_discarded() || !value.is_object()) Finding("no JSON object", question, answer);
  if (value.contains("invalid")) {
    if (!IsString(value, "invalid") || value.size() != 1) Finding("a bad invalid", question, answer);
  } else if (value.contains("error")) {
    const nlohmann::json& message = value.at("error");
    if (!message.is_object() || message.size() != 2 || !IsString(message, "caption") ||
        !IsString(message, "text") || message.at("text").get<std::string>().empty()) {
      Finding("a message without its text and caption", question, answer);
    }
  } else if (!IsString(value, "mcu") || !value.contains("prescaler") ||
             !value.at("prescaler").is_number_unsigned() || !IsString(value, "text") ||
             value.at("text").get<std::string>().empty() || !value.contains("table") ||
             !value.at("table").is_array() || value.at("table").empty() ||
             !value.contains("picture") || !value.at("picture").is_object()) {
    Finding("an answer without its mcu, prescaler, text, table and picture", question, answer);
  }
  if (StrayControl(value)) Finding("a control character in a text", question, answer);
  if (kalvo::web::PageQuestionJson(text) != answer) {
    Finding("the same question answered twice differently", question, answer);
  }
  return 0;
}
