#pragma once
// The Generate button: from the two box texts to a message or the output text.

#include <optional>
#include <string>
#include <string_view>

#include "core/ctc_setting.h"
#include "core/texts.h"

namespace kalvo {

// A message box for the user: its text and its caption, both fixed strings.
struct Message {
  std::u16string_view text;
  std::u16string_view caption;

  friend bool operator==(const Message& a, const Message& b) {
    return a.text == b.text && a.caption == b.caption;
  }
};

// Exactly one of the two is meaningful: `message` when set, else `code`.
struct GenerateResult {
  std::optional<Message> message;
  std::u16string code;
};

// The two box texts read as numbers and the setting chosen for them; when
// `message` is set the calculation stopped there and `setting` is not valid.
struct Calculation {
  std::optional<Message> message;
  std::int32_t clock = 0;   // Hz as parsed; positive when there is no message
  std::int32_t period = 0;  // ms as parsed; positive when there is no message
  CtcSetting setting;
};

// Generate without the text: parses and checks both boxes and runs the
// search, giving the same messages in the same order as Generate.
// Example: u"16000000", u"1000" -> clock 16000000, period 1000, {256, 62499, 0.0}.
// The messages come from `texts`.
[[nodiscard]] Calculation Calculate(std::u16string_view clockText, std::u16string_view periodText,
                                    const Texts& texts = kChineseTexts) noexcept;

// Parses the period text, then the clock text (see ParseBoxNumber), and
//  - gives the message "输入不能为空或零!" / "错误输入" when either is 0,
//  - else "输入不能为负数!" / "错误输入" when either is negative,
//  - else "定时器1无法产生此周期中断!" / "提示" when no prescaler fits,
//  - else the output text of BuildExampleCode.
// Example: u"7372800", u"1000" -> the fragment with prescaler 256, OCR1A=0x707F.
[[nodiscard]] GenerateResult Generate(std::u16string_view clockText,
                                      std::u16string_view periodText);

}  // namespace kalvo
