#pragma once
// The waves of the timers whose set-up is written out rather than built
// from a classic layout (classic_setup.h): TCA's frequency mode and single-
// and dual-slope PWM, TCB's 8-bit PWM (avr/io*.h of the megaAVR 0,
// tinyAVR 0/1/2 and AVR Dx/Ex parts, reached through the instance:
// TCA0.SINGLE.CTRLB); Timer4 of the ATmega32U4 (avr/iom32u4.h, no
// instance): its square wave on OC4A, and its fast and its phase and
// frequency correct PWM on OC4A, OC4B and OC4D; Timer1 of the
// ATtiny25/45/85 (avr/iotnx5.h): its square wave on OC1A and its PWM on
// OC1A and OC1B, from the system clock or the PLL (timer_clock.h).

#include "core/hardware/interrupt_setup.h"
#include "core/hardware/wave_setting.h"

namespace kalvo {

namespace instance_waves {

using namespace steps;

// A wave of `mode`; a period counts as wave_setting.h says.
constexpr WaveSetting Wave(WaveMode mode, char16_t channel, WaveHeader header, DutyRule duty,
                           std::u16string_view top, std::u16string_view dutyRegister,
                           std::uint32_t minTop, std::uint32_t maxTop,
                           std::span<const SetupStep> stop, std::span<const SetupStep> start) {
  return {.mode = mode, .channel = channel, .header = header, .topRegister = top,
          .dutyRegister = dutyRegister, .minTop = minTop, .maxTop = maxTop,
          .factor = static_cast<std::uint8_t>(mode == WaveMode::kFastPwm ? 1 : 2),
          .stepsOverTop = static_cast<std::uint8_t>(mode == WaveMode::kPhasePwm ? 0 : 1),
          .duty = duty, .endsSplitMode = false, .stop = stop, .start = start};
}

// --- TCA, single (16-bit) mode: stopped and reset as for its interrupt
// (interrupt_setups::kTcaStop*), which also ends split mode. Then the pin,
// the mode with the channel's output enabled, TOP and the duty written
// straight (the buffers matter only while running), and the clock with
// ENABLE last. ---
inline constexpr SetupStep kTcaFrequencyStart[] = {
    PinRoute(), PinOutput(),
    Write(u".SINGLE.CTRLB"), Text(u"TCA_SINGLE_WGMODE_FRQ_gc|TCA_SINGLE_CMP0EN_bm"),
    Write(u".SINGLE.CMP0"), Top(),
    Write(u".SINGLE.CTRLA"), DivisorSelect(), Text(u"TCA_SINGLE_ENABLE_bm"),
};
// PWM in the waveform mode `Mode`, on the channel's WOn.
template <const std::u16string_view& Mode>
struct TcaPwmStart {
  static constexpr SetupStep kSteps[] = {
      PinRoute(), PinOutput(),
      Write(u".SINGLE.CTRLB"), Text(Mode), Text(u"TCA_SINGLE_CMP#EN_bm"),
      Write(u".SINGLE.PER"), Top(),
      Write(u".SINGLE.CMP#"), DutyCompare(),
      Write(u".SINGLE.CTRLA"), DivisorSelect(), Text(u"TCA_SINGLE_ENABLE_bm"),
  };
};
inline constexpr std::u16string_view kTcaSingleSlopeMode = u"TCA_SINGLE_WGMODE_SINGLESLOPE_gc";
// The three dual-slope modes make one waveform and differ only in when the
// overflow flag is set; at BOTTOM is the period's start.
inline constexpr std::u16string_view kTcaDualSlopeMode = u"TCA_SINGLE_WGMODE_DSBOTTOM_gc";
inline constexpr std::span<const SetupStep> kTcaSingleSlopeStart =
    TcaPwmStart<kTcaSingleSlopeMode>::kSteps;
inline constexpr std::span<const SetupStep> kTcaDualSlopeStart =
    TcaPwmStart<kTcaDualSlopeMode>::kSteps;

// Frequency mode: WO0 toggles at each match with CMP0, which holds TOP:
// CLK_PER / (2 x N x (CMP0 + 1)); on WO0 only. Single slope: set at
// BOTTOM, cleared at the match, CMPn of PER + 1 steps (0 is 0 %, PER + 1 is
// 100 %, so PER stops at 0xFFFE). Dual slope: CMPn of PER steps each way,
// 0 and PER the ends. The datasheets give PER 3 as the least for PWM (2
// bits). PWM on WO0 to WO2, the channels named by their digit.
template <const std::span<const SetupStep>& Stop>
struct Tca {
  static constexpr WaveSetting SingleSlope(char16_t channel) {
    return Wave(WaveMode::kFastPwm, channel, WaveHeader::kSingleSlope, DutyRule::kHighSteps,
                u"PER", u"CMP#", 3, 0xFFFE, Stop, kTcaSingleSlopeStart);
  }
  static constexpr WaveSetting DualSlope(char16_t channel) {
    return Wave(WaveMode::kPhasePwm, channel, WaveHeader::kDualSlope, DutyRule::kHighSteps,
                u"PER", u"CMP#", 3, 0xFFFF, Stop, kTcaDualSlopeStart);
  }
  static constexpr WaveSetting EndingSplitMode(WaveSetting setting) {
    setting.endsSplitMode = true;
    return setting;
  }
  static constexpr WaveSetting kWaves[] = {
      EndingSplitMode(Wave(WaveMode::kToggle, u'0', WaveHeader::kFrequencyMode, DutyRule::kNone,
                           u"CMP0", {}, 0, 0xFFFF, Stop, kTcaFrequencyStart)),
      EndingSplitMode(SingleSlope(u'0')),
      EndingSplitMode(SingleSlope(u'1')),
      EndingSplitMode(SingleSlope(u'2')),
      EndingSplitMode(DualSlope(u'0')),
      EndingSplitMode(DualSlope(u'1')),
      EndingSplitMode(DualSlope(u'2')),
  };
};
inline constexpr std::span<const SetupStep> kTcaStopCmden = interrupt_setups::kTcaStopCmden;
inline constexpr std::span<const SetupStep> kTcaStopLowBits = interrupt_setups::kTcaStopLowBits;

// --- TCB, 8-bit PWM on its one output: the counter runs 0 .. CCMPL, the
// output set at BOTTOM and cleared when the count reaches CCMPH, so CCMPH
// of CCMPL + 1 steps: 0 is 0 %, CCMPL + 1 is 100 % (CCMPL stops at 0xFE for
// that). The count and the compare value are written while stopped, as the
// datasheet asks; CCMP as one 16-bit value (ValueFormat::kInHighByte). No
// phase-correct PWM. ---
inline constexpr SetupStep kTcbPwmStart[] = {
    PinRoute(), PinOutput(),
    Write(u".CTRLB"), Text(u"TCB_CNTMODE_PWM8_gc|TCB_CCMPEN_bm"),
    Write(u".EVCTRL"), Text(u"0"),
    Write(u".CNT"), Text(u"0"),
    Write(u".CCMP"), DutyCompare(ValueFormat::kInHighByte), Top(),
    Write(u".CTRLA"), DivisorSelect(), Text(u"TCB_ENABLE_bm"),
};
// TCB has no toggle mode: its square wave is its PWM at half duty, one
// pass a period, exact when CCMPL + 1 is even; CCMPL 1 is the fastest,
// CLK / 2.
constexpr WaveSetting TcbSquare() {
  WaveSetting setting = Wave(WaveMode::kToggle, 0, WaveHeader::kEightBitSquare,
                             DutyRule::kHighSteps, u"CCMPL", u"CCMPH", 1, 0xFE,
                             interrupt_setups::kTcbStop, kTcbPwmStart);
  setting.factor = 1;
  return setting;
}
inline constexpr WaveSetting kTcb[] = {
    TcbSquare(),
    Wave(WaveMode::kFastPwm, 0, WaveHeader::kEightBitPwm, DutyRule::kHighSteps, u"CCMPL",
         u"CCMPH", 3, 0xFE, interrupt_setups::kTcbStop, kTcbPwmStart),
};

// --- Timer4 of the ATmega32U4, the 10-bit high-speed timer: stopped and
// in normal mode as for its interrupt (interrupt_setups::kTimer4Stop). ---
// The square wave: normal mode counts 0 .. OCR4C and clears, and COM4A1:0
// = 01 toggles OC4A at each match with OCR4A, here TOP itself, once a
// counter cycle: CLOCK / (2 x N x (OCR4C + 1)). On OC4A alone, as every
// classic timer's square wave is.
inline constexpr SetupStep kTimer4ToggleStart[] = {
    PinDirection(),
    Write(u"TC4H"), Top(ValueFormat::kHighByte),
    Write(u"OCR4C"), Top(ValueFormat::kLowByte),
    Write(u"TC4H"), Top(ValueFormat::kHighByte),
    Write(u"OCR4A"), Top(ValueFormat::kLowByte),
    Write(u"TCCR4A"), Bit(u"COM4A0"),
    Write(u"TCCR4B"), DivisorSelect(),
};
// Fast PWM (PWM4x = 1, WGM41:40 = 00, left 0 by the stop): the counter runs
// 0 .. OCR4C, and COM4x1:0 = 10 sets OC4x at BOTTOM and clears it at the
// match with OCR4x: CLOCK / (N x (OCR4C + 1)), high for OCR4x + 1 steps.
// PWM4A, PWM4B and their COM bits are in TCCR4A, PWM4D and COM4D1:0 in
// TCCR4C.
template <const std::u16string_view& Control>
struct Timer4FastPwm {
  static constexpr SetupStep kStart[] = {
      PinDirection(), PinHeldLow(),
      Write(u"TC4H"), Top(ValueFormat::kHighByte),
      Write(u"OCR4C"), Top(ValueFormat::kLowByte),
      Write(u"TC4H"), DutyCompare(ValueFormat::kHighByte),
      Write(u"OCR4#"), DutyCompare(ValueFormat::kLowByte),
      Write(Control), CompareClear(), Bit(u"PWM4#"),
      Write(u"TCCR4B"), DivisorSelect(),
  };
};
// Phase and frequency correct PWM (PWM4x = 1, WGM41:40 = 01): the counter
// runs up from BOTTOM to OCR4C, turns and runs back down, so a period is
// 2 x OCR4C steps: CLOCK / (2 x N x OCR4C). COM4x1:0 = 10 clears OC4x at
// the match with OCR4x counting up and sets it at the match counting down,
// high for OCR4x of OCR4C steps, centred on BOTTOM (where TOV4 is set).
// OCR4x = 0 is the hardware's steady low and OCR4x = OCR4C its steady
// high, so the compare output stays on the pin at every duty. WGM40 is in
// TCCR4D, written before the mode bits and the clock.
template <const std::u16string_view& Control>
struct Timer4DualSlope {
  static constexpr SetupStep kStart[] = {
      PinDirection(),
      Write(u"TC4H"), Top(ValueFormat::kHighByte),
      Write(u"OCR4C"), Top(ValueFormat::kLowByte),
      Write(u"TC4H"), DutyCompare(ValueFormat::kHighByte),
      Write(u"OCR4#"), DutyCompare(ValueFormat::kLowByte),
      Write(u"TCCR4D"), Bit(u"WGM40"),
      Write(Control), CompareClear(), Bit(u"PWM4#"),
      Write(u"TCCR4B"), DivisorSelect(),
  };
};
inline constexpr std::u16string_view kTccr4a = u"TCCR4A";
inline constexpr std::u16string_view kTccr4c = u"TCCR4C";
// OCR4C below 3 reads as 3, and 1023 is the 10-bit top; OCR4x = OCR4C is
// the steady high of 100 %, which fits it. Its dual slope counts 2 x OCR4C
// steps a period, as the classic timers' phase-correct modes do.
constexpr WaveSetting Timer4Pwm(WaveMode mode, char16_t channel,
                                std::span<const SetupStep> start) {
  const bool fast = mode == WaveMode::kFastPwm;
  return Wave(mode, channel, fast ? WaveHeader::kFastPwm : WaveHeader::kPhaseFrequencyPwm,
              fast ? DutyRule::kHighThroughMatch : DutyRule::kHighSteps, u"OCR4C", u"OCR4#", 3,
              0x3FF, interrupt_setups::kTimer4Stop, start);
}
inline constexpr WaveSetting kTimer4HighSpeed[] = {
    Wave(WaveMode::kToggle, u'A', WaveHeader::kNormalToggle, DutyRule::kNone, u"OCR4C", {}, 3,
         0x3FF, interrupt_setups::kTimer4Stop, kTimer4ToggleStart),
    Timer4Pwm(WaveMode::kFastPwm, u'A', Timer4FastPwm<kTccr4a>::kStart),
    Timer4Pwm(WaveMode::kFastPwm, u'B', Timer4FastPwm<kTccr4a>::kStart),
    Timer4Pwm(WaveMode::kFastPwm, u'D', Timer4FastPwm<kTccr4c>::kStart),
    Timer4Pwm(WaveMode::kPhasePwm, u'A', Timer4DualSlope<kTccr4a>::kStart),
    Timer4Pwm(WaveMode::kPhasePwm, u'B', Timer4DualSlope<kTccr4a>::kStart),
    Timer4Pwm(WaveMode::kPhasePwm, u'D', Timer4DualSlope<kTccr4c>::kStart),
};

// --- Timer1 of the ATtiny25/45/85, 8 bits, TOP in OCR1C, the counter
// cleared after it: stopped, OC1B's PWM and pin off; then the timer
// clock's own steps (timer_clock.h), and the count 0. ---
inline constexpr SetupStep kTimer1Tiny85Stop[] = {
    Write(u"TCCR1"), Text(u"0"),
    Clear(u"GTCCR"), Text(u"_BV(PWM1B)|_BV(COM1B1)|_BV(COM1B0)"),
};
// The square wave: CTC1 clears the counter after it reaches OCR1C, and
// COM1A1:0 = 01 toggles OC1A at each match with OCR1A, here TOP itself,
// once a counter cycle: CLOCK / (2 x N x (OCR1C + 1)). The datasheet says
// the clear comes "in the CPU clock cycle after" the match, the words it
// also uses for the PWM mode, whose period its table of PLL frequencies
// gives as OCR1C + 1 steps of the prescaled clock; so both count the same.
inline constexpr SetupStep kTimer1Tiny85ToggleStart[] = {
    Write(u"TCNT1"), Text(u"0"),
    PinDirection(),
    Write(u"OCR1C"), Top(),
    Write(u"OCR1A"), Top(),
    Write(u"TCCR1"), Bit(u"CTC1"), Bit(u"COM1A0"), DivisorSelect(),
};
// PWM (PWM1A or PWM1B): the counter runs 0 .. OCR1C, and COM1x1:0 = 10
// sets OC1x when the count is 0 and clears it at the match with OCR1x:
// CLOCK / (N x (OCR1C + 1)), high for OCR1x + 1 steps, so OCR1x = OCR1C is
// the steady high of 100 %. OCR1x = 0 is the hardware's steady low, not
// one step (DutyRule::kHighThroughMatchNoSingleStep), and 0 % leaves the
// compare output off the pin, held low, as every fast PWM here does. OCR1x
// is written before the PWM bit, while it is not yet buffered. OC1B's bits
// are in GTCCR, which also holds Timer0's prescaler bits, kept.
inline constexpr SetupStep kTimer1Tiny85PwmAStart[] = {
    Write(u"TCNT1"), Text(u"0"),
    PinDirection(), PinHeldLow(),
    Write(u"OCR1C"), Top(),
    Write(u"OCR1A"), DutyCompare(),
    Write(u"TCCR1"), CompareClear(), Bit(u"PWM1A"), DivisorSelect(),
};
inline constexpr SetupStep kTimer1Tiny85PwmBStart[] = {
    Write(u"TCNT1"), Text(u"0"),
    PinDirection(), PinHeldLow(),
    Write(u"OCR1C"), Top(),
    Write(u"OCR1B"), DutyCompare(),
    Set(u"GTCCR"), CompareClear(), Bit(u"PWM1B"),
    Write(u"TCCR1"), DivisorSelect(),
};
// A match needs the count to reach OCR1A, so the square wave's TOP starts
// at 1; PWM keeps the 2-bit least of the other timers. Single slope only:
// no phase-correct PWM.
constexpr WaveSetting Timer1Tiny85Pwm(char16_t channel, std::span<const SetupStep> start) {
  return Wave(WaveMode::kFastPwm, channel, WaveHeader::kFastPwm,
              DutyRule::kHighThroughMatchNoSingleStep, u"OCR1C", u"OCR1#", 3, 0xFF,
              kTimer1Tiny85Stop, start);
}
inline constexpr WaveSetting kTimer1Tiny85[] = {
    Wave(WaveMode::kToggle, u'A', WaveHeader::kClearOnOcr1cToggle, DutyRule::kNone, u"OCR1C", {},
         1, 0xFF, kTimer1Tiny85Stop, kTimer1Tiny85ToggleStart),
    Timer1Tiny85Pwm(u'A', kTimer1Tiny85PwmAStart),
    Timer1Tiny85Pwm(u'B', kTimer1Tiny85PwmBStart),
};

}  // namespace instance_waves

}  // namespace kalvo
