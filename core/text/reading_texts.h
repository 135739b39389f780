#pragma once
// The reasons a question's fields are refused, one table per language.
// A reason names fields by placeholders that each front end fills with its
// own name for the field ("{duty}", "{pwm}"), and values by placeholders
// the reading fills ("{part}", "{timers}"); see question_reader.h for both
// lists. A reason about one field's value stands after that field and its
// value quoted, so it names neither; no reason holds a line end.

#include <string_view>

#include "core/text/texts.h"

namespace kalvo {

struct ReadingTexts {
  // Lists of choices: "A, B or C", and runs of timers: "0 to 5".
  std::u16string_view listComma;
  std::u16string_view listOr;
  std::u16string_view runTo;
  // Before a classic timer's number: "Timer1".
  std::u16string_view timerWord;

  // One field's value.
  std::u16string_view notUtf8;
  std::u16string_view unknownPart;
  std::u16string_view unknownBoard;
  std::u16string_view unknownTimer;
  std::u16string_view unknownUnit;
  std::u16string_view badPeriod;
  std::u16string_view badFrequency;
  std::u16string_view badClock;
  std::u16string_view badDuty;
  std::u16string_view badPulse;
  std::u16string_view badPulseRange;
  std::u16string_view pulseRangeBackwards;
  std::u16string_view pulseRangeEmpty;
  std::u16string_view badSquareWave;
  std::u16string_view badPwm;
  std::u16string_view badChannel;
  std::u16string_view badPin;       // without a board
  std::u16string_view badBoardPin;  // with one
  std::u16string_view boardPinWithoutTimer;
  std::u16string_view badProof;
  std::u16string_view badTimerClock;
  std::u16string_view badLanguage;
  std::u16string_view controlInPeriodBox;

  // Fields together.
  std::u16string_view missing;
  std::u16string_view targetTwice;
  std::u16string_view waveTwice;
  std::u16string_view boardHasOtherPart;
  std::u16string_view missingTimer;
  std::u16string_view missingCtcTimer;
  std::u16string_view dutyWithoutPwm;
  std::u16string_view dutyWithSquareWave;
  std::u16string_view pulseWithDuty;
  std::u16string_view pulseWithoutPwm;
  std::u16string_view pulseLongerThanPeriod;
  std::u16string_view pulseRangeWithoutPulse;
  std::u16string_view pulseRangePastPeriod;
  std::u16string_view channelWithoutWave;
  std::u16string_view pinWithoutWave;
  std::u16string_view pinNotChannels;
  std::u16string_view pllWithoutWave;
  std::u16string_view timerClockWithWave;
  // A timer clock the timer asked about does not count: "{timer} of the
  // {part} counts {clocks}" ("INT32K (the default), INT1K or EXTCLK:HZ"),
  // or only the system clock; none of the timers tried counts it.
  std::u16string_view timerCountsClocks;
  std::u16string_view timerCountsSystemClock;
  std::u16string_view noTimerCountsClock;
  std::u16string_view clockDefault;       // after the default's name
  std::u16string_view systemClockChoice;  // the system clock among them
  std::u16string_view resetOnlyWatchdog;
  std::u16string_view resetOnlyWatchdogPit;
  std::u16string_view waveWithoutTarget;
  std::u16string_view postscaleWithWave;
  std::u16string_view pllCompiledOnly;
  std::u16string_view timerCompiledOnly;
  std::u16string_view partCompiledOnly;
  // A measurement's fields.
  std::u16string_view badCapture;
  std::u16string_view badRange;
  std::u16string_view badEdge;
  std::u16string_view rangeOtherKind;
  std::u16string_view rangeBackwards;
  std::u16string_view withoutCapture;  // {field} goes with {capture}
  std::u16string_view withCapture;     // {field} does not go with {capture}

  // An Arduino core that serves families of parts ({core}): its name not
  // known ({cores}: the known ones); given with a board, which runs its own
  // core; without a part; with a part ({part_name}) of no family it serves
  // ({families}, listed with listComma).
  std::u16string_view unknownCore;
  std::u16string_view coreWithBoard;
  std::u16string_view coreWithoutPart;
  std::u16string_view coreOtherPart;
  // Lists of outputs, each at its own duty: a list of channels or pins
  // without a list of duties; both lists; lengths that differ ("{duties}"
  // and "{outputs}" the counts, "{list}" the other field); an output named
  // twice ("{value}"); more duties than outputs ("{outputs}" of "{timer}");
  // pins of different timers.
  std::u16string_view outputListWithoutDuties;
  std::u16string_view outputsByChannelAndPin;
  std::u16string_view outputListsDiffer;
  std::u16string_view outputTwice;
  std::u16string_view dutiesPastTimerOutputs;
  std::u16string_view dutiesPastAnyTimer;
  std::u16string_view pinsOfDifferentTimers;
};

inline constexpr ReadingTexts kEnglishReadingTexts{
    .listComma = u", ",
    .listOr = u" or ",
    .runTo = u" to ",
    .timerWord = u"Timer",
    .notUtf8 = u"not UTF-8 text",
    .unknownPart = u"no part of that name",
    .unknownBoard = u"write {boards}",
    .unknownTimer = u"write a timer number {timers}, or any",
    .unknownUnit = u"write {units}",
    .badPeriod = u"A period is a decimal number with s, ms (the default) or us, such as 2.5ms, "
                 u"250us or 10s, with at most nine digits after the point in seconds",
    .badFrequency = u"A frequency is a decimal number with Hz (the default), kHz or MHz, such as "
                    u"38kHz, 44100 or 0.5Hz",
    .badClock = u"A clock is a whole number of hertz with Hz (the default), kHz or MHz, such as "
                u"16000000, 16MHz or 7.3728MHz, at most 2147483647 Hz",
    .badDuty = u"A duty is a percentage from 0 to 100, such as 25, 12.5 or 50%",
    .badPulse = u"A pulse is the high time, written as a period is, with s, ms (the default) or "
                u"us, such as 1.5ms or 1500us",
    .badPulseRange = u"A pulse range is two pulses with a colon between them, such as 1ms:2ms",
    .pulseRangeBackwards = u"the shorter pulse comes first, such as 1ms:2ms",
    .pulseRangeEmpty = u"both ends are the same pulse: a range holds no steps",
    .badSquareWave = u"write toggle",
    .badPwm = u"write fast or phase",
    .badChannel = u"write {channels}",
    .badPin = u"write a port pin, such as PB1",
    .badBoardPin = u"write a pin as the board prints it, such as D9, or a port pin, such as PB1",
    .boardPinWithoutTimer = u"no timer's output reaches that pin of the board; these it reaches: "
                            u"{pins}",
    .badProof = u"write simulated or compiled",
    .badTimerClock = u"write the clock's name, such as int32k or tosc32k, and for a clock on a pin "
                     u"its frequency after a colon, such as extclk:32768Hz",
    .badLanguage = u"write zh (the default) or en",
    .controlInPeriodBox = u"holds a control character: write a number of milliseconds",
    .missing = u"missing {field}",
    .targetTwice = u"give one of {period} and {frequency}, once",
    .waveTwice = u"give one of {square_wave} and {pwm}, once",
    .boardHasOtherPart = u"{board} {board_name} has the {board_part}, not the {part}",
    .missingTimer = u"the {part} has no {timer}; its timers: {timers}",
    .missingCtcTimer = u"the {part} has no {timer} with a CTC mode; its timers: {timers}",
    .dutyWithoutPwm = u"{duty} goes with {pwm}",
    .dutyWithSquareWave = u"{duty} goes with {pwm}; a square wave is high half the time",
    .pulseWithDuty = u"give one of {pulse} and {duty}: each sets the high time",
    .pulseWithoutPwm = u"{pulse} goes with {pwm}",
    .pulseLongerThanPeriod = u"{pulse} is longer than one period of the wave",
    .pulseRangeWithoutPulse = u"{pulse_range} goes with {pulse}",
    .pulseRangePastPeriod = u"{pulse_range} reaches past one period of the wave",
    .channelWithoutWave = u"{channel} goes with {square_wave} or {pwm}",
    .pinWithoutWave = u"{pin} goes with {square_wave} or {pwm}",
    .pinNotChannels = u"{pin} and {channel} disagree: no timer of the {part} has that channel on "
                      u"that pin",
    .pllWithoutWave = u"{pll} clocks a wave's timer: give {square_wave} or {pwm}",
    .timerClockWithWave = u"{timer_clock} clocks an interrupt's timer; a wave's timer takes {pll}",
    .timerCountsClocks = u"{timer} of the {part} counts {clocks}",
    .timerCountsSystemClock = u"{timer} of the {part} counts only the system clock ({clock})",
    .noTimerCountsClock = u"no timer tried on the {part} counts it",
    .clockDefault = u" (the default)",
    .systemClockChoice = u"the system clock (the default)",
    .resetOnlyWatchdog = u"the {part} has no {timer} interrupt: its watchdog only resets the part; "
                         u"its timers: {timers}",
    .resetOnlyWatchdogPit = u"the {part} has no {timer} interrupt: its watchdog only resets the "
                            u"part; for a periodic wake-up take the RTC's PIT, the timer pit",
    .waveWithoutTarget = u"{square_wave} and {pwm} take the wave's frequency from {frequency} or "
                         u"{period}",
    .postscaleWithWave = u"{postscale} counts interrupts, not a wave's periods",
    .pllCompiledOnly = u"waves from the PLL are proven by compiling only: no simulator here runs "
                       u"them",
    .timerCompiledOnly = u"{timer} of the {part} is proven by compiling only: no simulator here "
                         u"runs it",
    .partCompiledOnly = u"no timer of the {part} runs in a simulator here; its timers are proven "
                        u"by compiling only",
    .badCapture = u"A measurement is period, freq or pulse",
    .badRange = u"A range is two periods or two frequencies with a colon between them, such as 1ms:2ms or 50Hz:20kHz",
    .badEdge = u"An edge is rising or falling",
    .rangeOtherKind = u"{range} is two frequencies to measure a frequency, two periods to measure a pulse",
    .rangeBackwards = u"A range goes from the smaller value to the larger, such as 1ms:2ms or 50Hz:20kHz",
    .withoutCapture = u"{field} goes with {capture}",
    .withCapture = u"{field} does not go with {capture}",
    .unknownCore = u"write {cores}",
    .coreWithBoard = u"{core} and {board} cannot be given together: a board runs its own Arduino "
                     u"core",
    .coreWithoutPart = u"{core} {core_name} needs the part, given with {part}: one of its "
                       u"families {families}",
    .coreOtherPart = u"{core} {core_name} does not serve the {part_name}; its families: {families}",
    .outputListWithoutDuties = u"a list in {list} goes with a list of duties in {duty}, one for "
                               u"each output",
    .outputsByChannelAndPin = u"with a list of duties, name the outputs by {channel} or by {pin}, "
                              u"not both",
    .outputListsDiffer = u"{duty} lists {duties} duties but {list} lists {outputs} outputs: give "
                         u"one duty for each",
    .outputTwice = u"{list} names {value} twice: each output takes one duty",
    .dutiesPastTimerOutputs = u"{duty} lists {duties} duties, but {timer} has {outputs} outputs "
                              u"for this wave",
    .dutiesPastAnyTimer = u"{duty} lists {duties} duties, but no timer of the {part} has that many "
                          u"outputs for this wave",
    .pinsOfDifferentTimers = u"the pins in {pin} belong to different timers: no timer of the {part} "
                             u"drives them all",
};

inline constexpr ReadingTexts kChineseReadingTexts{
    .listComma = u"、",
    .listOr = u"或",
    .runTo = u" 至 ",
    .timerWord = u"定时器",
    .notUtf8 = u"不是 UTF-8 文本",
    .unknownPart = u"没有这个型号",
    .unknownBoard = u"应为 {boards}",
    .unknownTimer = u"应为定时器编号 {timers},或 any",
    .unknownUnit = u"应为 {units}",
    .badPeriod =
        u"周期应为十进制数加单位 s、ms(默认)或 us,如 2.5ms、250us、10s,以秒计最多九位小数",
    .badFrequency = u"频率应为十进制数加单位 Hz(默认)、kHz 或 MHz,如 38kHz、44100、0.5Hz",
    .badClock = u"时钟应为整数赫兹,可加单位 Hz(默认)、kHz 或 MHz,如 16000000、16MHz、7.3728MHz,"
                u"最大 2147483647 Hz",
    .badDuty = u"占空比应为 0 到 100 的百分数,如 25、12.5 或 50%",
    .badPulse = u"脉宽是高电平时间,写法同周期:十进制数加单位 s、ms(默认)或 us,如 1.5ms、1500us",
    .badPulseRange = u"脉宽范围应为两个脉宽,中间用冒号隔开,如 1ms:2ms",
    .pulseRangeBackwards = u"较短的脉宽应写在前面,如 1ms:2ms",
    .pulseRangeEmpty = u"两端是同一个脉宽:范围内没有步数",
    .badSquareWave = u"应为 toggle",
    .badPwm = u"应为 fast 或 phase",
    .badChannel = u"应为 {channels}",
    .badPin = u"应为端口引脚,如 PB1",
    .badBoardPin = u"应为开发板上印的引脚名,如 D9,或端口引脚,如 PB1",
    .boardPinWithoutTimer = u"没有定时器输出能到达开发板的这个引脚;能到达的引脚:{pins}",
    .badProof = u"应为 simulated 或 compiled",
    .badTimerClock = u"应为时钟名,如 int32k 或 tosc32k;引脚上的时钟在冒号后加频率,如 extclk:32768Hz",
    .badLanguage = u"应为 zh(默认)或 en",
    .controlInPeriodBox = u"含有控制字符:应为毫秒数",
    .missing = u"缺少 {field}",
    .targetTwice = u"{period} 与 {frequency} 只能给一个,且只给一次",
    .waveTwice = u"{square_wave} 与 {pwm} 只能给一个,且只给一次",
    .boardHasOtherPart = u"{board} {board_name} 用的是 {board_part},不是 {part}",
    .missingTimer = u"{part} 没有{timer};它的定时器:{timers}",
    .missingCtcTimer = u"{part} 没有带 CTC 模式的{timer};它的定时器:{timers}",
    .dutyWithoutPwm = u"{duty} 只用于 {pwm}",
    .dutyWithSquareWave = u"{duty} 只用于 {pwm};方波一半时间为高",
    .pulseWithDuty = u"{pulse} 与 {duty} 只能给一个:两者都设定高电平时间",
    .pulseWithoutPwm = u"{pulse} 只用于 {pwm}",
    .pulseLongerThanPeriod = u"{pulse} 比波形的一个周期还长",
    .pulseRangeWithoutPulse = u"{pulse_range} 只用于 {pulse}",
    .pulseRangePastPeriod = u"{pulse_range} 超出了波形的一个周期",
    .channelWithoutWave = u"{channel} 只用于 {square_wave} 或 {pwm}",
    .pinWithoutWave = u"{pin} 只用于 {square_wave} 或 {pwm}",
    .pinNotChannels = u"{pin} 与 {channel} 不一致:{part} 没有定时器在该引脚上有该通道",
    .pllWithoutWave = u"{pll} 是波形定时器的时钟:请给 {square_wave} 或 {pwm}",
    .timerClockWithWave = u"{timer_clock} 是中断定时器的时钟;波形定时器用 {pll}",
    .timerCountsClocks = u"{part} 的{timer}可用的时钟:{clocks}",
    .timerCountsSystemClock = u"{part} 的{timer}只能用系统时钟({clock})",
    .noTimerCountsClock = u"{part} 上尝试的定时器都不能用此时钟",
    .clockDefault = u"(默认)",
    .systemClockChoice = u"系统时钟(默认)",
    .resetOnlyWatchdog = u"{part} 没有{timer}中断:它的看门狗只能复位器件;它的定时器:{timers}",
    .resetOnlyWatchdogPit = u"{part} 没有{timer}中断:它的看门狗只能复位器件;周期唤醒请用 RTC 的 PIT"
                            u"(定时器 pit)",
    .waveWithoutTarget = u"{square_wave} 与 {pwm} 的频率由 {frequency} 或 {period} 给出",
    .postscaleWithWave = u"{postscale} 计数的是中断,不是波形的周期",
    .pllCompiledOnly = u"PLL 驱动的波形仅经编译验证:这里没有模拟器能运行它们",
    .timerCompiledOnly = u"{part} 的{timer}仅经编译验证:这里没有模拟器能运行它",
    .partCompiledOnly = u"{part} 没有定时器能在这里的模拟器中运行;它的定时器仅经编译验证",
    .badCapture = u"测量应为 period、freq 或 pulse",
    .badRange = u"范围应为两个周期或两个频率,中间用冒号隔开,如 1ms:2ms 或 50Hz:20kHz",
    .badEdge = u"边沿应为 rising 或 falling",
    .rangeOtherKind = u"测量频率时 {range} 应为两个频率,测量脉宽时应为两个周期",
    .rangeBackwards = u"范围应从较小的值到较大的值,如 1ms:2ms 或 50Hz:20kHz",
    .withoutCapture = u"{field} 只用于 {capture}",
    .withCapture = u"{field} 不能与 {capture} 同用",
    .unknownCore = u"应为 {cores}",
    .coreWithBoard = u"{core} 与 {board} 不能同时给出:开发板运行它自己的Arduino核心",
    .coreWithoutPart = u"{core} {core_name} 需要用 {part} 给出器件:它支持的系列 {families} 之一",
    .coreOtherPart = u"{core} {core_name} 不支持 {part_name};它支持的系列:{families}",
    .outputListWithoutDuties = u"{list} 中的列表要与 {duty} 中的占空比列表一起给出,每个输出一个",
    .outputsByChannelAndPin = u"给出占空比列表时,用 {channel} 或 {pin} 之一指定输出,不能两者都给",
    .outputListsDiffer = u"{duty} 列出 {duties} 个占空比,{list} 却列出 {outputs} 个输出:每个输出"
                         u"给一个占空比",
    .outputTwice = u"{list} 两次给出 {value}:每个输出只取一个占空比",
    .dutiesPastTimerOutputs = u"{duty} 列出 {duties} 个占空比,但{timer}只有 {outputs} 个输出能产生"
                              u"此波形",
    .dutiesPastAnyTimer = u"{duty} 列出 {duties} 个占空比,但 {part} 没有定时器有这么多输出能产生此"
                          u"波形",
    .pinsOfDifferentTimers = u"{pin} 中的引脚属于不同定时器:{part} 没有定时器能驱动全部",
};

[[nodiscard]] constexpr const ReadingTexts& ReadingTextsFor(Language language) noexcept {
  return language == Language::kEnglish ? kEnglishReadingTexts : kChineseReadingTexts;
}

}  // namespace kalvo
