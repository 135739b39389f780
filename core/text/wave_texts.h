#pragma once
// The fixed texts of the answers about a wave on a pin, one table per
// language, beside the interrupt's in texts.h.

#include <string_view>

#include "core/text/texts.h"

namespace kalvo {

struct WaveTexts {
  // Messages, with the caption of texts.h's noSettingCaption.
  // The timer's name is texts.h's timerWord and its number.
  std::u16string_view noSettingTimer;  // "{timer} cannot ..."
  std::u16string_view noSettingAnyTimer;
  std::u16string_view noPinTimer;  // "{timer} has no {signal} pin on this part"
  std::u16string_view noPinAnyTimer;
  // A pin asked for that no timer tried makes the wave on: "{pin}", and
  // the pins it makes it on, "{pins}".
  std::u16string_view noWaveOnPin;
  // A timer, or a part, whose waves Kalvo does not write yet: no simulator
  // here runs it, and its output modes are not built.
  std::u16string_view noWaveTimer;
  std::u16string_view noWavePart;
  std::u16string_view toggleOnChannelA;  // the square wave is on OCnA only
  // Header lines.
  std::u16string_view headerPin;  // "//Pin: " OC1A " = " PB1
  std::u16string_view headerBoardPin;  // " (Arduino " D9 ")"
  std::u16string_view headerToggle;  // "//Square wave, ..." then "TOP: " register
  std::u16string_view headerFastPwm;
  std::u16string_view headerPhasePwm;
  std::u16string_view headerTarget;
  std::u16string_view headerFrequency;
  std::u16string_view headerPpm;
  std::u16string_view headerDuty;  // "//Duty: " percent "% (high " k " of " steps
  std::u16string_view headerDutyHigh;
  std::u16string_view headerDutyOf;
  std::u16string_view headerDutyBits;  // " ticks, " bits "-bit resolution)"
  std::u16string_view headerDutyBitsEnd;
  // A PWM asked for by its pulse, in place of the duty line: {pulse} in
  // ms, {high} of {steps} ticks; with a range, {from} and {to} as written
  // with their unit words, {steps} across it, each {step} us.
  std::u16string_view headerPulse;
  std::u16string_view headerPulseRange;
  std::u16string_view headerCoreTimer0;  // with a board, when Timer0 is chosen
  std::u16string_view initComment;
  std::u16string_view steadyLowComment;  // above the line that holds the pin low
  // The waves of TCA and TCB (WaveHeader), each then "TOP: " register.
  std::u16string_view headerFrequencyMode;
  std::u16string_view headerSingleSlope;
  std::u16string_view headerDualSlope;
  std::u16string_view headerEightBitPwm;
  std::u16string_view headerEightBitSquare;
  std::u16string_view headerSplitMode;  // TCA's reset ends split mode
  // Timer4 of the ATmega32U4 (WaveHeader::kNormalToggle and
  // kPhaseFrequencyPwm), then "TOP: " register; its fast PWM takes
  // headerFastPwm.
  std::u16string_view headerNormalToggle;
  std::u16string_view headerPhaseFrequencyPwm;
  // A timer without the mode asked for: "{timer} has no ...".
  std::u16string_view noPhasePwmTimer;
  std::u16string_view toggleOnWo0;  // TCA's square wave is on WO0 only
  // After the note and the timer's name, with a board whose core counts
  // millis() on it, or on its clock.
  std::u16string_view coreMillis;
  std::u16string_view coreMillisClock;
  // Timer1 of the ATtiny25/45/85 (WaveHeader::kClearOnOcr1cToggle), then
  // "TOP: " register.
  std::u16string_view headerClearOnOcr1cToggle;
  // A timer counting the PLL's clock: "//Timer clock: PLL " Hz ", system
  // clock " Hz, then texts.h's headerPrescaler; and a note on its accuracy.
  std::u16string_view headerPllClock;
  std::u16string_view headerPllSystemClock;
  std::u16string_view headerPllAccuracy;
  // The PLL asked for where no timer asked for can count it.
  std::u16string_view noPllTimer;
  // After texts.h's headerNote, for a pin two outputs share through the
  // output compare modulator (PinNote::kSharedByModulator).
  std::u16string_view pinSharedByModulator;
  // Several outputs of one timer at once, each at its own duty: a duty
  // line for each, in place of headerDuty's; "{signal}", "{register}" and
  // its "{compare}" value, "{duty}" percent, "{high}" of "{steps}" ticks,
  // "{bits}" of resolution.
  std::u16string_view headerOutputDuty;
  // Why a timer cannot drive the outputs asked together: in this mode
  // "{channel}"'s compare register "{register}" holds the others' TOP; or
  // they need settings of their own (or one has no pin); or no timer tried
  // drives them together.
  std::u16string_view outputsTopInChannel;
  std::u16string_view outputsApart;
  std::u16string_view outputsAnyTimer;
};

inline constexpr WaveTexts kChineseWaveTexts{
    .noSettingTimer = u"{timer}无法在引脚上产生此频率!",
    .noSettingAnyTimer = u"没有定时器能在引脚上产生此频率!",
    .noPinTimer = u"{timer}在此器件上没有{signal}引脚!",
    .noPinAnyTimer = u"此器件没有定时器在此通道上有输出引脚!",
    .noWaveOnPin = u"没有定时器能在{pin}上产生此波形!能产生它的引脚:{pins}",
    .noWaveTimer = u"Kalvo尚不为此定时器生成引脚波形,只生成它的中断!",
    .noWavePart = u"Kalvo尚不为此器件的定时器生成引脚波形,只生成中断!",
    .toggleOnChannelA = u"方波只能从通道A(OCnA)输出,因为TOP在OCRnA中!",
    .headerPin = u"//引脚:",
    .headerBoardPin = u" (Arduino ",
    .headerToggle = u"//方波(CTC模式,比较匹配时翻转引脚),TOP:",
    .headerFastPwm = u"//快速PWM,TOP:",
    .headerPhasePwm = u"//相位修正PWM,TOP:",
    .headerTarget = u"//目标:",
    .headerFrequency = u"//实际频率:",
    .headerPpm = u"Hz  相对误差:",
    .headerDuty = u"//占空比:",
    .headerDutyHigh = u"% (高电平",
    .headerDutyOf = u"/",
    .headerDutyBits = u"个计数,分辨率",
    .headerDutyBitsEnd = u"位)",
    .headerPulse = u"//脉宽:{pulse}毫秒 (高电平{high}/{steps}个计数)",
    .headerPulseRange = u"//脉宽范围:{from}至{to},共{steps}步,每步{step}微秒",
    .headerCoreTimer0 = u"//注意:Arduino核心用定时器0实现millis()和delay()",
    .initComment = u"//Kalvo初始化:先设引脚、TOP和占空比,最后选时钟启动定时器",
    .steadyLowComment = u"  //占空比0:比较输出不接引脚,引脚保持低电平",
    .headerFrequencyMode = u"//方波(频率模式,每次与CMP0比较匹配时翻转WO0),TOP:",
    .headerSingleSlope = u"//快速PWM(单斜率),TOP:",
    .headerDualSlope = u"//相位修正PWM(双斜率),TOP:",
    .headerEightBitPwm = u"//8位PWM,TOP:",
    .headerEightBitSquare = u"//方波:TCB没有翻转模式,用占空比一半的8位PWM,TOP:",
    .headerSplitMode = u"//注意:下面的RESET命令也会结束megaTinyCore和DxCore让TCA处于的分割模式",
    .headerNormalToggle = u"//方波(普通模式,计到OCR4C后清零,与OCR4A比较匹配时翻转OC4A),TOP:",
    .headerPhaseFrequencyPwm = u"//相位与频率修正PWM(双斜率),TOP:",
    .noPhasePwmTimer = u"{timer}没有相位修正PWM模式!",
    .toggleOnWo0 = u"TCA的方波只能从WO0输出,因为频率模式的TOP在CMP0中!",
    .coreMillis = u"是Arduino核心的millis()计时器,在它上面产生波形会使millis()和delay()停止",
    .coreMillisClock = u"是Arduino核心millis()计时器的时钟,设置它会改变millis(),delay()和tone()",
    .headerClearOnOcr1cToggle =
        u"//方波(CTC1,计到OCR1C后清零,与OCR1A比较匹配时翻转OC1A),TOP:",
    .headerPllClock = u"//定时器时钟:PLL ",
    .headerPllSystemClock = u"Hz,系统时钟",
    .headerPllAccuracy =
        u"//注意:PLL是内部RC振荡器的8倍频,64MHz的精度就是该振荡器(OSCCAL)的精度",
    .noPllTimer = u"此器件上没有能以PLL为时钟的定时器(只有ATtiny25/45/85的定时器1能)!",
    .pinSharedByModulator = u"OC3B和OC4B经输出比较调制器共用PD2:两者都开启时输出二者的逻辑与或"
                            u"逻辑或,由PORTD2选择;这里置位PORTD2,ATmega324PB只用其一时需要这样做",
    .headerOutputDuty = u"//{signal}占空比:{duty}% ({register} = {compare},高电平{high}/{steps}"
                        u"个计数,分辨率{bits}位)",
    .outputsTopInChannel = u"{timer}无法用同一个TOP驱动这些通道:此模式下通道{channel}的比较寄存器"
                           u"{register}保存TOP!",
    .outputsApart = u"{timer}无法在此模式下同时驱动这些输出:它们各需自己的设置,或其中一个没有引脚!",
    .outputsAnyTimer = u"没有定时器能在此模式下同时驱动这些输出!",
};

inline constexpr WaveTexts kEnglishWaveTexts{
    .noSettingTimer = u"{timer} cannot produce this frequency on a pin!",
    .noSettingAnyTimer = u"No timer can produce this frequency on a pin!",
    .noPinTimer = u"{timer} has no {signal} pin on this part!",
    .noPinAnyTimer = u"No timer of this part has an output pin on this channel!",
    .noWaveOnPin = u"No timer makes this wave on {pin}! The pins it can go on: {pins}",
    .noWaveTimer = u"Kalvo does not write waves on this timer's pins yet, only its interrupt!",
    .noWavePart = u"Kalvo does not write waves on this part's pins yet, only interrupts!",
    .toggleOnChannelA =
        u"The square wave comes out on channel A (OCnA) only: TOP is in OCRnA!",
    .headerPin = u"//Pin: ",
    .headerBoardPin = u" (Arduino ",
    .headerToggle = u"//Square wave (CTC mode, the pin toggles on every match), TOP: ",
    .headerFastPwm = u"//Fast PWM, TOP: ",
    .headerPhasePwm = u"//Phase-correct PWM, TOP: ",
    .headerTarget = u"//Target: ",
    .headerFrequency = u"//Achieved frequency: ",
    .headerPpm = u" Hz  relative error: ",
    .headerDuty = u"//Duty: ",
    .headerDutyHigh = u"% (high for ",
    .headerDutyOf = u" of ",
    .headerDutyBits = u" ticks, ",
    .headerDutyBitsEnd = u"-bit resolution)",
    .headerPulse = u"//Pulse: {pulse} ms (high for {high} of {steps} ticks)",
    .headerPulseRange = u"//Pulse range: {from} to {to} in {steps} steps of {step} us",
    .headerCoreTimer0 = u"//Note: the Arduino core uses Timer0 for millis() and delay()",
    .initComment = u"//Kalvo setup: the pin, TOP and duty first, the clock select last",
    .steadyLowComment = u"  //Duty 0: the compare output stays off the pin, which is held low",
    .headerFrequencyMode =
        u"//Square wave (frequency mode, WO0 toggles on every CMP0 match), TOP: ",
    .headerSingleSlope = u"//Fast PWM (single slope), TOP: ",
    .headerDualSlope = u"//Phase-correct PWM (dual slope), TOP: ",
    .headerEightBitPwm = u"//8-bit PWM, TOP: ",
    .headerEightBitSquare =
        u"//Square wave as 8-bit PWM at half duty (TCB has no toggle mode), TOP: ",
    .headerSplitMode = u"//Note: the RESET command below also ends the split mode that "
                       u"megaTinyCore and DxCore leave every TCA in",
    .headerNormalToggle = u"//Square wave (normal mode, cleared after OCR4C, OC4A toggles on "
                          u"every OCR4A match), TOP: ",
    .headerPhaseFrequencyPwm = u"//Phase and frequency correct PWM (dual slope), TOP: ",
    .noPhasePwmTimer = u"{timer} has no phase-correct PWM mode!",
    .toggleOnWo0 = u"TCA's square wave comes out on WO0 only: frequency mode keeps TOP in CMP0!",
    .coreMillis = u" counts millis() in the Arduino core: a wave on it stops millis() and delay()",
    .coreMillisClock = u" clocks the Arduino core's millis() timer: setting it up changes "
                       u"millis(), delay() and tone()",
    .headerClearOnOcr1cToggle = u"//Square wave (CTC1, cleared after OCR1C, OC1A toggles on "
                                u"every OCR1A match), TOP: ",
    .headerPllClock = u"//Timer clock: PLL ",
    .headerPllSystemClock = u"Hz, system clock ",
    .headerPllAccuracy = u"//Note: the PLL is 8 x the internal RC oscillator: its 64 MHz is "
                         u"as exact as that oscillator (OSCCAL)",
    .noPllTimer = u"No timer asked for counts the PLL's clock on this part (only Timer1 of the "
                  u"ATtiny25/45/85 does)!",
    .pinSharedByModulator = u"OC3B and OC4B share PD2 through the output compare modulator: "
                            u"both on give their AND or OR, as PORTD2 selects; PORTD2 is set, "
                            u"as the ATmega324PB needs for one alone",
    .headerOutputDuty = u"//Duty on {signal}: {duty}% ({register} = {compare}, high for {high} of "
                        u"{steps} ticks, {bits}-bit resolution)",
    .outputsTopInChannel = u"{timer} cannot drive these channels from one TOP: in this mode the "
                           u"compare register of channel {channel}, {register}, holds TOP!",
    .outputsApart = u"{timer} cannot drive these outputs together in this mode: they need "
                    u"settings of their own, or one has no pin!",
    .outputsAnyTimer = u"No timer can drive these outputs together in this mode!",
};

[[nodiscard]] constexpr const WaveTexts& WaveTextsFor(Language language) noexcept {
  return language == Language::kEnglish ? kEnglishWaveTexts : kChineseWaveTexts;
}

}  // namespace kalvo
