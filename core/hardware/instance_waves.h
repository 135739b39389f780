#pragma once
// The waves of TCA and TCB, as the statements KalvoInit() writes: TCA's
// frequency mode and single- and dual-slope PWM, TCB's 8-bit PWM. Names are
// avr-libc's (avr/io*.h of the megaAVR 0, tinyAVR 0/1/2 and AVR Dx/Ex
// parts), reached through the instance: TCA0.SINGLE.CTRLB. Then those of
// Timer4 of the ATmega32U4 (avr/iom32u4.h, no instance): its square wave
// on OC4A, and its fast and its phase and frequency correct PWM on OC4A,
// OC4B and OC4D. Last Timer1 of the ATtiny25/45/85 (avr/iotnx5.h): its
// square wave on OC1A and its PWM on OC1A and OC1B, from the system clock
// or the PLL.

#include "core/hardware/instance_setup.h"
#include "core/hardware/wave_setting.h"

namespace kalvo {

namespace instance_waves {

// --- TCA, single (16-bit) mode: stopped and reset as for its interrupt
// (instance_setup::kTcaStop). ---
// The tinyAVR 2 and AVR Dx/Ex ignore a command given in split mode unless
// both halves are named (CMDEN), the bits that in single mode set DIR and
// LUPD; those are cleared after, as the reset may not undo them.
inline constexpr SetupStatement kTcaStopCmden[] = {
    {.reg = u".SINGLE.CTRLA", .value = SetupValue::kText, .text = u"0"},
    {.reg = u".SPLIT.CTRLESET", .value = SetupValue::kText,
     .text = u"TCA_SPLIT_CMD_RESET_gc|TCA_SPLIT_CMDEN_BOTH_gc"},
    {.reg = u".SINGLE.CTRLECLR", .value = SetupValue::kText,
     .text = u"TCA_SINGLE_DIR_bm|TCA_SINGLE_LUPD_bm"},
};

// Then the pin, the mode with the channel's output enabled, TOP and the
// duty written straight (the buffers matter only while running), and the
// clock with ENABLE last.
inline constexpr SetupStatement kTcaFrequencyStart[] = {
    {.reg = {}, .value = SetupValue::kPinRoute, .text = {}},
    {.reg = {}, .value = SetupValue::kPinOutput, .text = {}},
    {.reg = u".SINGLE.CTRLB", .value = SetupValue::kText,
     .text = u"TCA_SINGLE_WGMODE_FRQ_gc|TCA_SINGLE_CMP0EN_bm"},
    {.reg = u".SINGLE.CMP0", .value = SetupValue::kTop, .text = {}},
    {.reg = u".SINGLE.CTRLA", .value = SetupValue::kClockEnabled, .text = u"|TCA_SINGLE_ENABLE_bm"},
};
inline constexpr SetupStatement kTcaSingleSlopeStart[] = {
    {.reg = {}, .value = SetupValue::kPinRoute, .text = {}},
    {.reg = {}, .value = SetupValue::kPinOutput, .text = {}},
    {.reg = u".SINGLE.CTRLB", .value = SetupValue::kText,
     .text = u"TCA_SINGLE_WGMODE_SINGLESLOPE_gc|TCA_SINGLE_CMP#EN_bm"},
    {.reg = u".SINGLE.PER", .value = SetupValue::kTop, .text = {}},
    {.reg = u".SINGLE.CMP#", .value = SetupValue::kDuty, .text = {}},
    {.reg = u".SINGLE.CTRLA", .value = SetupValue::kClockEnabled, .text = u"|TCA_SINGLE_ENABLE_bm"},
};
// The three dual-slope modes make one waveform and differ only in when the
// overflow flag is set; at BOTTOM is the period's start.
inline constexpr SetupStatement kTcaDualSlopeStart[] = {
    {.reg = {}, .value = SetupValue::kPinRoute, .text = {}},
    {.reg = {}, .value = SetupValue::kPinOutput, .text = {}},
    {.reg = u".SINGLE.CTRLB", .value = SetupValue::kText,
     .text = u"TCA_SINGLE_WGMODE_DSBOTTOM_gc|TCA_SINGLE_CMP#EN_bm"},
    {.reg = u".SINGLE.PER", .value = SetupValue::kTop, .text = {}},
    {.reg = u".SINGLE.CMP#", .value = SetupValue::kDuty, .text = {}},
    {.reg = u".SINGLE.CTRLA", .value = SetupValue::kClockEnabled, .text = u"|TCA_SINGLE_ENABLE_bm"},
};

// Frequency mode: WO0 toggles at each match with CMP0, which holds TOP:
// CLK_PER / (2 x N x (CMP0 + 1)). Single slope: set at BOTTOM, cleared at
// the match, CMPn of PER + 1 steps (0 is 0 %, PER + 1 is 100 %, so PER
// stops at 0xFFFE). Dual slope: CMPn of PER steps each way, 0 and PER the
// ends. The datasheets give PER 3 as the least for PWM (2 bits).
constexpr StatementWave TcaFrequency(std::span<const SetupStatement> stop) {
  return {.header = WaveHeader::kFrequencyMode, .topRegister = u"CMP0", .dutyRegister = {},
          .minTop = 0, .maxTop = 0xFFFF, .halfDuty = false, .stop = stop,
          .start = kTcaFrequencyStart, .endsSplitMode = true, .highThroughMatch = false};
}
constexpr StatementWave TcaSingleSlope(std::span<const SetupStatement> stop) {
  return {.header = WaveHeader::kSingleSlope, .topRegister = u"PER", .dutyRegister = u"CMP#",
          .minTop = 3, .maxTop = 0xFFFE, .halfDuty = false, .stop = stop,
          .start = kTcaSingleSlopeStart, .endsSplitMode = true, .highThroughMatch = false};
}
constexpr StatementWave TcaDualSlope(std::span<const SetupStatement> stop) {
  return {.header = WaveHeader::kDualSlope, .topRegister = u"PER", .dutyRegister = u"CMP#",
          .minTop = 3, .maxTop = 0xFFFF, .halfDuty = false, .stop = stop,
          .start = kTcaDualSlopeStart, .endsSplitMode = true, .highThroughMatch = false};
}
inline constexpr StatementWave kTcaFrequency = TcaFrequency(instance_setup::kTcaStop);
inline constexpr StatementWave kTcaSingleSlope = TcaSingleSlope(instance_setup::kTcaStop);
inline constexpr StatementWave kTcaDualSlope = TcaDualSlope(instance_setup::kTcaStop);
inline constexpr StatementWave kTcaFrequencyCmden = TcaFrequency(kTcaStopCmden);
inline constexpr StatementWave kTcaSingleSlopeCmden = TcaSingleSlope(kTcaStopCmden);
inline constexpr StatementWave kTcaDualSlopeCmden = TcaDualSlope(kTcaStopCmden);

// --- TCB, 8-bit PWM: the counter runs 0 .. CCMPL, the output set at
// BOTTOM and cleared when the count reaches CCMPH, so CCMPH of CCMPL + 1
// steps: 0 is 0 %, CCMPL + 1 is 100 % (CCMPL stops at 0xFE for that). The
// count and the compare value are written while stopped, as the datasheet
// asks. ---
inline constexpr SetupStatement kTcbPwmStart[] = {
    {.reg = {}, .value = SetupValue::kPinRoute, .text = {}},
    {.reg = {}, .value = SetupValue::kPinOutput, .text = {}},
    {.reg = u".CTRLB", .value = SetupValue::kText, .text = u"TCB_CNTMODE_PWM8_gc|TCB_CCMPEN_bm"},
    {.reg = u".EVCTRL", .value = SetupValue::kText, .text = u"0"},
    {.reg = u".CNT", .value = SetupValue::kText, .text = u"0"},
    {.reg = u".CCMP", .value = SetupValue::kDutyHighTopLow, .text = {}},
    {.reg = u".CTRLA", .value = SetupValue::kClockEnabled, .text = u"|TCB_ENABLE_bm"},
};
inline constexpr StatementWave kTcbPwm{
    .header = WaveHeader::kEightBitPwm, .topRegister = u"CCMPL", .dutyRegister = u"CCMPH",
    .minTop = 3, .maxTop = 0xFE, .halfDuty = false, .stop = instance_setup::kTcbStop,
    .start = kTcbPwmStart,
    .endsSplitMode = false, .highThroughMatch = false};
// TCB has no toggle mode: its square wave is its PWM at half duty, exact
// when CCMPL + 1 is even; CCMPL 1 is the fastest, CLK / 2.
inline constexpr StatementWave kTcbSquare{
    .header = WaveHeader::kEightBitSquare, .topRegister = u"CCMPL", .dutyRegister = u"CCMPH",
    .minTop = 1, .maxTop = 0xFE, .halfDuty = true, .stop = instance_setup::kTcbStop,
    .start = kTcbPwmStart,
    .endsSplitMode = false, .highThroughMatch = false};

// --- Timer4 of the ATmega32U4, the 10-bit high-speed timer: stopped and
// in normal mode as for its interrupt (instance_setup::kTimer4Stop). ---
// The square wave: normal mode counts 0 .. OCR4C and clears, and COM4A1:0
// = 01 toggles OC4A at each match with OCR4A, here TOP itself, once a
// counter cycle: CLOCK / (2 x N x (OCR4C + 1)). On OC4A alone, as every
// classic timer's square wave is (--channel A).
inline constexpr SetupStatement kTimer4ToggleStart[] = {
    {.reg = {}, .value = SetupValue::kPinDirection, .text = {}},
    {.reg = u"TC4H", .value = SetupValue::kTopHighByte, .text = {}},
    {.reg = u"OCR4C", .value = SetupValue::kTopLowByte, .text = {}},
    {.reg = u"TC4H", .value = SetupValue::kTopHighByte, .text = {}},
    {.reg = u"OCR4A", .value = SetupValue::kTopLowByte, .text = {}},
    {.reg = u"TCCR4A", .value = SetupValue::kText, .text = u"_BV(COM4A0)"},
    {.reg = u"TCCR4B", .value = SetupValue::kClockSelectBits, .text = {}},
};
// Fast PWM (PWM4x = 1, WGM41:40 = 00, left 0 above): the counter runs 0 ..
// OCR4C, and COM4x1:0 = 10 sets OC4x at BOTTOM and clears it at the match
// with OCR4x: CLOCK / (N x (OCR4C + 1)), high for OCR4x + 1 steps. PWM4A,
// PWM4B and their COM bits are in TCCR4A, PWM4D and COM4D1:0 in TCCR4C.
inline constexpr SetupStatement kTimer4FastPwmTccr4aStart[] = {
    {.reg = {}, .value = SetupValue::kPinDirection, .text = {}},
    {.reg = {}, .value = SetupValue::kPinHeldLow, .text = {}},
    {.reg = u"TC4H", .value = SetupValue::kTopHighByte, .text = {}},
    {.reg = u"OCR4C", .value = SetupValue::kTopLowByte, .text = {}},
    {.reg = u"TC4H", .value = SetupValue::kDutyHighByte, .text = {}},
    {.reg = u"OCR4#", .value = SetupValue::kDutyLowByte, .text = {}},
    {.reg = u"TCCR4A", .value = SetupValue::kCompareOutput, .text = u"_BV(PWM4#)"},
    {.reg = u"TCCR4B", .value = SetupValue::kClockSelectBits, .text = {}},
};
inline constexpr SetupStatement kTimer4FastPwmTccr4cStart[] = {
    {.reg = {}, .value = SetupValue::kPinDirection, .text = {}},
    {.reg = {}, .value = SetupValue::kPinHeldLow, .text = {}},
    {.reg = u"TC4H", .value = SetupValue::kTopHighByte, .text = {}},
    {.reg = u"OCR4C", .value = SetupValue::kTopLowByte, .text = {}},
    {.reg = u"TC4H", .value = SetupValue::kDutyHighByte, .text = {}},
    {.reg = u"OCR4#", .value = SetupValue::kDutyLowByte, .text = {}},
    {.reg = u"TCCR4C", .value = SetupValue::kCompareOutput, .text = u"_BV(PWM4#)"},
    {.reg = u"TCCR4B", .value = SetupValue::kClockSelectBits, .text = {}},
};
// OCR4C below 3 reads as 3, and 1023 is the 10-bit top; OCR4x = OCR4C is
// the steady high of 100 %.
constexpr StatementWave Timer4FastPwm(std::span<const SetupStatement> start) {
  return {.header = WaveHeader::kFastPwm, .topRegister = u"OCR4C", .dutyRegister = u"OCR4#",
          .minTop = 3, .maxTop = 0x3FF, .halfDuty = false, .stop = instance_setup::kTimer4Stop,
          .start = start,
          .endsSplitMode = false, .highThroughMatch = true};
}
inline constexpr StatementWave kTimer4Toggle{
    .header = WaveHeader::kNormalToggle, .topRegister = u"OCR4C", .dutyRegister = {},
    .minTop = 3, .maxTop = 0x3FF, .halfDuty = false, .stop = instance_setup::kTimer4Stop,
    .start = kTimer4ToggleStart, .endsSplitMode = false, .highThroughMatch = false};
inline constexpr StatementWave kTimer4FastPwmTccr4a = Timer4FastPwm(kTimer4FastPwmTccr4aStart);
inline constexpr StatementWave kTimer4FastPwmTccr4c = Timer4FastPwm(kTimer4FastPwmTccr4cStart);

// Phase and frequency correct PWM (PWM4x = 1, WGM41:40 = 01): the counter
// runs up from BOTTOM to OCR4C, turns and runs back down, so a period is
// 2 x OCR4C steps: CLOCK / (2 x N x OCR4C). COM4x1:0 = 10 clears OC4x at
// the match with OCR4x counting up and sets it at the match counting down,
// high for OCR4x of OCR4C steps, centred on BOTTOM (where TOV4 is set).
// OCR4x = 0 is the hardware's steady low and OCR4x = OCR4C its steady
// high, so the compare output stays on the pin at every duty. WGM40 is in
// TCCR4D, written before the mode bits and the clock.
inline constexpr SetupStatement kTimer4DualSlopeTccr4aStart[] = {
    {.reg = {}, .value = SetupValue::kPinDirection, .text = {}},
    {.reg = u"TC4H", .value = SetupValue::kTopHighByte, .text = {}},
    {.reg = u"OCR4C", .value = SetupValue::kTopLowByte, .text = {}},
    {.reg = u"TC4H", .value = SetupValue::kDutyHighByte, .text = {}},
    {.reg = u"OCR4#", .value = SetupValue::kDutyLowByte, .text = {}},
    {.reg = u"TCCR4D", .value = SetupValue::kText, .text = u"_BV(WGM40)"},
    {.reg = u"TCCR4A", .value = SetupValue::kCompareOutput, .text = u"_BV(PWM4#)"},
    {.reg = u"TCCR4B", .value = SetupValue::kClockSelectBits, .text = {}},
};
inline constexpr SetupStatement kTimer4DualSlopeTccr4cStart[] = {
    {.reg = {}, .value = SetupValue::kPinDirection, .text = {}},
    {.reg = u"TC4H", .value = SetupValue::kTopHighByte, .text = {}},
    {.reg = u"OCR4C", .value = SetupValue::kTopLowByte, .text = {}},
    {.reg = u"TC4H", .value = SetupValue::kDutyHighByte, .text = {}},
    {.reg = u"OCR4#", .value = SetupValue::kDutyLowByte, .text = {}},
    {.reg = u"TCCR4D", .value = SetupValue::kText, .text = u"_BV(WGM40)"},
    {.reg = u"TCCR4C", .value = SetupValue::kCompareOutput, .text = u"_BV(PWM4#)"},
    {.reg = u"TCCR4B", .value = SetupValue::kClockSelectBits, .text = {}},
};
// The same TOP range as fast PWM: OCR4C below 3 reads as 3, 1023 is the
// 10-bit top, and OCR4x = OCR4C, the steady high, fits it.
constexpr StatementWave Timer4DualSlope(std::span<const SetupStatement> start) {
  return {.header = WaveHeader::kPhaseFrequencyPwm, .topRegister = u"OCR4C",
          .dutyRegister = u"OCR4#", .minTop = 3, .maxTop = 0x3FF, .halfDuty = false,
          .stop = instance_setup::kTimer4Stop, .start = start,
          .endsSplitMode = false, .highThroughMatch = false};
}
inline constexpr StatementWave kTimer4DualSlopeTccr4a = Timer4DualSlope(kTimer4DualSlopeTccr4aStart);
inline constexpr StatementWave kTimer4DualSlopeTccr4c = Timer4DualSlope(kTimer4DualSlopeTccr4cStart);

// --- Timer1 of the ATtiny25/45/85, 8 bits, TOP in OCR1C, the counter
// cleared after it: stopped, OC1B's PWM and pin off, and the count 0. From
// the system clock the asynchronous mode is left (PCKE cleared), so the
// prescaler takes CK; from the PLL the datasheet's order: the PLL on and
// 100 us for it to settle, PLOCK polled, then PCKE, which hands the
// prescaler PCK, 8 x the internal RC oscillator: 64 MHz, with LSM (the
// 32 MHz low-speed mode) cleared by the same write. ---
inline constexpr SetupStatement kTimer1Tiny85Stop[] = {
    {.reg = u"TCCR1", .value = SetupValue::kText, .text = u"0"},
    {.reg = u"GTCCR", .value = SetupValue::kClearBits,
     .text = u"_BV(PWM1B)|_BV(COM1B1)|_BV(COM1B0)"},
    {.reg = u"PLLCSR", .value = SetupValue::kClearBits, .text = u"_BV(PCKE)"},
    {.reg = u"TCNT1", .value = SetupValue::kText, .text = u"0"},
};
inline constexpr SetupStatement kTimer1Tiny85PllStop[] = {
    {.reg = u"TCCR1", .value = SetupValue::kText, .text = u"0"},
    {.reg = u"GTCCR", .value = SetupValue::kClearBits,
     .text = u"_BV(PWM1B)|_BV(COM1B1)|_BV(COM1B0)"},
    {.reg = u"PLLCSR", .value = SetupValue::kText, .text = u"_BV(PLLE)"},
    {.reg = {}, .value = SetupValue::kPllSettleDelay, .text = {}},
    {.reg = {}, .value = SetupValue::kStatement, .text = u"while(!(PLLCSR&_BV(PLOCK)))"},
    {.reg = u"PLLCSR", .value = SetupValue::kSetBits, .text = u"_BV(PCKE)"},
    {.reg = u"TCNT1", .value = SetupValue::kText, .text = u"0"},
};
// The square wave: CTC1 clears the counter after it reaches OCR1C, and
// COM1A1:0 = 01 toggles OC1A at each match with OCR1A, here TOP itself,
// once a counter cycle: CLOCK / (2 x N x (OCR1C + 1)). The datasheet says
// the clear comes "in the CPU clock cycle after" the match, the words it
// also uses for the PWM mode, whose period its table of PLL frequencies
// gives as OCR1C + 1 steps of the prescaled clock; so both count the same.
inline constexpr SetupStatement kTimer1Tiny85ToggleStart[] = {
    {.reg = {}, .value = SetupValue::kPinDirection, .text = {}},
    {.reg = u"OCR1C", .value = SetupValue::kTop, .text = {}},
    {.reg = u"OCR1A", .value = SetupValue::kTop, .text = {}},
    {.reg = u"TCCR1", .value = SetupValue::kTextThenClock, .text = u"_BV(CTC1)|_BV(COM1A0)"},
};
// PWM (PWM1A or PWM1B): the counter runs 0 .. OCR1C, and COM1x1:0 = 10
// sets OC1x when the count is 0 and clears it at the match with OCR1x:
// CLOCK / (N x (OCR1C + 1)), high for OCR1x + 1 steps, so OCR1x = OCR1C is
// the steady high of 100 %. OCR1x = 0 is the hardware's steady low, not
// one step: a duty of one step is made as two, or none (noSingleStepHigh),
// and 0 % leaves the compare output off the pin, held low, as every fast
// PWM here does. OCR1x is written before the PWM bit, while it is not yet
// buffered.
inline constexpr SetupStatement kTimer1Tiny85PwmAStart[] = {
    {.reg = {}, .value = SetupValue::kPinDirection, .text = {}},
    {.reg = {}, .value = SetupValue::kPinHeldLow, .text = {}},
    {.reg = u"OCR1C", .value = SetupValue::kTop, .text = {}},
    {.reg = u"OCR1A", .value = SetupValue::kDuty, .text = {}},
    {.reg = u"TCCR1", .value = SetupValue::kCompareOutputThenClock, .text = u"_BV(PWM1A)"},
};
inline constexpr SetupStatement kTimer1Tiny85PwmBStart[] = {
    {.reg = {}, .value = SetupValue::kPinDirection, .text = {}},
    {.reg = {}, .value = SetupValue::kPinHeldLow, .text = {}},
    {.reg = u"OCR1C", .value = SetupValue::kTop, .text = {}},
    {.reg = u"OCR1B", .value = SetupValue::kDuty, .text = {}},
    {.reg = u"GTCCR", .value = SetupValue::kSetCompareOutput, .text = u"_BV(PWM1B)"},
    {.reg = u"TCCR1", .value = SetupValue::kClockSelectBits, .text = {}},
};
// A match needs the count to reach OCR1A, so the square wave's TOP starts
// at 1; PWM keeps the 2-bit least of the other timers.
constexpr StatementWave Timer1Tiny85Toggle(std::span<const SetupStatement> stop) {
  return {.header = WaveHeader::kClearOnOcr1cToggle, .topRegister = u"OCR1C",
          .dutyRegister = {}, .minTop = 1, .maxTop = 0xFF, .halfDuty = false, .stop = stop,
          .start = kTimer1Tiny85ToggleStart, .endsSplitMode = false, .highThroughMatch = false};
}
constexpr StatementWave Timer1Tiny85Pwm(std::span<const SetupStatement> stop,
                                        std::span<const SetupStatement> start) {
  return {.header = WaveHeader::kFastPwm, .topRegister = u"OCR1C", .dutyRegister = u"OCR1#",
          .minTop = 3, .maxTop = 0xFF, .halfDuty = false, .stop = stop, .start = start,
          .endsSplitMode = false, .highThroughMatch = true, .noSingleStepHigh = true};
}
inline constexpr StatementWave kTimer1Tiny85Toggle = Timer1Tiny85Toggle(kTimer1Tiny85Stop);
inline constexpr StatementWave kTimer1Tiny85PwmA =
    Timer1Tiny85Pwm(kTimer1Tiny85Stop, kTimer1Tiny85PwmAStart);
inline constexpr StatementWave kTimer1Tiny85PwmB =
    Timer1Tiny85Pwm(kTimer1Tiny85Stop, kTimer1Tiny85PwmBStart);
inline constexpr StatementWave kTimer1Tiny85PllToggle = Timer1Tiny85Toggle(kTimer1Tiny85PllStop);
inline constexpr StatementWave kTimer1Tiny85PllPwmA =
    Timer1Tiny85Pwm(kTimer1Tiny85PllStop, kTimer1Tiny85PwmAStart);
inline constexpr StatementWave kTimer1Tiny85PllPwmB =
    Timer1Tiny85Pwm(kTimer1Tiny85PllStop, kTimer1Tiny85PwmBStart);

}  // namespace instance_waves

namespace wave_settings {

constexpr WaveSetting StatementSetting(WaveMode mode, char16_t channel,
                                       const StatementWave& statements) {
  return {.mode = mode, .channel = channel, .topPlace = TopPlace::kCompareA, .minTop = 0,
          .wgmA = {}, .wgmB = {}, .statements = &statements};
}

// TCA: the square wave on WO0 only, where CMP0 is TOP; PWM on WO0 to WO2,
// the channels named by their digit.
inline constexpr WaveSetting kTca[] = {
    StatementSetting(WaveMode::kToggle, u'0', instance_waves::kTcaFrequency),
    StatementSetting(WaveMode::kFastPwm, u'0', instance_waves::kTcaSingleSlope),
    StatementSetting(WaveMode::kFastPwm, u'1', instance_waves::kTcaSingleSlope),
    StatementSetting(WaveMode::kFastPwm, u'2', instance_waves::kTcaSingleSlope),
    StatementSetting(WaveMode::kPhasePwm, u'0', instance_waves::kTcaDualSlope),
    StatementSetting(WaveMode::kPhasePwm, u'1', instance_waves::kTcaDualSlope),
    StatementSetting(WaveMode::kPhasePwm, u'2', instance_waves::kTcaDualSlope),
};
inline constexpr WaveSetting kTcaCmden[] = {
    StatementSetting(WaveMode::kToggle, u'0', instance_waves::kTcaFrequencyCmden),
    StatementSetting(WaveMode::kFastPwm, u'0', instance_waves::kTcaSingleSlopeCmden),
    StatementSetting(WaveMode::kFastPwm, u'1', instance_waves::kTcaSingleSlopeCmden),
    StatementSetting(WaveMode::kFastPwm, u'2', instance_waves::kTcaSingleSlopeCmden),
    StatementSetting(WaveMode::kPhasePwm, u'0', instance_waves::kTcaDualSlopeCmden),
    StatementSetting(WaveMode::kPhasePwm, u'1', instance_waves::kTcaDualSlopeCmden),
    StatementSetting(WaveMode::kPhasePwm, u'2', instance_waves::kTcaDualSlopeCmden),
};
// TCB: its one output; no phase-correct PWM.
inline constexpr WaveSetting kTcb[] = {
    StatementSetting(WaveMode::kToggle, 0, instance_waves::kTcbSquare),
    StatementSetting(WaveMode::kFastPwm, 0, instance_waves::kTcbPwm),
};

// Timer4 of the ATmega32U4: the square wave on OC4A; fast PWM and phase
// and frequency correct PWM (--pwm phase) on OC4A, OC4B and OC4D. Its
// dual slope counts 2 x OCR4C steps a period, as the classic timers'
// phase-correct modes and TCA's dual slope do.
inline constexpr WaveSetting kTimer4HighSpeed[] = {
    StatementSetting(WaveMode::kToggle, u'A', instance_waves::kTimer4Toggle),
    StatementSetting(WaveMode::kFastPwm, u'A', instance_waves::kTimer4FastPwmTccr4a),
    StatementSetting(WaveMode::kFastPwm, u'B', instance_waves::kTimer4FastPwmTccr4a),
    StatementSetting(WaveMode::kFastPwm, u'D', instance_waves::kTimer4FastPwmTccr4c),
    StatementSetting(WaveMode::kPhasePwm, u'A', instance_waves::kTimer4DualSlopeTccr4a),
    StatementSetting(WaveMode::kPhasePwm, u'B', instance_waves::kTimer4DualSlopeTccr4a),
    StatementSetting(WaveMode::kPhasePwm, u'D', instance_waves::kTimer4DualSlopeTccr4c),
};

// Timer1 of the ATtiny25/45/85: the square wave on OC1A, PWM on OC1A and
// OC1B (single slope only: --pwm phase has no mode here); from the system
// clock, or from the PLL (--pll).
inline constexpr WaveSetting kTimer1Tiny85[] = {
    StatementSetting(WaveMode::kToggle, u'A', instance_waves::kTimer1Tiny85Toggle),
    StatementSetting(WaveMode::kFastPwm, u'A', instance_waves::kTimer1Tiny85PwmA),
    StatementSetting(WaveMode::kFastPwm, u'B', instance_waves::kTimer1Tiny85PwmB),
};
inline constexpr WaveSetting kTimer1Tiny85Pll[] = {
    StatementSetting(WaveMode::kToggle, u'A', instance_waves::kTimer1Tiny85PllToggle),
    StatementSetting(WaveMode::kFastPwm, u'A', instance_waves::kTimer1Tiny85PllPwmA),
    StatementSetting(WaveMode::kFastPwm, u'B', instance_waves::kTimer1Tiny85PllPwmB),
};

}  // namespace wave_settings

}  // namespace kalvo
