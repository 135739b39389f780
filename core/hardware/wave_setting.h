#pragma once
// How a timer makes each wave it offers, as data: for each mode and
// channel, where TOP is kept, the smallest TOP, and the mode's
// waveform-generation bits in each control register. The numbers are the
// WGM modes of the datasheets' "Waveform Generation Mode Bit Description"
// tables; a timer row names its bits (ClassicNames::wgm).

#include <cstdint>
#include <span>
#include <string_view>

#include "core/hardware/instance_setup.h"

namespace kalvo {

// The outputs a timer drives: a square wave (CTC, the pin toggling on each
// match) or PWM, fast or phase-correct.
enum class WaveMode : std::uint8_t { kToggle, kFastPwm, kPhasePwm };

// Where a timer keeps TOP in a mode.
enum class TopPlace : std::uint8_t {
  kCompareA,  // OCRnA (OCRn): the square wave, and 8-bit PWM on channel B
  kCapture,   // ICRn: 16-bit PWM, every channel keeping its own duty
  kFixed,     // the counter's top, 0xFF: 8-bit PWM on channel A or a single output
};

// WaveSetting::channel for a setting every channel of the timer shares.
inline constexpr char16_t kEveryChannel = u'*';

// The smallest TOP of the PWM modes with a variable TOP: 2-bit resolution,
// as the datasheets give it for the 16-bit timers; Kalvo keeps the 8-bit
// timers to it as well.
inline constexpr std::uint32_t kMinPwmTop = 3;

// Which header line describes a wave that statements set up.
enum class WaveHeader : std::uint8_t {
  kFrequencyMode,    // TCA: WO0 toggles at each CMP0 match
  kSingleSlope,      // TCA: fast PWM
  kDualSlope,        // TCA: phase-correct PWM
  kEightBitPwm,      // TCB
  kEightBitSquare,   // TCB: no toggle mode, so PWM at half duty
  kNormalToggle,     // Timer4 of the ATmega32U4: normal mode, OC4A toggling
  kFastPwm,          // Timer4 of the ATmega32U4: as a classic timer's fast PWM
  kPhaseFrequencyPwm,  // Timer4 of the ATmega32U4: its dual-slope PWM
  kClearOnOcr1cToggle,  // Timer1 of the ATtiny25/45/85: CTC1, OC1A toggling
};

// A wave of a timer that KalvoInit() sets up by a list of statements (TCA,
// TCB, Timer4 of the ATmega32U4) rather than by a classic timer's TCCRn
// bits.
struct StatementWave {
  WaveHeader header = WaveHeader::kSingleSlope;
  std::u16string_view topRegister;   // for the header and --json: u"PER"
  std::u16string_view dutyRegister;  // u"CMP#" (# the channel); empty: no duty
  // The TOP range. The largest may stop short of the counter's top, so that
  // every duty, 100 % included, has a compare value.
  std::uint32_t minTop = 0;
  std::uint32_t maxTop = 0;
  // A square wave made as PWM at half duty: one period is TOP + 1 steps of
  // the prescaled clock, not two passes.
  bool halfDuty = false;
  // The timer stopped and reset first (its own statements), then the pin
  // and the mode's.
  std::span<const SetupStatement> stop;
  std::span<const SetupStatement> start;
  // TCA: the reset also ends split mode, which some Arduino cores leave.
  bool endsSplitMode = false;
  // The pin stays high through the step that matches the duty register, as
  // in a classic timer's fast PWM: the register holds the high steps - 1,
  // and at 0 % the compare output is left off the pin, which is held low.
  // Otherwise the register holds the high steps themselves.
  bool highThroughMatch = false;
  // With highThroughMatch: a duty register of 0 holds the pin low rather
  // than high for one step (Timer1 of the ATtiny25/45/85), so a duty
  // nearest one step is made as two steps or none, whichever is nearer.
  bool noSingleStepHigh = false;
};

struct WaveSetting {
  WaveMode mode = WaveMode::kToggle;
  // u'A', u'B', 0 for a timer's single output, or kEveryChannel. A mode's
  // first setting gives the channel used when none is asked for.
  char16_t channel = kEveryChannel;
  TopPlace topPlace = TopPlace::kCompareA;
  std::uint32_t minTop = 0;  // a fixed TOP is the counter's top
  // The WGM bits set, as their digits in the order written: u"32" is
  // WGMn3 then WGMn2. wgmA goes into the first control register (TCCRnA,
  // or TCCRn where there is one), wgmB into TCCRnB.
  std::u16string_view wgmA;
  std::u16string_view wgmB;
  // Set where statements set the wave up; the fields above then hold only
  // the mode and the channel.
  const StatementWave* statements = nullptr;
};

namespace wave_settings {

// 16 bits: CTC (mode 4) on OC1A; PWM with TOP in ICRn on every channel,
// fast (mode 14) and phase-correct (mode 10).
inline constexpr WaveSetting kSixteenBit[] = {
    {.mode = WaveMode::kToggle, .channel = u'A', .topPlace = TopPlace::kCompareA, .minTop = 0,
     .wgmA = u"", .wgmB = u"2"},
    {.mode = WaveMode::kFastPwm, .channel = kEveryChannel, .topPlace = TopPlace::kCapture,
     .minTop = kMinPwmTop, .wgmA = u"1", .wgmB = u"32"},
    {.mode = WaveMode::kPhasePwm, .channel = kEveryChannel, .topPlace = TopPlace::kCapture,
     .minTop = kMinPwmTop, .wgmA = u"1", .wgmB = u"3"},
};

// 8 bits, two control registers: CTC (mode 2) on OCnA; PWM on OCnB with TOP
// in OCRnA (fast mode 7, phase-correct mode 5), on OCnA with TOP 0xFF
// (modes 3 and 1). Channel B comes first: its TOP can be chosen.
inline constexpr WaveSetting kEightBitTwoRegisters[] = {
    {.mode = WaveMode::kToggle, .channel = u'A', .topPlace = TopPlace::kCompareA, .minTop = 0,
     .wgmA = u"1", .wgmB = u""},
    {.mode = WaveMode::kFastPwm, .channel = u'B', .topPlace = TopPlace::kCompareA,
     .minTop = kMinPwmTop, .wgmA = u"10", .wgmB = u"2"},
    {.mode = WaveMode::kFastPwm, .channel = u'A', .topPlace = TopPlace::kFixed, .minTop = 0,
     .wgmA = u"10", .wgmB = u""},
    {.mode = WaveMode::kPhasePwm, .channel = u'B', .topPlace = TopPlace::kCompareA,
     .minTop = kMinPwmTop, .wgmA = u"0", .wgmB = u"2"},
    {.mode = WaveMode::kPhasePwm, .channel = u'A', .topPlace = TopPlace::kFixed, .minTop = 0,
     .wgmA = u"0", .wgmB = u""},
};

// 8 bits, one control register and a single output: CTC, and PWM with
// TOP 0xFF.
inline constexpr WaveSetting kEightBitOneRegister[] = {
    {.mode = WaveMode::kToggle, .channel = 0, .topPlace = TopPlace::kCompareA, .minTop = 0,
     .wgmA = u"1", .wgmB = u""},
    {.mode = WaveMode::kFastPwm, .channel = 0, .topPlace = TopPlace::kFixed, .minTop = 0,
     .wgmA = u"10", .wgmB = u""},
    {.mode = WaveMode::kPhasePwm, .channel = 0, .topPlace = TopPlace::kFixed, .minTop = 0,
     .wgmA = u"0", .wgmB = u""},
};

}  // namespace wave_settings

}  // namespace kalvo
