#pragma once
// Every fixed text the calculator can put in front of the user: the messages
// and the pieces of the generated C fragment. Line ends are CR LF, as the
// Windows edit box shows them.

#include <string_view>

namespace kalvo::texts {

// Messages: text, then caption.
inline constexpr std::u16string_view kEmptyOrZeroInput = u"输入不能为空或零!";
inline constexpr std::u16string_view kNegativeInput = u"输入不能为负数!";
inline constexpr std::u16string_view kBadInputCaption = u"错误输入";
inline constexpr std::u16string_view kNoSetting = u"定时器1无法产生此周期中断!";
inline constexpr std::u16string_view kNoSettingCaption = u"提示";

// Header: the part (left out for the ATmega8), clock, prescaler, TOP and
// error, then an empty line.
inline constexpr std::u16string_view kHeaderPart = u"//器件:";
inline constexpr std::u16string_view kHeaderPartEnd = u"\r\n";
inline constexpr std::u16string_view kHeaderClock = u"//系统时钟:";
inline constexpr std::u16string_view kHeaderPrescaler = u"Hz  分频:";
inline constexpr std::u16string_view kHeaderTop = u"\r\n//CTC TOP值:0x";
inline constexpr std::u16string_view kHeaderError = u"\r\n//误差:";
inline constexpr std::u16string_view kHeaderEnd = u"个系统周期\r\n\r\n";

// Code body, around the clock-select bits, OCR1A and the period text.
inline constexpr std::u16string_view kInitStart =
    u"//Kalvo初始化\r\n"
    u"void KalvoInit(void)\r\n"
    u"{\r\n"
    u"  TCCR1A=0;\r\n"
    u"  TCCR1B=_BV(WGM12)";
inline constexpr std::u16string_view kCompareValue = u";\r\n  OCR1A=0x";
inline constexpr std::u16string_view kEnableInterrupt = u";\r\n  TIMSK|=_BV(OCIE1A);\r\n";
inline constexpr std::u16string_view kEnableInterruptTimsk1 = u";\r\n  TIMSK1|=_BV(OCIE1A);\r\n";
inline constexpr std::u16string_view kInitEnd =
    u"}\r\n"
    u"\r\n"
    u"//Kalvo CTC中断,此中断发生周期是:";
inline constexpr std::u16string_view kIsr =
    u"毫秒\r\n"
    u"ISR(TIMER1_COMPA_vect)\r\n"
    u"{\r\n"
    u"\r\n"
    u"}\r\n";

// CS12:CS10 bits of TCCR1B for each prescaler.
inline constexpr std::u16string_view kClockSelect1 = u"|_BV(CS10)";
inline constexpr std::u16string_view kClockSelect8 = u"|_BV(CS11)";
inline constexpr std::u16string_view kClockSelect64 = u"|_BV(CS10)|_BV(CS11)";
inline constexpr std::u16string_view kClockSelect256 = u"|_BV(CS12)";
inline constexpr std::u16string_view kClockSelect1024 = u"|_BV(CS12)|_BV(CS10)";

}  // namespace kalvo::texts
