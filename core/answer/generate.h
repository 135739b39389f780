#pragma once
// The Generate button: from the two box texts to a message or the output text.

#include <optional>
#include <string>
#include <string_view>

#include "core/text/texts.h"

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

// Reads the clock text and the period text (see ParseBoxNumber), and
//  - gives the message "输入不能为空或零!" / "错误输入" when either is 0,
//  - else "输入不能为负数!" / "错误输入" when either is negative,
//  - else "定时器1无法产生此周期中断!" / "提示" when no prescaler fits,
//  - else the fragment for the ATmega8's Timer1 (fragment.h), CR LF after
//    every line.
// The answer is the planner's (AnswerDialog in timer_answer.h) within the
// dialog's limits.
// Example: u"7372800", u"1000" -> the fragment with prescaler 256, OCR1A=0x707F.
[[nodiscard]] GenerateResult Generate(std::u16string_view clockText,
                                      std::u16string_view periodText);

}  // namespace kalvo
