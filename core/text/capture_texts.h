#pragma once
// The words of a measurement's fragment, in each language: its header
// lines, templates whose {placeholders} the writer fills, and the comments
// of its code.

#include <string_view>

#include "core/text/texts.h"

namespace kalvo {

struct CaptureTexts {
  // "//Measures: the {what} on {pin}, {edges}"
  std::u16string_view measures;
  std::u16string_view whatPeriod;
  std::u16string_view whatFrequency;
  std::u16string_view whatHighTime;
  std::u16string_view whatLowTime;
  std::u16string_view risingToRising;
  std::u16string_view fallingToFalling;
  std::u16string_view risingToFalling;
  std::u16string_view fallingToRising;
  // A TCB's pin: "{pin} through event channel {channel}".
  std::u16string_view throughEvents;
  // "//System clock: {clock}Hz  Prescaler: {divisor}  (a tick is {tick})"
  std::u16string_view clockAndTick;
  // "//Range: {range}: {slow} ticks at the slow end, {fast} at the fast end"
  std::u16string_view range;
  std::u16string_view count16;
  std::u16string_view count32;
  // "//Longest measured: {longest}; ..."
  std::u16string_view limits;
  std::u16string_view noiseOff;
  std::u16string_view noiseOn;
  std::u16string_view stays;
  // Durations: a number then one of these.
  std::u16string_view seconds;
  std::u16string_view milliseconds;
  std::u16string_view microseconds;
  std::u16string_view nanoseconds;
  // The code's comments.
  std::u16string_view overflowHandler;
  std::u16string_view captureHandler;
  std::u16string_view pendingWrap;
  std::u16string_view otherEdge;
  std::u16string_view firstEdge;
  std::u16string_view wholeCcmp;
  std::u16string_view readTicks;
  std::u16string_view toMicroseconds;
  std::u16string_view toMillihertz;
  // Messages.
  std::u16string_view noCaptureCaption;
  std::u16string_view partHasNoCapture;  // {part}
  std::u16string_view timerHasNoCapture;  // {part} {timer} {timers}
  std::u16string_view pinHasNoCapture;   // {pin} {pins}
  std::u16string_view pinNeeded;         // {part}
  std::u16string_view fastEndOut;        // {shortest}
  std::u16string_view slowEndOut;        // {longest}
  std::u16string_view bothEndsOut;       // {shortest} {longest}
  std::u16string_view compiledOnly;      // {part}: only simulated inputs were asked for
};

inline constexpr CaptureTexts kChineseCaptureTexts{
    .measures = u"//测量:{pin}上信号的{what},{edges}",
    .whatPeriod = u"周期",
    .whatFrequency = u"频率",
    .whatHighTime = u"高电平宽度",
    .whatLowTime = u"低电平宽度",
    .risingToRising = u"上升沿到上升沿",
    .fallingToFalling = u"下降沿到下降沿",
    .risingToFalling = u"上升沿到下降沿",
    .fallingToRising = u"下降沿到上升沿",
    .throughEvents = u"{pin}(经事件通道{channel})",
    .clockAndTick = u"//系统时钟:{clock}Hz  分频:{divisor}  (每个计数{tick})",
    .range = u"//范围:{range},慢端{slow}个计数,快端{fast}个计数",
    .count16 = u"//计数:16位",
    .count32 = u"//计数:32位,溢出中断计高16位",
    .limits = u"//最长可测:{longest};处理程序最短可跟:{shortest}({cycles}个系统周期,无其他中断占用时)",
    .noiseOff = u"//噪声消除器:关",
    .noiseOn = u"//噪声消除器:开(捕获晚{delay}个系统周期,间隔不变)",
    .stays = u"//信号停止时保持最后的值;测到第一个之前为0",
    .seconds = u"秒",
    .milliseconds = u"毫秒",
    .microseconds = u"微秒",
    .nanoseconds = u"纳秒",
    .overflowHandler = u"//Kalvo:计数器回绕次数,即每次捕获的高16位",
    .captureHandler = u"//Kalvo:每个边沿的计数,以及与上一个边沿的间隔",
    .pendingWrap = u"  //尚未计入的回绕若捕获值较小则发生在此边沿之前",
    .otherEdge = u"  //下一次捕获另一种边沿;改变边沿可能置位标志,之后清除",
    .firstEdge = u"  //第一个边沿只作起点",
    .wholeCcmp = u"  //整体读CCMP(先低字节):各版本都由此清除标志(勘误)",
    .readTicks = u"//最近一次测量的计数值,测到之前为0;复制时关中断",
    .toMicroseconds = u"//计数换算为微秒,四舍五入",
    .toMillihertz = u"//计数换算为频率,单位千分之一赫兹,四舍五入;0计数得0",
    .noCaptureCaption = u"无法测量",
    .partHasNoCapture = u"{part}没有可用的输入捕获",
    .timerHasNoCapture = u"{part}的{timer}不能测量;可测量的定时器:{timers}",
    .pinHasNoCapture = u"{pin}上没有定时器的捕获输入;可用的引脚:{pins}",
    .pinNeeded = u"{part}的TCB经事件系统测量引脚上的信号:请指定引脚",
    .fastEndOut = u"范围的快端无法测量:处理程序最短只能跟上{shortest}",
    .slowEndOut = u"范围的慢端无法测量:最长只能测{longest}",
    .bothEndsOut = u"范围的两端无法用同一设置测量:慢端需要32位计数,而其处理程序跟不上快端(最短{shortest})",
    .compiledOnly = u"{part}的测量仅经编译验证:这里没有模拟器能运行它",
};

inline constexpr CaptureTexts kEnglishCaptureTexts{
    .measures = u"//Measures: the {what} on {pin}, {edges}",
    .whatPeriod = u"period",
    .whatFrequency = u"frequency",
    .whatHighTime = u"high time",
    .whatLowTime = u"low time",
    .risingToRising = u"rising edge to rising edge",
    .fallingToFalling = u"falling edge to falling edge",
    .risingToFalling = u"rising edge to falling edge",
    .fallingToRising = u"falling edge to rising edge",
    .throughEvents = u"{pin} (through event channel {channel})",
    .clockAndTick = u"//System clock: {clock}Hz  Prescaler: {divisor}  (a tick is {tick})",
    .range = u"//Range: {range}: {slow} ticks at the slow end, {fast} at the fast end",
    .count16 = u"//Count: 16 bits",
    .count32 = u"//Count: 32 bits, the overflow interrupt counting the top 16",
    .limits = u"//Longest measured: {longest}; shortest the handler follows: {shortest} ({cycles} system cycles, no other interrupt in the way)",
    .noiseOff = u"//Noise canceller: off",
    .noiseOn = u"//Noise canceller: on (the capture comes {delay} system cycles later; intervals unchanged)",
    .stays = u"//The value stays when the signal stops; 0 until the first is measured",
    .seconds = u" s",
    .milliseconds = u" ms",
    .microseconds = u" us",
    .nanoseconds = u" ns",
    .overflowHandler = u"//Kalvo: counts the wraps, the top 16 bits of each capture",
    .captureHandler = u"//Kalvo: each edge's count, and the interval since the one before",
    .pendingWrap = u"  //A wrap not yet counted came before this edge when the capture is low",
    .otherEdge = u"  //The other edge next; the change may set the flag, cleared after it",
    .firstEdge = u"  //The first edge only starts the count",
    .wholeCcmp = u"  //CCMP read whole, low byte first: every revision clears the flag so (errata)",
    .readTicks = u"//The latest measurement in ticks, 0 until the first; interrupts held off for the copy",
    .toMicroseconds = u"//Ticks as microseconds, to the nearest, a half up",
    .toMillihertz = u"//Ticks as a frequency in thousandths of a hertz, to the nearest, a half up; 0 for 0",
    .noCaptureCaption = u"No measurement",
    .partHasNoCapture = u"The {part} has no input capture Kalvo offers",
    .timerHasNoCapture = u"The {part}'s {timer} cannot measure; the timers that can: {timers}",
    .pinHasNoCapture = u"No timer's capture input is on {pin}; the pins: {pins}",
    .pinNeeded = u"A TCB of the {part} measures a pin's signal through the event system: name the pin",
    .fastEndOut = u"The range's fast end cannot be measured: the handler follows no interval shorter than {shortest}",
    .slowEndOut = u"The range's slow end cannot be measured: the longest interval measured is {longest}",
    .bothEndsOut = u"The range's ends cannot be measured in one setting: the slow end needs the 32-bit count, whose handler follows no interval shorter than {shortest}",
    .compiledOnly = u"The {part}'s measurements are proven by compiling only: no simulator here runs them",
};

[[nodiscard]] constexpr const CaptureTexts& CaptureTextsFor(Language language) noexcept {
  return language == Language::kEnglish ? kEnglishCaptureTexts : kChineseCaptureTexts;
}

}  // namespace kalvo
