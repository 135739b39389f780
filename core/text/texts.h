#pragma once
// Every fixed text of the core's answers: the messages and the pieces of the
// generated C fragment, one table per language, filled by field name.

#include <string_view>

#include "core/plan/target.h"

namespace kalvo {

struct Texts {
  // Messages: text, then caption.
  std::u16string_view emptyOrZeroInput;
  std::u16string_view negativeInput;
  std::u16string_view badInputCaption;
  std::u16string_view noSetting;  // Timer1, the dialog's one timer
  std::u16string_view noSettingCaption;
  // Before a classic timer's number in the messages: "Timer1".
  std::u16string_view timerWord;
  // "{timer} cannot ...", and the same for all timers.
  std::u16string_view noSettingTimer;
  std::u16string_view noSettingAnyTimer;
  // No timer asked for counts the timer clock asked for.
  std::u16string_view noClockTimer;
  // "The system clock must be more than {times} times the timer clock
  // ({hz} Hz)."
  std::u16string_view systemClockTooSlow;
  // "{timer} reaches {shortest} to {longest}" (seconds). The hint that a
  // postscale would reach further is the front end's to word: it names the
  // front end's own control for it.
  std::u16string_view reach;
  // "Interrupts every {cycles} system cycles ... the shortest is
  // {shortest} cycles ({rate} Hz at this clock)."
  std::u16string_view tooFast;

  // Header: the part (left out for the ATmega8), the timer (when asked
  // for), clock, prescaler, TOP, the postscale K (when above 1), the
  // error, the achieved figures (for targets given with a unit), then an
  // empty line. No text holds a line end: the fragment's writer puts the
  // front end's own between the lines.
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
  // An interrupt other than CTC's: "TOP in PER: 15999 (0x3E7F)", in place
  // of headerTop.
  std::u16string_view headerTopIn;
  std::u16string_view headerTopInValue;
  // A timer counting a clock of its own: the system clock's line ends
  // with headerClockEnd; then headerTimerClock, the clock's name and Hz,
  // and headerPrescaler and the divisor, or headerPeriodCycles, the
  // cycles and headerPeriodCyclesEnd for the PIT and the watchdog; then
  // headerAccuracy and how exact the clock is (ClockAccuracy), and the
  // clock's notes (ClockNote) after headerNote.
  std::u16string_view headerClockEnd;
  std::u16string_view headerTimerClock;
  std::u16string_view headerPeriodCycles;
  std::u16string_view headerPeriodCyclesEnd;
  std::u16string_view headerAccuracy;
  std::u16string_view accuracyCrystal;
  std::u16string_view accuracyExternal;
  std::u16string_view accuracyInternal32k;
  std::u16string_view accuracyWatchdog128k;
  std::u16string_view noteRtcCrystal;
  std::u16string_view noteRtcExternal;
  std::u16string_view noteAsyncOnXtalPins;
  std::u16string_view noteAsyncOwnPins;
  std::u16string_view noteAsyncSleep;
  std::u16string_view notePitPhase;  // the PIT's first interrupt
  // A note on what a board's Arduino core does with the timer: the note,
  // the timer's name, then one of the uses, PWM and clock around the pins.
  std::u16string_view headerNote;
  std::u16string_view coreMillis;
  std::u16string_view corePwm;
  std::u16string_view corePwmEnd;
  std::u16string_view coreClock;
  std::u16string_view coreClockEnd;
  std::u16string_view coreTone;
  std::u16string_view coreServo;
  // What taking the timer over costs on a board: "{uses} ({timer})", the
  // uses joined by takesSeparator; or that it costs nothing.
  std::u16string_view takesOver;
  std::u16string_view takesNothing;
  std::u16string_view takesSeparator;
  std::u16string_view takesMillis;
  std::u16string_view takesMillisClock;
  std::u16string_view takesPwm;  // "analogWrite() on {pins}"
  std::u16string_view takesPwmClock;
  std::u16string_view takesTone;
  std::u16string_view takesServo;
  // How the fragment is proven (proof.h): always for a timer no simulator
  // runs, and for every timer when asked. An interrupt: proofRunIn, the
  // simulator's name, proofRunInEnd. A wave: proofMeasuredOn, the port pin,
  // proofMeasuredIn, the simulator's name, proofMeasuredEnd.
  std::u16string_view headerProof;
  std::u16string_view proofRunIn;
  std::u16string_view proofRunInEnd;
  std::u16string_view proofMeasuredOn;
  std::u16string_view proofMeasuredIn;
  std::u16string_view proofMeasuredEnd;
  std::u16string_view proofCompiled;

  std::u16string_view initComment;  // above KalvoInit()
  // The handler's comment: handlerStart, the interrupt by its kind
  // (InterruptKind), then the period or frequency as the user gave it.
  std::u16string_view handlerStart;
  std::u16string_view compareMatchInterrupt;
  std::u16string_view overflowInterrupt;
  std::u16string_view periodicInterrupt;
  std::u16string_view pitInterrupt;
  std::u16string_view watchdogInterrupt;
  std::u16string_view handlerPeriod;
  std::u16string_view handlerFrequency;
  // ... with a postscale K: ", every " K " interrupts, period ...".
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
    .emptyOrZeroInput = u"输入不能为空或零!",
    .negativeInput = u"输入不能为负数!",
    .badInputCaption = u"错误输入",
    .noSetting = u"定时器1无法产生此周期中断!",
    .noSettingCaption = u"提示",
    .timerWord = u"定时器",
    .noSettingTimer = u"{timer}无法产生此周期中断!",
    .noSettingAnyTimer = u"没有定时器能产生此周期中断!",
    .noClockTimer = u"所选的定时器都不能以此时钟计数!",
    .systemClockTooSlow = u"系统时钟须高于计数时钟的{times}倍({hz}Hz)!",
    .reach = u"{timer}可产生的周期:{shortest}秒至{longest}秒",
    .tooFast = u"每{cycles}个系统周期一次中断太快,即使空的中断处理也跟不上,main也无法运行;最短为"
               u"{shortest}个周期(在此时钟下为{rate}Hz)。",
    .headerPart = u"//器件:",
    .headerTimer = u"//定时器:",
    .headerClock = u"//系统时钟:",
    .headerPrescaler = u"Hz  分频:",
    .headerTop = u"//CTC TOP值:0x",
    .headerPostscale = u"//软件计数:",
    .headerError = u"//误差:",
    .headerErrorEnd = u"个系统周期",
    .headerPpm = u"  相对误差:",
    .headerAchievedPeriod = u"//实际周期:",
    .headerAchievedFrequency = u"秒  实际频率:",
    .headerTopIn = u"//TOP值 ",
    .headerTopInValue = u":",
    .headerClockEnd = u"Hz",
    .headerTimerClock = u"//计数时钟:",
    .headerPeriodCycles = u"Hz  周期:",
    .headerPeriodCyclesEnd = u"个时钟周期",
    .headerAccuracy = u"//时钟精度:",
    .accuracyCrystal = u"取决于32.768kHz晶振本身(见其数据手册的ppm值)",
    .accuracyExternal = u"取决于外部时钟本身,频率按给定值计算",
    .accuracyInternal32k = u"内部32.768kHz振荡器,此处未能从数据手册确认其容差;不要指望好于几个百分点",
    .accuracyWatchdog128k = u"128kHz看门狗振荡器并非为精度而设计:标称值在3V、25°C下,电压越低越慢;"
                            u"此处未能从数据手册确认其容差",
    .noteRtcCrystal = u"TOSC1/TOSC2上的晶振先启动(CSUT为1K个周期)再计数;这两个引脚归晶振使用",
    .noteRtcExternal = u"时钟从器件的EXTCLK输入;此处未检查RTC允许的最高频率",
    .noteAsyncOnXtalPins = u"TOSC1/TOSC2即系统晶振的XTAL1/XTAL2引脚:系统时钟须用内部校准RC振荡器;"
                           u"CPU时钟须高于32.768kHz的四倍",
    .noteAsyncOwnPins = u"晶振占用TOSC1/TOSC2引脚;CPU时钟须高于32.768kHz的四倍",
    .noteAsyncSleep = u"写TCCRn、TCNTn或OCRn后再次进入省电模式前,须等ASSR中对应的忙标志清零,否则中断可能"
                      u"无法唤醒器件;上电或从掉电模式唤醒后晶振可能需要一秒才稳定",
    .notePitPhase = u"第一次中断可能在第一个周期内的任何时刻到来:PIT取自正在运行的预分频计数器",
    .headerNote = u"//注意:",
    .coreMillis = u"是Arduino核心的millis()计时器,核心已定义它的中断函数,"
                  u"此代码在Arduino程序中无法链接",
    .corePwm = u"产生Arduino核心在",
    .corePwmEnd = u"上的PWM(analogWrite)",
    .coreClock = u"是Arduino核心在",
    .coreClockEnd = u"上的PWM的时钟",
    .coreTone = u"被Arduino核心的tone()使用",
    .coreServo = u"被Servo库使用",
    .takesOver = u"//占用:{uses}({timer})",
    .takesNothing = u"//占用:无,Arduino核心不使用{timer}",
    .takesSeparator = u";",
    .takesMillis = u"millis()与delay()",
    .takesMillisClock = u"millis()与delay()的时钟",
    .takesPwm = u"{pins}上的analogWrite()",
    .takesPwmClock = u"{pins}的PWM时钟",
    .takesTone = u"tone()",
    .takesServo = u"Servo库",
    .headerProof = u"//验证:",
    .proofRunIn = u"已在",
    .proofRunInEnd = u"模拟器中运行",
    .proofMeasuredOn = u"",
    .proofMeasuredIn = u"引脚已在",
    .proofMeasuredEnd = u"模拟器中测量",
    .proofCompiled = u"已用器件的avr-libc头文件编译并经独立模型核对;未在模拟器中运行",
    .initComment = u"//Kalvo初始化",
    .handlerStart = u"//Kalvo ",
    .compareMatchInterrupt = u"CTC中断",
    .overflowInterrupt = u"溢出中断",
    .periodicInterrupt = u"周期中断",
    .pitInterrupt = u"PIT周期中断",
    .watchdogInterrupt = u"看门狗中断",
    .handlerPeriod = u",此中断发生周期是:",
    .handlerFrequency = u",此中断发生频率是:",
    .handlerEvery = u",每",
    .handlerEveryPeriod = u"次中断运行一次下面的代码,周期是:",
    .handlerEveryFrequency = u"次中断运行一次下面的代码,频率是:",
    .seconds = u"秒",
    .milliseconds = u"毫秒",
    .microseconds = u"微秒",
    .hertz = u"Hz",
    .kilohertz = u"kHz",
    .megahertz = u"MHz",
};

inline constexpr Texts kEnglishTexts{
    .emptyOrZeroInput = u"Input must not be empty or zero!",
    .negativeInput = u"Input must not be negative!",
    .badInputCaption = u"Bad input",
    .noSetting = u"Timer1 cannot produce an interrupt with this period!",
    .noSettingCaption = u"Note",
    .timerWord = u"Timer",
    .noSettingTimer = u"{timer} cannot produce an interrupt with this period!",
    .noSettingAnyTimer = u"No timer can produce an interrupt with this period!",
    .noClockTimer = u"No timer asked for counts this clock!",
    .systemClockTooSlow = u"The system clock must be more than {times} times the timer clock ({hz} "
                          u"Hz)!",
    .reach = u"{timer} reaches periods from {shortest} s to {longest} s",
    .tooFast = u"An interrupt every {cycles} system cycles comes faster than even an empty handler "
               u"can serve, and main would not run; the shortest is {shortest} cycles ({rate} Hz "
               u"at this clock).",
    .headerPart = u"//Part: ",
    .headerTimer = u"//Timer: ",
    .headerClock = u"//System clock: ",
    .headerPrescaler = u"Hz  Prescaler: ",
    .headerTop = u"//CTC TOP: 0x",
    .headerPostscale = u"//Software count: ",
    .headerError = u"//Error: ",
    .headerErrorEnd = u" system cycles",
    .headerPpm = u"  relative error: ",
    .headerAchievedPeriod = u"//Achieved period: ",
    .headerAchievedFrequency = u" s  frequency: ",
    .headerTopIn = u"//TOP in ",
    .headerTopInValue = u": ",
    .headerClockEnd = u"Hz",
    .headerTimerClock = u"//Timer clock: ",
    .headerPeriodCycles = u"Hz  Period: ",
    .headerPeriodCyclesEnd = u" cycles",
    .headerAccuracy = u"//Clock accuracy: ",
    .accuracyCrystal = u"that of the 32.768 kHz crystal (its datasheet's ppm figure)",
    .accuracyExternal = u"that of the external clock, counted at the frequency given",
    .accuracyInternal32k = u"the internal 32.768 kHz oscillator; no datasheet tolerance is confirmed "
                           u"here: do not count on better than a few percent",
    .accuracyWatchdog128k = u"the 128 kHz watchdog oscillator is not designed for accuracy: nominal at "
                            u"3 V and 25 C, slower at lower supply; no datasheet tolerance is "
                            u"confirmed here",
    .noteRtcCrystal = u"the crystal on TOSC1/TOSC2 starts (1K cycles, CSUT) before the RTC counts; "
                      u"those pins are the crystal's",
    .noteRtcExternal = u"the clock comes in on the part's EXTCLK input; the RTC's highest frequency "
                       u"for it is not checked here",
    .noteAsyncOnXtalPins = u"TOSC1/TOSC2 are the system crystal's XTAL1/XTAL2 pins: run the system "
                           u"from the calibrated internal RC oscillator; the CPU clock must be more "
                           u"than four times 32.768 kHz",
    .noteAsyncOwnPins = u"the crystal takes the TOSC1/TOSC2 pins; the CPU clock must be more than "
                        u"four times 32.768 kHz",
    .noteAsyncSleep = u"before power-save again after writing TCCRn, TCNTn or OCRn, wait until its "
                      u"ASSR busy flag clears, or the interrupt may never wake the part; after "
                      u"power-up or power-down the crystal may take a second to settle",
    .notePitPhase = u"the first interrupt comes anywhere within the first period: the PIT taps the "
                    u"running prescaler",
    .headerNote = u"//Note: ",
    .coreMillis = u" counts millis() in the Arduino core, which defines its handler: in a sketch "
                  u"this fragment will not link",
    .corePwm = u" runs the Arduino core's analogWrite() on ",
    .corePwmEnd = u"",
    .coreClock = u" clocks the Arduino core's PWM on ",
    .coreClockEnd = u"",
    .coreTone = u" plays the Arduino core's tone()",
    .coreServo = u" runs the Servo library",
    .takesOver = u"//Takes over: {uses} ({timer})",
    .takesNothing = u"//Takes over: nothing the Arduino core uses ({timer})",
    .takesSeparator = u"; ",
    .takesMillis = u"millis() and delay()",
    .takesMillisClock = u"the clock of millis() and delay()",
    .takesPwm = u"analogWrite() on {pins}",
    .takesPwmClock = u"the PWM clock of {pins}",
    .takesTone = u"tone()",
    .takesServo = u"Servo",
    .headerProof = u"//Proof: ",
    .proofRunIn = u"run in the ",
    .proofRunInEnd = u" simulator",
    .proofMeasuredOn = u"measured on ",
    .proofMeasuredIn = u" in ",
    .proofMeasuredEnd = u"",
    .proofCompiled = u"built with the part's avr-libc header, checked by a model; not simulated",
    .initComment = u"//Kalvo setup",
    .handlerStart = u"//Kalvo ",
    .compareMatchInterrupt = u"CTC interrupt",
    .overflowInterrupt = u"overflow interrupt",
    .periodicInterrupt = u"periodic interrupt",
    .pitInterrupt = u"PIT interrupt",
    .watchdogInterrupt = u"watchdog interrupt",
    .handlerPeriod = u", period: ",
    .handlerFrequency = u", frequency: ",
    .handlerEvery = u", the code below runs every ",
    .handlerEveryPeriod = u" interrupts, period: ",
    .handlerEveryFrequency = u" interrupts, frequency: ",
    .seconds = u" s",
    .milliseconds = u" ms",
    .microseconds = u" us",
    .hertz = u" Hz",
    .kilohertz = u" kHz",
    .megahertz = u" MHz",
};

enum class Language { kChinese, kEnglish };

[[nodiscard]] constexpr const Texts& TextsFor(Language language) noexcept {
  return language == Language::kEnglish ? kEnglishTexts : kChineseTexts;
}

// The word written after a target's number: u"毫秒" for milliseconds in
// Chinese, u" ms" in English.
[[nodiscard]] constexpr std::u16string_view UnitWord(const Texts& texts, TargetUnit unit) noexcept {
  switch (unit) {
    case TargetUnit::kSeconds:
      return texts.seconds;
    case TargetUnit::kMilliseconds:
      return texts.milliseconds;
    case TargetUnit::kMicroseconds:
      return texts.microseconds;
    case TargetUnit::kHertz:
      return texts.hertz;
    case TargetUnit::kKilohertz:
      return texts.kilohertz;
    case TargetUnit::kMegahertz:
      break;
  }
  return texts.megahertz;
}

}  // namespace kalvo
