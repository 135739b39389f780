#pragma once
// What a message quotes of a question's fields, made safe to print: a
// field may hold any bytes (an argument of the command line does), and a
// refusal must stay one line that a terminal shows as text.

#include <string>
#include <string_view>

namespace kalvo {

// `raw` with every byte that is not part of printable UTF-8 text written
// as an escape: "\n", "\r" and "\t", "\xHH" for the other C0 controls, DEL
// and a byte of invalid UTF-8, "\u0085" for a C1 control, and "\\" for the
// backslash, so that an escape in the text can be told from one written.
// Example: "16\n#error\xff" -> "16\\n#error\\xFF". Printable text, other
// scripts' included, is kept as it stands.
[[nodiscard]] std::string Escaped(std::string_view raw);
[[nodiscard]] std::u16string EscapedText(std::string_view raw);

// Whether `text` holds a control character (C0, DEL or C1), which a text
// copied into the fragment must not: a line break there would end a
// comment line and let the rest stand as code.
[[nodiscard]] bool HoldsControlCharacter(std::u16string_view text) noexcept;

}  // namespace kalvo
