#pragma once
// Every fixed text Kalvo can put in front of the user: the messages and the
// pieces of the generated C fragment, one table per language. Line ends are
// CR LF, as the Windows edit box shows them.

#include <string_view>

namespace kalvo {

struct Texts {
  // Messages: text, then caption.
  std::u16string_view emptyOrZeroInput;
  std::u16string_view negativeInput;
  std::u16string_view badInputCaption;
  std::u16string_view noSetting;  // Timer1, the dialog's one timer
  std::u16string_view noSettingCaption;
  // "Timer N cannot ..." around the number, and the same for all timers.
  std::u16string_view noSettingTimer;
  std::u16string_view noSettingTimerEnd;
  std::u16string_view noSettingAnyTimer;
  // "Timer N reaches MIN to MAX" (seconds), and the hint to --postscale.
  std::u16string_view reachTimer;
  std::u16string_view reachFrom;
  std::u16string_view reachTo;
  std::u16string_view reachEnd;
  std::u16string_view reachPostscale;
  // A period or frequency that is not a number with a unit (front ends that
  // read them as text; kalvo-cli says it in its usage error).
  std::u16string_view badPeriod;
  std::u16string_view badFrequency;

  // Header: the part (left out for the ATmega8), the timer (when asked
  // for), clock, prescaler, TOP, the software count (when above 1), the
  // error, the achieved figures (for targets given with a unit), then an
  // empty line.
  std::u16string_view headerPart;
  std::u16string_view headerTimer;
  std::u16string_view headerClock;
  std::u16string_view headerPrescaler;
  std::u16string_view headerTop;
  std::u16string_view headerPostscale;
  std::u16string_view headerError;
  std::u16string_view headerErrorEnd;
  std::u16string_view headerPpm;
  std::u16string_view headerAchievedPeriod;
  std::u16string_view headerAchievedFrequency;
  std::u16string_view headerEnd;

  std::u16string_view initComment;  // above KalvoInit()
  // The handler's comment, before the period or frequency as the user gave it.
  std::u16string_view handlerPeriod;
  std::u16string_view handlerFrequency;
  // ... with a software count of K: "every " K " interrupts, period ...".
  std::u16string_view handlerEvery;
  std::u16string_view handlerEveryPeriod;
  std::u16string_view handlerEveryFrequency;

  // Units after a number.
  std::u16string_view seconds;
  std::u16string_view milliseconds;
  std::u16string_view microseconds;
  std::u16string_view hertz;
  std::u16string_view kilohertz;
  std::u16string_view megahertz;
};

inline constexpr Texts kChineseTexts{
    u"输入不能为空或零!",
    u"输入不能为负数!",
    u"错误输入",
    u"定时器1无法产生此周期中断!",
    u"提示",
    u"定时器",
    u"无法产生此周期中断!",
    u"没有定时器能产生此周期中断!",
    u"定时器",
    u"可产生的周期:",
    u"秒至",
    u"秒",
    u"加 --postscale 在中断中软件计数,可达更长的周期",
    u"周期应为十进制数加单位 s、ms(默认)或 us,如 2.5ms、250us、10s,以秒计最多九位小数",
    u"频率应为十进制数加单位 Hz(默认)、kHz 或 MHz,如 38kHz、44100、0.5Hz",

    u"//器件:",
    u"//定时器:",
    u"//系统时钟:",
    u"Hz  分频:",
    u"//CTC TOP值:0x",
    u"//软件计数:",
    u"//误差:",
    u"个系统周期",
    u"  相对误差:",
    u"//实际周期:",
    u"秒  实际频率:",
    u"\r\n",

    u"//Kalvo初始化\r\n",
    u"//Kalvo CTC中断,此中断发生周期是:",
    u"//Kalvo CTC中断,此中断发生频率是:",
    u"//Kalvo CTC中断,每",
    u"次中断运行一次下面的代码,周期是:",
    u"次中断运行一次下面的代码,频率是:",

    u"秒",
    u"毫秒",
    u"微秒",
    u"Hz",
    u"kHz",
    u"MHz",
};

inline constexpr Texts kEnglishTexts{
    u"Input must not be empty or zero!",
    u"Input must not be negative!",
    u"Bad input",
    u"Timer1 cannot produce an interrupt with this period!",
    u"Note",
    u"Timer",
    u" cannot produce an interrupt with this period!",
    u"No timer can produce an interrupt with this period!",
    u"Timer",
    u" reaches periods from ",
    u" s to ",
    u" s",
    u"--postscale counts interrupts in software and reaches longer periods",
    u"A period is a decimal number with s, ms (the default) or us, such as 2.5ms, 250us or 10s, "
    u"with at most nine digits after the point in seconds",
    u"A frequency is a decimal number with Hz (the default), kHz or MHz, such as 38kHz, 44100 or "
    u"0.5Hz",

    u"//Part: ",
    u"//Timer: ",
    u"//System clock: ",
    u"Hz  Prescaler: ",
    u"//CTC TOP: 0x",
    u"//Software count: ",
    u"//Error: ",
    u" system cycles",
    u"  relative error: ",
    u"//Achieved period: ",
    u" s  frequency: ",
    u"\r\n",

    u"//Kalvo setup\r\n",
    u"//Kalvo CTC interrupt, period: ",
    u"//Kalvo CTC interrupt, frequency: ",
    u"//Kalvo CTC interrupt, the code below runs every ",
    u" interrupts, period: ",
    u" interrupts, frequency: ",

    u" s",
    u" ms",
    u" us",
    u" Hz",
    u" kHz",
    u" MHz",
};

enum class Language { kChinese, kEnglish };

[[nodiscard]] constexpr const Texts& TextsFor(Language language) noexcept {
  return language == Language::kEnglish ? kEnglishTexts : kChineseTexts;
}

// The dialog's messages, by their old names.
namespace texts {
inline constexpr std::u16string_view kEmptyOrZeroInput = kChineseTexts.emptyOrZeroInput;
inline constexpr std::u16string_view kNegativeInput = kChineseTexts.negativeInput;
inline constexpr std::u16string_view kBadInputCaption = kChineseTexts.badInputCaption;
inline constexpr std::u16string_view kNoSetting = kChineseTexts.noSetting;
inline constexpr std::u16string_view kNoSettingCaption = kChineseTexts.noSettingCaption;
}  // namespace texts

}  // namespace kalvo
