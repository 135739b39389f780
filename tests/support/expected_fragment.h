#pragma once
// The default fragment, written out by hand once in each encoding the tests
// read it in, and the fragments of other settings made from it by putting
// their fields in place. Never produced by the code under test.

#include <stdexcept>
#include <string>
#include <string_view>

namespace kalvo_test {

// What Generate gives for the default boxes, 7372800 Hz and 1000 ms, as the
// core and the dialog write it: UTF-16, CR LF. 7372800 ticks of one cycle;
// at prescaler 256 that is 28800 ticks exactly, TOP 28799 = 0x707F, error 0
// (1024 is exact too; the smaller prescaler wins).
inline constexpr std::u16string_view kDefaultFragment =
    u"//系统时钟:7372800Hz  分频:256\r\n"
    u"//CTC TOP值:0x707F\r\n"
    u"//误差:0.000000个系统周期\r\n"
    u"\r\n"
    u"//Kalvo初始化\r\n"
    u"void KalvoInit(void)\r\n"
    u"{\r\n"
    u"  TCCR1A=0;\r\n"
    u"  TCCR1B=_BV(WGM12)|_BV(CS12);\r\n"
    u"  OCR1A=0x707F;\r\n"
    u"  TIMSK|=_BV(OCIE1A);\r\n"
    u"}\r\n"
    u"\r\n"
    u"//Kalvo CTC中断,此中断发生周期是:1000毫秒\r\n"
    u"ISR(TIMER1_COMPA_vect)\r\n"
    u"{\r\n"
    u"\r\n"
    u"}\r\n";

// The same fragment as kalvo-cli prints it: UTF-8, LF.
inline constexpr std::string_view kDefaultFragmentUtf8 =
    "//系统时钟:7372800Hz  分频:256\n"
    "//CTC TOP值:0x707F\n"
    "//误差:0.000000个系统周期\n"
    "\n"
    "//Kalvo初始化\n"
    "void KalvoInit(void)\n"
    "{\n"
    "  TCCR1A=0;\n"
    "  TCCR1B=_BV(WGM12)|_BV(CS12);\n"
    "  OCR1A=0x707F;\n"
    "  TIMSK|=_BV(OCIE1A);\n"
    "}\n"
    "\n"
    "//Kalvo CTC中断,此中断发生周期是:1000毫秒\n"
    "ISR(TIMER1_COMPA_vect)\n"
    "{\n"
    "\n"
    "}\n";

// The same in English (kalvo-cli --lang en): UTF-8, LF.
inline constexpr std::string_view kDefaultFragmentEnglishUtf8 =
    "//System clock: 7372800Hz  Prescaler: 256\n"
    "//CTC TOP: 0x707F\n"
    "//Error: 0.000000 system cycles\n"
    "\n"
    "//Kalvo setup\n"
    "void KalvoInit(void)\n"
    "{\n"
    "  TCCR1A=0;\n"
    "  TCCR1B=_BV(WGM12)|_BV(CS12);\n"
    "  OCR1A=0x707F;\n"
    "  TIMSK|=_BV(OCIE1A);\n"
    "}\n"
    "\n"
    "//Kalvo CTC interrupt, period: 1000 ms\n"
    "ISR(TIMER1_COMPA_vect)\n"
    "{\n"
    "\n"
    "}\n";

// `text` with its one `from` replaced by `to`. Throws std::logic_error when
// `from` is missing or stands more than once, so that an expected text can
// never silently keep a field of the default.
template <class Char>
[[nodiscard]] std::basic_string<Char> ReplacedOnce(std::basic_string<Char> text,
                                                   std::basic_string_view<Char> from,
                                                   std::basic_string_view<Char> to) {
  constexpr auto npos = std::basic_string<Char>::npos;
  const std::size_t at = text.find(from);
  if (at == npos || text.find(from, at + 1) != npos) {
    throw std::logic_error("expected fragment: a field is not where the default text has it once");
  }
  return text.replace(at, from.size(), to);
}

// The fields of a fragment's text that depend on the setting, as written.
struct FragmentFields {
  std::u16string clock;        // the clock in the header, as the core read it
  std::u16string prescaler;    // decimal
  std::u16string top;          // hexadecimal digits, without 0x
  std::u16string error;        // "0.400000"
  std::u16string clockSelect;  // what follows _BV(WGM12) in TCCR1B: u"|_BV(CS10)"
  std::u16string period;       // the period box's text, as typed
};

// kDefaultFragment with `fields` in place of the default setting's.
// Example: {u"8000000", u"8", u"270F", u"0.000000", u"|_BV(CS11)", u"10%"}
// -> the fragment whose header reads "//系统时钟:8000000Hz  分频:8".
[[nodiscard]] inline std::u16string Fragment(const FragmentFields& fields) {
  std::u16string text(kDefaultFragment);
  text = ReplacedOnce<char16_t>(text, u"时钟:7372800Hz  分频:256\r\n",
                                u"时钟:" + fields.clock + u"Hz  分频:" + fields.prescaler + u"\r\n");
  text = ReplacedOnce<char16_t>(text, u"TOP值:0x707F\r\n", u"TOP值:0x" + fields.top + u"\r\n");
  text = ReplacedOnce<char16_t>(text, u"误差:0.000000个", u"误差:" + fields.error + u"个");
  text = ReplacedOnce<char16_t>(text, u"_BV(WGM12)|_BV(CS12);",
                                u"_BV(WGM12)" + fields.clockSelect + u";");
  text = ReplacedOnce<char16_t>(text, u"OCR1A=0x707F;", u"OCR1A=0x" + fields.top + u";");
  text = ReplacedOnce<char16_t>(text, u"周期是:1000毫秒", u"周期是:" + fields.period + u"毫秒");
  return text;
}

}  // namespace kalvo_test
