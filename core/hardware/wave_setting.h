#pragma once
// How a timer makes each wave it offers, as data: for each mode and
// channel, the header line that describes it, where TOP and the duty are
// kept, the TOP range, how a period counts, how a duty maps to the compare
// value, and the steps KalvoInit() writes (setup_step.h). The classic
// timers' settings are built from their names in classic_setup.h, the
// others' written out in instance_waves.h.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/hardware/setup_step.h"

namespace kalvo {

// The outputs a timer drives: a square wave (the pin toggling on each
// match) or PWM, fast or phase-correct.
enum class WaveMode : std::uint8_t { kToggle, kFastPwm, kPhasePwm };

// WaveSetting::channel for a setting every channel of the timer shares.
inline constexpr char16_t kEveryChannel = u'*';

// The smallest TOP of the PWM modes with a variable TOP: 2-bit resolution,
// as the datasheets give it for the 16-bit timers; Kalvo keeps the 8-bit
// timers to it as well.
inline constexpr std::uint32_t kMinPwmTop = 3;

// Which header line describes the wave (wave_texts.h), before "TOP: ".
enum class WaveHeader : std::uint8_t {
  kToggle,             // CTC, the pin toggling on every match
  kFastPwm,            // a classic timer's fast PWM, and the high-speed timers'
  kPhasePwm,           // a classic timer's phase-correct PWM
  kFrequencyMode,      // TCA: WO0 toggles at each CMP0 match
  kSingleSlope,        // TCA: fast PWM
  kDualSlope,          // TCA: phase-correct PWM
  kEightBitPwm,        // TCB
  kEightBitSquare,     // TCB: no toggle mode, so PWM at half duty
  kNormalToggle,       // Timer4 of the ATmega32U4: normal mode, OC4A toggling
  kPhaseFrequencyPwm,  // Timer4 of the ATmega32U4: its dual-slope PWM
  kClearOnOcr1cToggle,  // Timer1 of the ATtiny25/45/85: CTC1, OC1A toggling
};

// How the duty register holds a duty of k high steps.
enum class DutyRule : std::uint8_t {
  kNone,  // a square wave toggling on a match: no duty
  // k itself: 0 is 0 % (TCA, TCB, the phase-correct modes).
  kHighSteps,
  // k - 1: the pin stays high through the matching step, as in a classic
  // fast PWM; at 0 % the compare output is left off the pin, held low.
  kHighThroughMatch,
  // As kHighThroughMatch, but a register of 0 holds the pin low rather
  // than high for one step (Timer1 of the ATtiny25/45/85), so one high
  // step cannot be made.
  kHighThroughMatchNoSingleStep,
};

struct WaveSetting {
  WaveMode mode = WaveMode::kToggle;
  // u'A', u'B', 0 for a timer's single output, u'0' for TCA's WO0, or
  // kEveryChannel. A mode's first setting gives the channel used when none
  // is asked for.
  char16_t channel = kEveryChannel;
  WaveHeader header = WaveHeader::kToggle;
  // Where TOP is, for the header and the answers (u"ICR1", u"PER"); empty
  // where it is the counter's own top, fixed.
  std::u16string_view topRegister;
  // Where the duty is, '#' for the channel (u"CMP#"); empty: the channel's
  // compare register (ClassicNames).
  std::u16string_view dutyRegister;
  // The TOP range: equal ends for a fixed TOP. The largest may stop short
  // of the counter's top, so that every duty, 100 % included, has a value.
  std::uint32_t minTop = 0;
  std::uint32_t maxTop = 0;
  // One period lasts prescaler x factor x (TOP + stepsOverTop) cycles of
  // the timer's clock: a square wave toggles twice (factor 2), a dual
  // slope counts up and down (factor 2, TOP steps each way), a fast PWM or
  // a square wave made as PWM at half duty passes once.
  std::uint8_t factor = 1;
  std::uint8_t stepsOverTop = 1;
  DutyRule duty = DutyRule::kNone;
  // TCA: the reset also ends split mode, which some Arduino cores leave;
  // the header says so.
  bool endsSplitMode = false;
  // The timer stopped and reset, then (after the timer clock's own steps)
  // the pin, the mode, TOP, the duty and the clock select that starts it.
  std::span<const SetupStep> stop;
  std::span<const SetupStep> start;
};

}  // namespace kalvo
