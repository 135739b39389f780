#pragma once
// The set-up steps of the classic Timer/Counters, built from their names
// (classic_names.h) by layout, so that every classic row says what its
// fragment writes in the one form of setup_step.h while its table stays a
// line. The waves are the WGM modes of the datasheets' "Waveform
// Generation Mode Bit Description" tables; TOP of the square wave and of
// an 8-bit PWM on channel B is in channel A's compare register (OCRnA, or
// OCRn on a one-output timer), a 16-bit PWM's in ICRn.

#include <span>
#include <string_view>

#include "core/hardware/classic_names.h"
#include "core/hardware/interrupt_setup.h"
#include "core/hardware/wave_setting.h"

namespace kalvo {

// A classic timer's registers and bits for its interrupt, by the
// datasheet's names.
struct ClassicRegisters {
  std::uint8_t n = 0;            // the n of Timer/Counter n
  const ClassicNames* names = nullptr;  // its control registers among them
  std::u16string_view modeBit;   // the CTC mode bit: WGMn2, WGMn1 or CTC1
  std::u16string_view top;       // OCRnA (or OCRn, OCR1C): TOP in CTC mode
  std::u16string_view mask;      // TIMSK, TIMSKn or ETIMSK
  std::u16string_view maskBit;   // OCIEnA or OCIEn
  std::u16string_view vector;
  // The compare register that raises the interrupt, when it is not the one
  // that holds TOP: the ATtiny25/45/85's Timer1 clears on OCR1C, but only
  // compare A interrupts, so OCR1A is set to TOP as well.
  std::u16string_view match = {};
};

namespace classic_setup {

using namespace steps;

constexpr WaveSetting Wave(WaveMode mode, char16_t channel, std::u16string_view top,
                           std::uint32_t minTop, std::uint32_t maxTop,
                           std::span<const SetupStep> start) {
  const WaveHeader header = mode == WaveMode::kToggle    ? WaveHeader::kToggle
                            : mode == WaveMode::kFastPwm ? WaveHeader::kFastPwm
                                                         : WaveHeader::kPhasePwm;
  const DutyRule duty = mode == WaveMode::kToggle    ? DutyRule::kNone
                        : mode == WaveMode::kFastPwm ? DutyRule::kHighThroughMatch
                                                     : DutyRule::kHighSteps;
  return {.mode = mode, .channel = channel, .header = header, .topRegister = top,
          .dutyRegister = {}, .minTop = minTop, .maxTop = maxTop,
          .factor = static_cast<std::uint8_t>(mode == WaveMode::kFastPwm ? 1 : 2),
          .stepsOverTop = static_cast<std::uint8_t>(mode == WaveMode::kPhasePwm ? 0 : 1),
          .duty = duty, .endsSplitMode = false, .stop = {}, .start = start};
}

// Every wave first makes the pin an output and routes it where the pin
// needs a statement for that (OC3B and OC4B of the ATmega328PB: PORTD2 set,
// output_pin.h; no line for any other pin), then stops the timer in normal
// mode, where TOP and the duty are written straight through (the PWM modes
// buffer them until the counter next wraps); the mode and the compare
// output follow, and the clock select, last, starts the timer.

// 16 bits: CTC (mode 4) with TOP in OCRnA, the square wave on OCnA or, its
// compare register set to TOP as well, on OCnB or OCnC, each toggling at
// its own match once a count; PWM with TOP in ICRn on every channel, fast
// (mode 14) and phase-correct (mode 10).
template <const ClassicNames& N>
struct SixteenBit {
  static constexpr SetupStep kToggle[] = {
      PinDirection(), PinRoute(),
      Write(N.controlB), Text(u"0"), Write(N.controlA), Text(u"0"), Write(N.counter), Text(u"0"),
      Write(N.channels[0].compare), Top(),
      Write(N.controlA), CompareToggle(),
      Write(N.controlB), Bit(N.wgm[2]), DivisorSelect(),
  };
  static constexpr SetupStep kToggleOffTop[] = {
      PinDirection(), PinRoute(),
      Write(N.controlB), Text(u"0"), Write(N.controlA), Text(u"0"), Write(N.counter), Text(u"0"),
      Write(N.channels[0].compare), Top(), WriteChannelCompare(), Top(),
      Write(N.controlA), CompareToggle(),
      Write(N.controlB), Bit(N.wgm[2]), DivisorSelect(),
  };
  static constexpr SetupStep kFastPwm[] = {
      PinDirection(), PinRoute(), PinHeldLow(),
      Write(N.controlB), Text(u"0"), Write(N.controlA), Text(u"0"), Write(N.counter), Text(u"0"),
      Write(N.capture), Top(),
      WriteChannelCompare(), DutyCompare(),
      Write(N.controlA), CompareClear(), Bit(N.wgm[1]),
      Write(N.controlB), Bit(N.wgm[3]), Bit(N.wgm[2]), DivisorSelect(),
  };
  static constexpr SetupStep kPhasePwm[] = {
      PinDirection(), PinRoute(),
      Write(N.controlB), Text(u"0"), Write(N.controlA), Text(u"0"), Write(N.counter), Text(u"0"),
      Write(N.capture), Top(),
      WriteChannelCompare(), DutyCompare(),
      Write(N.controlA), CompareClear(), Bit(N.wgm[1]),
      Write(N.controlB), Bit(N.wgm[3]), DivisorSelect(),
  };
  static constexpr WaveSetting kWaves[] = {
      Wave(WaveMode::kToggle, u'A', N.channels[0].compare, 0, 0xFFFF, kToggle),
      Wave(WaveMode::kToggle, kEveryChannel, N.channels[0].compare, 0, 0xFFFF, kToggleOffTop),
      Wave(WaveMode::kFastPwm, kEveryChannel, N.capture, kMinPwmTop, 0xFFFF, kFastPwm),
      Wave(WaveMode::kPhasePwm, kEveryChannel, N.capture, kMinPwmTop, 0xFFFF, kPhasePwm),
  };
};

// 8 bits, two control registers: CTC (mode 2) with TOP in OCRnA, the
// square wave on OCnA or on OCnB (OCRnB set to TOP too); PWM on OCnB with
// TOP in OCRnA (fast mode 7, phase-correct mode 5), on OCnA with TOP 0xFF
// (modes 3 and 1). Channel B comes first: its TOP can be chosen.
template <const ClassicNames& N>
struct EightBitTwoRegisters {
  static constexpr std::u16string_view kTop = N.channels[0].compare;
  static constexpr SetupStep kToggle[] = {
      PinDirection(), PinRoute(),
      Write(N.controlB), Text(u"0"), Write(N.controlA), Text(u"0"), Write(N.counter), Text(u"0"),
      Write(kTop), Top(),
      Write(N.controlA), CompareToggle(), Bit(N.wgm[1]),
      Write(N.controlB), DivisorSelect(),
  };
  static constexpr SetupStep kToggleOnB[] = {
      PinDirection(), PinRoute(),
      Write(N.controlB), Text(u"0"), Write(N.controlA), Text(u"0"), Write(N.counter), Text(u"0"),
      Write(kTop), Top(), WriteChannelCompare(), Top(),
      Write(N.controlA), CompareToggle(), Bit(N.wgm[1]),
      Write(N.controlB), DivisorSelect(),
  };
  static constexpr SetupStep kFastPwmTopInA[] = {
      PinDirection(), PinRoute(), PinHeldLow(),
      Write(N.controlB), Text(u"0"), Write(N.controlA), Text(u"0"), Write(N.counter), Text(u"0"),
      Write(kTop), Top(),
      WriteChannelCompare(), DutyCompare(),
      Write(N.controlA), CompareClear(), Bit(N.wgm[1]), Bit(N.wgm[0]),
      Write(N.controlB), Bit(N.wgm[2]), DivisorSelect(),
  };
  static constexpr SetupStep kFastPwmFixedTop[] = {
      PinDirection(), PinRoute(), PinHeldLow(),
      Write(N.controlB), Text(u"0"), Write(N.controlA), Text(u"0"), Write(N.counter), Text(u"0"),
      WriteChannelCompare(), DutyCompare(),
      Write(N.controlA), CompareClear(), Bit(N.wgm[1]), Bit(N.wgm[0]),
      Write(N.controlB), DivisorSelect(),
  };
  static constexpr SetupStep kPhasePwmTopInA[] = {
      PinDirection(), PinRoute(),
      Write(N.controlB), Text(u"0"), Write(N.controlA), Text(u"0"), Write(N.counter), Text(u"0"),
      Write(kTop), Top(),
      WriteChannelCompare(), DutyCompare(),
      Write(N.controlA), CompareClear(), Bit(N.wgm[0]),
      Write(N.controlB), Bit(N.wgm[2]), DivisorSelect(),
  };
  static constexpr SetupStep kPhasePwmFixedTop[] = {
      PinDirection(), PinRoute(),
      Write(N.controlB), Text(u"0"), Write(N.controlA), Text(u"0"), Write(N.counter), Text(u"0"),
      WriteChannelCompare(), DutyCompare(),
      Write(N.controlA), CompareClear(), Bit(N.wgm[0]),
      Write(N.controlB), DivisorSelect(),
  };
  static constexpr WaveSetting kWaves[] = {
      Wave(WaveMode::kToggle, u'A', kTop, 0, 0xFF, kToggle),
      Wave(WaveMode::kToggle, u'B', kTop, 0, 0xFF, kToggleOnB),
      Wave(WaveMode::kFastPwm, u'B', kTop, kMinPwmTop, 0xFF, kFastPwmTopInA),
      Wave(WaveMode::kFastPwm, u'A', {}, 0xFF, 0xFF, kFastPwmFixedTop),
      Wave(WaveMode::kPhasePwm, u'B', kTop, kMinPwmTop, 0xFF, kPhasePwmTopInA),
      Wave(WaveMode::kPhasePwm, u'A', {}, 0xFF, 0xFF, kPhasePwmFixedTop),
  };
};

// 8 bits, one control register (TCCRn: WGM, COM and CSn) and a single
// output: CTC, and PWM with TOP 0xFF.
template <const ClassicNames& N>
struct EightBitOneRegister {
  static constexpr std::u16string_view kTop = N.channels[0].compare;
  static constexpr SetupStep kToggle[] = {
      PinDirection(), PinRoute(),
      Write(N.controlA), Text(u"0"), Write(N.counter), Text(u"0"),
      Write(kTop), Top(),
      Write(N.controlA), Bit(N.wgm[1]), CompareToggle(), DivisorSelect(),
  };
  static constexpr SetupStep kFastPwm[] = {
      PinDirection(), PinRoute(), PinHeldLow(),
      Write(N.controlA), Text(u"0"), Write(N.counter), Text(u"0"),
      WriteChannelCompare(), DutyCompare(),
      Write(N.controlA), Bit(N.wgm[1]), Bit(N.wgm[0]), CompareClear(), DivisorSelect(),
  };
  static constexpr SetupStep kPhasePwm[] = {
      PinDirection(), PinRoute(),
      Write(N.controlA), Text(u"0"), Write(N.counter), Text(u"0"),
      WriteChannelCompare(), DutyCompare(),
      Write(N.controlA), Bit(N.wgm[0]), CompareClear(), DivisorSelect(),
  };
  static constexpr WaveSetting kWaves[] = {
      Wave(WaveMode::kToggle, 0, kTop, 0, 0xFF, kToggle),
      Wave(WaveMode::kFastPwm, 0, {}, 0xFF, 0xFF, kFastPwm),
      Wave(WaveMode::kPhasePwm, 0, {}, 0xFF, 0xFF, kPhasePwm),
  };
};

// A CTC interrupt of `r` that `start` sets up: nothing to stop first (the
// steps write every register they use), and the hardware clears the flag
// as the vector runs.
constexpr InterruptSetup CompareMatch(const ClassicRegisters& r, std::span<const SetupStep> start,
                                      std::span<const SetupStep> enable) {
  return {.kind = InterruptKind::kCompareMatch, .topRegister = r.top, .enableRegister = r.mask,
          .stop = {}, .start = start, .enable = enable, .handler = {}};
}
// The compare interrupt's enable bit set, the mask's other bits kept.
template <const ClassicRegisters& R>
struct MaskBit {
  static constexpr SetupStep kEnable[] = {Set(R.mask), Bit(R.maskBit)};
};

// The compare-match interrupt in CTC mode. A 16-bit timer's TCCRnA is
// cleared first, so no PWM or output-compare pin setting is left over; the
// mode bit and the clock select share TCCRnB there, and TCCRn on a
// one-register timer, in one statement.
template <const ClassicRegisters& R>
struct SixteenBitInterrupt {
  static constexpr SetupStep kStart[] = {
      Write(R.names->controlA), Text(u"0"),
      Write(R.names->controlB), Bit(R.modeBit), DivisorSelect(),
      Write(R.top), Top(ValueFormat::kHex),
  };
  static constexpr InterruptSetup kSetup = CompareMatch(R, kStart, MaskBit<R>::kEnable);
};
template <const ClassicRegisters& R>
struct TwoRegisterInterrupt {
  static constexpr SetupStep kStart[] = {
      Write(R.names->controlA), Bit(R.modeBit),
      Write(R.names->controlB), DivisorSelect(),
      Write(R.top), Top(ValueFormat::kHex),
  };
  static constexpr InterruptSetup kSetup = CompareMatch(R, kStart, MaskBit<R>::kEnable);
};
template <const ClassicRegisters& R>
struct OneRegisterInterrupt {
  static constexpr SetupStep kStart[] = {
      Write(R.names->controlA), Bit(R.modeBit), DivisorSelect(),
      Write(R.top), Top(ValueFormat::kHex),
  };
  static constexpr InterruptSetup kSetup = CompareMatch(R, kStart, MaskBit<R>::kEnable);
};
// The ATtiny25/45/85's Timer1, whose interrupt comes from compare A while
// OCR1C holds TOP.
template <const ClassicRegisters& R>
struct OneRegisterMatchInterrupt {
  static constexpr SetupStep kStart[] = {
      Write(R.names->controlA), Bit(R.modeBit), DivisorSelect(),
      Write(R.top), Top(ValueFormat::kHex),
      Write(R.match), Top(ValueFormat::kHex),
  };
  static constexpr InterruptSetup kSetup = CompareMatch(R, kStart, MaskBit<R>::kEnable);
};

}  // namespace classic_setup

}  // namespace kalvo
