#pragma once
// The AVR parts Kalvo writes fragments for, and which of the timers in
// timer_row.h each one has.

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

#include "core/hardware/capture_unit.h"
#include "core/hardware/clock_timer_rows.h"
#include "core/hardware/output_pin.h"
#include "core/hardware/part_proofs.h"
#include "core/hardware/timer_row.h"

namespace kalvo {

// A timer a part has that Kalvo does not offer, and why: a message about it
// must not claim the hardware lacks what it has.
enum class LeftOutReason : std::uint8_t {
  kNoCtcMode,     // the timer has no clear-timer-on-compare mode at all
  // The watchdog only resets the part: no interrupt (WDIE) in its header.
  kResetOnlyWatchdog,
  // ... and the part's periodic wake-up is the RTC's PIT.
  kResetOnlyWatchdogPit,
};
struct LeftOutTimer {
  TimerId timer;
  LeftOutReason reason = LeftOutReason::kNoCtcMode;
};

// One part the fragment can be written for, with the timers Kalvo offers
// on it (each with a periodic interrupt: CTC, or an overflow that TOP
// sets), in the order of kTimerPreference (checked below), so that walking
// `timers` walks them as a question for any timer tries them.
struct AvrPart {
  std::u16string_view name;  // as the datasheet writes it, e.g. u"ATmega328P"
  std::span<const TimerRow* const> timers;
  // The periodic clocks it has (clock_timer_rows.h): they count no CLOCK,
  // so a question for any timer leaves them out and one names them.
  std::span<const TimerRow* const> clockTimers = {};
  std::span<const OutputPin> pins;  // every OCnx bonded out, with its port pin
  // Outputs a route puts on another pin than `pins` gives them (PORTMUX on
  // the newer parts), tried for a wave asked on that pin.
  std::span<const OutputPin> alternativePins = {};
  // The timers that measure a signal, each with its pin (capture_unit.h).
  std::span<const CaptureInput> captures = {};
  std::span<const LeftOutTimer> leftOut;  // timers it has that are not offered
  // What a simulator has run of its fragments; nullptr where nothing.
  const PartProofs* proofs = nullptr;
  // Its wave fragments always say how they are proven, as every part
  // added since that line came should (TimerRow::wavesStateProof for the
  // timers): the parts offered before it keep their fragments as they were.
  bool wavesStateProof = false;

  // Why the timer `id` is not offered, when the part has it.
  [[nodiscard]] const LeftOutTimer* LeftOut(TimerId id) const noexcept {
    for (const LeftOutTimer& timer : leftOut) {
      if (timer.timer == id) return &timer;
    }
    return nullptr;
  }

  // The part's timer `id`, or nullptr when the part has none that Kalvo
  // offers.
  [[nodiscard]] constexpr const TimerRow* Timer(TimerId id) const noexcept {
    for (const TimerRow* timer : timers) {
      if (timer->id == id) return timer;
    }
    for (const TimerRow* timer : clockTimers) {
      if (timer->id == id) return timer;
    }
    return nullptr;
  }

  // How the interrupt of `timer` is proven on this part, counting `clock`:
  // each clock is measured on its own.
  [[nodiscard]] constexpr ProofClaim InterruptProof(
      TimerId timer, ClockSource clock = ClockSource::kSystem) const noexcept {
    if (proofs == nullptr) return ProofClaim::Compiled();
    for (const MeasuredInterrupt& measured : proofs->interrupts) {
      if (measured.timer == timer && measured.clock == clock) {
        return ProofClaim::SimulatedIn(measured.simulator);
      }
    }
    return ProofClaim::Compiled();
  }

  // How the measurement of a signal by `timer` is proven on this part.
  [[nodiscard]] constexpr ProofClaim CaptureProof(TimerId timer) const noexcept {
    if (proofs == nullptr) return ProofClaim::Compiled();
    for (const MeasuredInterrupt& measured : proofs->captures) {
      if (measured.timer == timer) return ProofClaim::SimulatedIn(measured.simulator);
    }
    return ProofClaim::Compiled();
  }

  // How `mode` on `channel` of `timer` is proven on this part's pin,
  // counting `clock`. The measurements count the system clock: no
  // simulator here models a timer's own clock (the PLL), so a wave on one
  // is proven by compiling only.
  [[nodiscard]] constexpr ProofClaim WaveProof(TimerId timer, ClockSource clock, WaveMode mode,
                                               char16_t channel) const noexcept {
    if (proofs == nullptr || clock != ClockSource::kSystem) return ProofClaim::Compiled();
    for (const MeasuredWave& measured : proofs->waves) {
      if (measured.timer == timer && measured.mode == mode && measured.channel == channel) {
        return ProofClaim::SimulatedIn(measured.simulator);
      }
    }
    return ProofClaim::Compiled();
  }

  // The pin of OCnx, channel 0 for a timer's single output; nullptr when
  // the part has no such pin.
  [[nodiscard]] const OutputPin* Pin(TimerId timer, char16_t channel) const noexcept {
    for (const OutputPin& pin : pins) {
      if (pin.timer == timer && pin.channel == channel) return &pin;
    }
    return nullptr;
  }
};

// Which timers each family has; those it has but Kalvo leaves out are in
// part_left_out below, with the reason.
namespace part_timers {
inline constexpr const TimerRow* kMega8[] = {&timers::kTimer1Timsk,
                                             &timers::kTimer2SingleAsyncXtalPins};
inline constexpr const TimerRow* kMega16[] = {&timers::kTimer1Timsk, &timers::kTimer2SingleAsync,
                                              &timers::kTimer0Single};
inline constexpr const TimerRow* kMega64[] = {&timers::kTimer1Timsk, &timers::kTimer3Etimsk,
                                              &timers::kTimer2Single, &timers::kTimer0SingleAsync};
inline constexpr const TimerRow* kMega162[] = {&timers::kTimer1Timsk, &timers::kTimer3Etimsk,
                                               &timers::kTimer2SingleAsync, &timers::kTimer0Single};
inline constexpr const TimerRow* kMega8515[] = {&timers::kTimer1Timsk, &timers::kTimer0Single};
inline constexpr const TimerRow* kMega48[] = {&timers::kTimer1Timsk1, &timers::kTimer2Timsk2,
                                              &timers::kTimer0Timsk0};
// The ATmega164..644: the same timers, Timer2's TOSC pins its own.
inline constexpr const TimerRow* kMega164[] = {&timers::kTimer1Timsk1, &timers::kTimer2Timsk2OwnPins,
                                               &timers::kTimer0Timsk0};
// The ATmega328PB: the ATmega328P's timers and its own two-channel Timer3
// and Timer4. simavr has no model of it, so all are proven by compiling
// and listed in the order of kTimerPreference.
inline constexpr const TimerRow* kMega328pb[] = {&timers::kTimer1Timsk1, &timers::kTimer3TwoChannels,
                                                 &timers::kTimer4TwoChannels, &timers::kTimer2Timsk2,
                                                 &timers::kTimer0Timsk0};
inline constexpr const TimerRow* kMega1284[] = {&timers::kTimer1Timsk1, &timers::kTimer3,
                                                &timers::kTimer2Timsk2OwnPins, &timers::kTimer0Timsk0};
inline constexpr const TimerRow* kMega2560[] = {&timers::kTimer1Timsk1, &timers::kTimer3,
                                                &timers::kTimer4,       &timers::kTimer5,
                                                &timers::kTimer2Timsk2OwnPins, &timers::kTimer0Timsk0};
// The ATmega1281: Timer4 and Timer5 come after the timers simavr runs.
inline constexpr const TimerRow* kMega1281[] = {&timers::kTimer1Timsk1, &timers::kTimer3,
                                                &timers::kTimer2Timsk2OwnPins, &timers::kTimer0Timsk0,
                                                &timers::kTimer4,       &timers::kTimer5};
// Timer4, the 10-bit high-speed timer, is proven by compiling only, so
// it comes after the timers simavr runs.
inline constexpr const TimerRow* kMega32u4[] = {&timers::kTimer1Timsk1, &timers::kTimer3,
                                                &timers::kTimer0Timsk0, &timers::kTimer4HighSpeed};
inline constexpr const TimerRow* kTiny2313[] = {&timers::kTimer1Timsk, &timers::kTimer0Timsk};
inline constexpr const TimerRow* kTiny84[] = {&timers::kTimer1Tiny, &timers::kTimer0Tiny};
inline constexpr const TimerRow* kTiny25[] = {&timers::kTimer0Timsk, &timers::kTimer1Tiny85};
// The ATtiny85's Timer1 interrupt is proven in avr8js, so it comes first.
inline constexpr const TimerRow* kTiny85[] = {&timers::kTimer1Tiny85, &timers::kTimer0Timsk};
// The newer parts, by their TCB clock-select names (timer_row.h) and
// the instances they have.
inline constexpr const TimerRow* kClkdivTca0Tcb012[] = {&timers::kTca0, &timers::kTcb0Clkdiv,
                                                        &timers::kTcb1Clkdiv, &timers::kTcb2Clkdiv};
inline constexpr const TimerRow* kClkdivTca0Tcb0123[] = {&timers::kTca0, &timers::kTcb0Clkdiv,
                                                         &timers::kTcb1Clkdiv, &timers::kTcb2Clkdiv,
                                                         &timers::kTcb3Clkdiv};
inline constexpr const TimerRow* kClkdivTca0Tcb0[] = {&timers::kTca0, &timers::kTcb0Clkdiv};
inline constexpr const TimerRow* kClkdivTca0Tcb01[] = {&timers::kTca0, &timers::kTcb0Clkdiv,
                                                       &timers::kTcb1Clkdiv};
inline constexpr const TimerRow* kDivTca0Tcb01[] = {&timers::kTca0Cmden, &timers::kTcb0Div,
                                                    &timers::kTcb1Div};
inline constexpr const TimerRow* kDivTca0Tcb012[] = {&timers::kTca0Cmden, &timers::kTcb0Div,
                                                     &timers::kTcb1Div, &timers::kTcb2Div};
inline constexpr const TimerRow* kDivTca01Tcb0123[] = {&timers::kTca0Cmden, &timers::kTca1Cmden,
                                                       &timers::kTcb0Div, &timers::kTcb1Div,
                                                       &timers::kTcb2Div, &timers::kTcb3Div};
inline constexpr const TimerRow* kDivTca01Tcb01234[] = {&timers::kTca0Cmden, &timers::kTca1Cmden,
                                                        &timers::kTcb0Div, &timers::kTcb1Div,
                                                        &timers::kTcb2Div, &timers::kTcb3Div,
                                                        &timers::kTcb4Div};
inline constexpr const TimerRow* kDivTcb01[] = {&timers::kTcb0Div, &timers::kTcb1Div};

}  // namespace part_timers

// The periodic clocks of each family (clock_timer_rows.h).
namespace part_clock_timers {
// megaAVR 0 and tinyAVR 2: the crystal on TOSC1/TOSC2, no PIT erratum.
inline constexpr const TimerRow* kTosc[] = {&timers::kRtcTosc, &timers::kPitTosc};
// tinyAVR 1 with 14 to 24 pins: the PIT runs with RTCEN set.
inline constexpr const TimerRow* kToscPitWithRtc[] = {&timers::kRtcTosc, &timers::kPitToscWithRtc};
// tinyAVR 0, and the 8-pin tinyAVR 1: no crystal; the PIT with RTCEN.
inline constexpr const TimerRow* kNoCrystalPitWithRtc[] = {&timers::kRtcNoCrystal,
                                                          &timers::kPitNoCrystalWithRtc};
inline constexpr const TimerRow* kXosc[] = {&timers::kRtcXosc, &timers::kPitXosc};  // DA DB DU EA EB
inline constexpr const TimerRow* kXtal[] = {&timers::kRtcXtal, &timers::kPitXtal};  // DD
// The classic parts whose watchdog has an interrupt (WDIE).
inline constexpr const TimerRow* kWatchdogCsr[] = {&timers::kWatchdogCsr};
inline constexpr const TimerRow* kWatchdogCr[] = {&timers::kWatchdogCr};
inline constexpr const TimerRow* kWatchdogTiny84[] = {&timers::kWatchdogTiny84};
inline constexpr const TimerRow* kWatchdogOverflow[] = {&timers::kWatchdogOverflow};
inline constexpr const TimerRow* kWatchdogCrOverflow[] = {&timers::kWatchdogCrOverflow};
}  // namespace part_clock_timers

// The timers left out, by family, with the reasons above.
namespace part_left_out {
inline constexpr LeftOutTimer kMega8[] = {
    {.timer = TimerId::Classic(0), .reason = LeftOutReason::kNoCtcMode},
    {.timer = TimerId::Wdt(), .reason = LeftOutReason::kResetOnlyWatchdog}};
inline constexpr LeftOutTimer kResetOnlyWatchdog[] = {
    {.timer = TimerId::Wdt(), .reason = LeftOutReason::kResetOnlyWatchdog}};
inline constexpr LeftOutTimer kNewerParts[] = {
    {.timer = TimerId::Wdt(), .reason = LeftOutReason::kResetOnlyWatchdogPit}};
}  // namespace part_left_out


// Every part, checked against its avr-libc header (avr/io*.h, as avr-gcc
// -mmcu=NAME picks it) by the tests: avr-libc 2.0's, or 2.2's where 2.0
// has none (the ATmega328PB and the newer parts).
inline constexpr AvrPart kAvrParts[] = {
    {.name = u"ATmega8", .timers = part_timers::kMega8, .pins = part_pins::kMega8,
     .captures = part_captures::kMega8,
     .leftOut = part_left_out::kMega8, .proofs = &part_proofs::kMega8Crystal},
    {.name = u"ATmega8A", .timers = part_timers::kMega8, .pins = part_pins::kMega8,
     .captures = part_captures::kMega8,
     .leftOut = part_left_out::kMega8, .proofs = &part_proofs::kMega8},
    {.name = u"ATmega16", .timers = part_timers::kMega16, .pins = part_pins::kMega16,
     .captures = part_captures::kMega16,
     .leftOut = part_left_out::kResetOnlyWatchdog, .proofs = &part_proofs::kMega8Crystal},
    {.name = u"ATmega16A", .timers = part_timers::kMega16, .pins = part_pins::kMega16,
     .captures = part_captures::kMega16,
     .leftOut = part_left_out::kResetOnlyWatchdog, .proofs = &part_proofs::kMega8},
    {.name = u"ATmega32", .timers = part_timers::kMega16, .pins = part_pins::kMega16,
     .captures = part_captures::kMega16,
     .leftOut = part_left_out::kResetOnlyWatchdog, .proofs = &part_proofs::kMega8Crystal},
    {.name = u"ATmega32A", .timers = part_timers::kMega16, .pins = part_pins::kMega16,
     .captures = part_captures::kMega16,
     .leftOut = part_left_out::kResetOnlyWatchdog, .proofs = &part_proofs::kMega8},
    {.name = u"ATmega64", .timers = part_timers::kMega64, .pins = part_pins::kMega64,
     .leftOut = part_left_out::kResetOnlyWatchdog, .proofs = &part_proofs::kMega64},
    {.name = u"ATmega64A", .timers = part_timers::kMega64, .pins = part_pins::kMega64,
     .leftOut = part_left_out::kResetOnlyWatchdog, .proofs = &part_proofs::kMega64},
    {.name = u"ATmega128", .timers = part_timers::kMega64, .pins = part_pins::kMega64,
     .leftOut = part_left_out::kResetOnlyWatchdog, .proofs = &part_proofs::kMega128Crystal},
    {.name = u"ATmega128A", .timers = part_timers::kMega64, .pins = part_pins::kMega64,
     .leftOut = part_left_out::kResetOnlyWatchdog, .proofs = &part_proofs::kMega64},
    {.name = u"ATmega162", .timers = part_timers::kMega162, .pins = part_pins::kMega162,
     .leftOut = part_left_out::kResetOnlyWatchdog},
    {.name = u"ATmega8515", .timers = part_timers::kMega8515, .pins = part_pins::kMega8515,
     .leftOut = part_left_out::kResetOnlyWatchdog},
    {.name = u"ATmega8535", .timers = part_timers::kMega16, .pins = part_pins::kMega16,
     .leftOut = part_left_out::kResetOnlyWatchdog},
    {.name = u"ATmega48", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega48A", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}, .proofs = &part_proofs::kMega48},
    {.name = u"ATmega48P", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega48PA", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega48PB", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}},
    {.name = u"ATmega88", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega88A", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}, .proofs = &part_proofs::kMega48},
    {.name = u"ATmega88P", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega88PA", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega88PB", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}},
    {.name = u"ATmega168", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega168A", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}, .proofs = &part_proofs::kMega48},
    {.name = u"ATmega168P", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega168PA", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega168PB", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}},
    {.name = u"ATmega328", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega328P", .timers = part_timers::kMega48,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega48,
     .captures = part_captures::kMega48,
     .leftOut = {}, .proofs = &part_proofs::kMega328pCrystal},
    // avr-libc 2.0 has no header for it: its fragments are built with
    // Debian 13's avr-gcc, and no simulator here runs them.
    {.name = u"ATmega328PB", .timers = part_timers::kMega328pb,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega328pb,
     .captures = part_captures::kMega328pb,
     .leftOut = {}, .wavesStateProof = true},
    {.name = u"ATmega164A", .timers = part_timers::kMega164,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega164,
     .captures = part_captures::kMega164,
     .leftOut = {}, .proofs = &part_proofs::kMega48},
    {.name = u"ATmega164P", .timers = part_timers::kMega164,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega164,
     .captures = part_captures::kMega164,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega164PA", .timers = part_timers::kMega164,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega164,
     .captures = part_captures::kMega164,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega324A", .timers = part_timers::kMega164,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega164,
     .captures = part_captures::kMega164,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega324P", .timers = part_timers::kMega164,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega164,
     .captures = part_captures::kMega164,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega324PA", .timers = part_timers::kMega164,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega164,
     .captures = part_captures::kMega164,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega644", .timers = part_timers::kMega164,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega164,
     .captures = part_captures::kMega164,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega644A", .timers = part_timers::kMega164,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega164,
     .captures = part_captures::kMega164,
     .leftOut = {}},
    {.name = u"ATmega644P", .timers = part_timers::kMega164,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega164,
     .captures = part_captures::kMega164,
     .leftOut = {}, .proofs = &part_proofs::kMega48Crystal},
    {.name = u"ATmega644PA", .timers = part_timers::kMega164,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega164,
     .captures = part_captures::kMega164,
     .leftOut = {}, .proofs = &part_proofs::kMega48},
    {.name = u"ATmega1284", .timers = part_timers::kMega1284,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega1284,
     .captures = part_captures::kMega164,
     .leftOut = {}, .proofs = &part_proofs::kMega1284Crystal},
    {.name = u"ATmega1284P", .timers = part_timers::kMega1284,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega1284,
     .captures = part_captures::kMega164,
     .leftOut = {}, .proofs = &part_proofs::kMega1284Crystal},
    {.name = u"ATmega640", .timers = part_timers::kMega2560,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega2560,
     .captures = part_captures::kMega2560,
     .leftOut = {}, .proofs = &part_proofs::kMega1280},
    {.name = u"ATmega1280", .timers = part_timers::kMega2560,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega2560,
     .captures = part_captures::kMega2560,
     .leftOut = {}, .proofs = &part_proofs::kMega1280Crystal},
    {.name = u"ATmega1281", .timers = part_timers::kMega1281,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega2561,
     .leftOut = {}, .proofs = &part_proofs::kMega1281Crystal},
    {.name = u"ATmega2560", .timers = part_timers::kMega2560,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega2560,
     .captures = part_captures::kMega2560,
     .leftOut = {}, .proofs = &part_proofs::kMega2560Crystal},
    {.name = u"ATmega2561", .timers = part_timers::kMega2560,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega2561,
     .leftOut = {}},
    {.name = u"ATmega32U4", .timers = part_timers::kMega32u4,
     .clockTimers = part_clock_timers::kWatchdogCsr, .pins = part_pins::kMega32u4,
     .leftOut = {}, .proofs = &part_proofs::kMega32u4},
    {.name = u"ATtiny2313", .timers = part_timers::kTiny2313,
     .clockTimers = part_clock_timers::kWatchdogOverflow, .pins = part_pins::kTiny2313,
     .captures = part_captures::kTiny2313,
     .leftOut = {}, .proofs = &part_proofs::kTiny2313},
    {.name = u"ATtiny2313A", .timers = part_timers::kTiny2313,
     .clockTimers = part_clock_timers::kWatchdogCrOverflow, .pins = part_pins::kTiny2313,
     .captures = part_captures::kTiny2313,
     .leftOut = {}, .proofs = &part_proofs::kTiny2313},
    {.name = u"ATtiny4313", .timers = part_timers::kTiny2313,
     .clockTimers = part_clock_timers::kWatchdogCrOverflow, .pins = part_pins::kTiny2313,
     .captures = part_captures::kTiny2313,
     .leftOut = {}, .proofs = &part_proofs::kTiny2313},
    {.name = u"ATtiny24", .timers = part_timers::kTiny84,
     .clockTimers = part_clock_timers::kWatchdogTiny84, .pins = part_pins::kTiny84,
     .captures = part_captures::kTiny84,
     .leftOut = {}, .proofs = &part_proofs::kTiny84},
    {.name = u"ATtiny24A", .timers = part_timers::kTiny84,
     .clockTimers = part_clock_timers::kWatchdogTiny84, .pins = part_pins::kTiny84,
     .captures = part_captures::kTiny84,
     .leftOut = {}, .proofs = &part_proofs::kTiny84},
    {.name = u"ATtiny44", .timers = part_timers::kTiny84,
     .clockTimers = part_clock_timers::kWatchdogTiny84, .pins = part_pins::kTiny84,
     .captures = part_captures::kTiny84,
     .leftOut = {}, .proofs = &part_proofs::kTiny84},
    {.name = u"ATtiny44A", .timers = part_timers::kTiny84,
     .clockTimers = part_clock_timers::kWatchdogTiny84, .pins = part_pins::kTiny84,
     .captures = part_captures::kTiny84,
     .leftOut = {}, .proofs = &part_proofs::kTiny84},
    {.name = u"ATtiny84", .timers = part_timers::kTiny84,
     .clockTimers = part_clock_timers::kWatchdogTiny84, .pins = part_pins::kTiny84,
     .captures = part_captures::kTiny84,
     .leftOut = {}, .proofs = &part_proofs::kTiny84},
    {.name = u"ATtiny84A", .timers = part_timers::kTiny84,
     .clockTimers = part_clock_timers::kWatchdogTiny84, .pins = part_pins::kTiny84,
     .captures = part_captures::kTiny84,
     .leftOut = {}, .proofs = &part_proofs::kTiny84},
    {.name = u"ATtiny25", .timers = part_timers::kTiny25,
     .clockTimers = part_clock_timers::kWatchdogCr, .pins = part_pins::kTiny85,
     .leftOut = {}, .proofs = &part_proofs::kTiny25},
    {.name = u"ATtiny45", .timers = part_timers::kTiny25,
     .clockTimers = part_clock_timers::kWatchdogCr, .pins = part_pins::kTiny85,
     .leftOut = {}, .proofs = &part_proofs::kTiny25},
    {.name = u"ATtiny85", .timers = part_timers::kTiny85,
     .clockTimers = part_clock_timers::kWatchdogCr, .pins = part_pins::kTiny85,
     .leftOut = {}, .proofs = &part_proofs::kTiny85},
    // The newer parts: megaAVR 0, tinyAVR 0/1 and 2, AVR DA/DB/DD/DU/EA/EB,
    // every part whose avr-libc 2.2 header has TCA0 or a TCB. Their fragments
    // are built with Debian 13's avr-gcc; no simulator here runs them.
    {.name = u"ATmega808", .timers = part_timers::kClkdivTca0Tcb012,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kTca0AndTcb012, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATmega809", .timers = part_timers::kClkdivTca0Tcb0123,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kMegaAvr0With48Pins, .alternativePins = part_pins::kMegaAvr0With48PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATmega1608", .timers = part_timers::kClkdivTca0Tcb012,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kTca0AndTcb012, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATmega1609", .timers = part_timers::kClkdivTca0Tcb0123,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kMegaAvr0With48Pins, .alternativePins = part_pins::kMegaAvr0With48PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATmega3208", .timers = part_timers::kClkdivTca0Tcb012,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kTca0AndTcb012, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATmega3209", .timers = part_timers::kClkdivTca0Tcb0123,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kMegaAvr0With48Pins, .alternativePins = part_pins::kMegaAvr0With48PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATmega4808", .timers = part_timers::kClkdivTca0Tcb012,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kTca0AndTcb012, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATmega4809", .timers = part_timers::kClkdivTca0Tcb0123,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kMegaAvr0With48Pins, .alternativePins = part_pins::kMegaAvr0With48PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny202", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kNoCrystalPitWithRtc, .pins = {}, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny204", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kNoCrystalPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With14PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny212", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kNoCrystalPitWithRtc, .pins = {}, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny214", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kToscPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With14PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny402", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kNoCrystalPitWithRtc, .pins = {}, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny404", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kNoCrystalPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With14PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny406", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kNoCrystalPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With20PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny412", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kNoCrystalPitWithRtc, .pins = {}, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny414", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kToscPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With14PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny416", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kToscPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With20PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny417", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kToscPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With24PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny804", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kNoCrystalPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With14PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny806", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kNoCrystalPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With20PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny807", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kNoCrystalPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With24PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny814", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kToscPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With14PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny816", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kToscPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With20PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny817", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kToscPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With24PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny1604", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kNoCrystalPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With14PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny1606", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kNoCrystalPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With20PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny1607", .timers = part_timers::kClkdivTca0Tcb0,
     .clockTimers = part_clock_timers::kNoCrystalPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With24PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny1614", .timers = part_timers::kClkdivTca0Tcb01,
     .clockTimers = part_clock_timers::kToscPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With14PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny1616", .timers = part_timers::kClkdivTca0Tcb01,
     .clockTimers = part_clock_timers::kToscPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With20PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny1617", .timers = part_timers::kClkdivTca0Tcb01,
     .clockTimers = part_clock_timers::kToscPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With24PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny3214", .timers = part_timers::kClkdivTca0Tcb01,
     .clockTimers = part_clock_timers::kToscPitWithRtc, .pins = part_pins::kTiny3214, .alternativePins = part_pins::kTinyAvr01With14PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny3216", .timers = part_timers::kClkdivTca0Tcb01,
     .clockTimers = part_clock_timers::kToscPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With20PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny3217", .timers = part_timers::kClkdivTca0Tcb01,
     .clockTimers = part_clock_timers::kToscPitWithRtc, .pins = part_pins::kTinyAvr01, .alternativePins = part_pins::kTinyAvr01With24PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny424", .timers = part_timers::kDivTca0Tcb01,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kTinyAvr2, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny426", .timers = part_timers::kDivTca0Tcb01,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kTinyAvr2, .alternativePins = part_pins::kTinyAvr2With20PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny427", .timers = part_timers::kDivTca0Tcb01,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kTinyAvr2, .alternativePins = part_pins::kTinyAvr2With24PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny824", .timers = part_timers::kDivTca0Tcb01,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kTinyAvr2, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny826", .timers = part_timers::kDivTca0Tcb01,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kTinyAvr2, .alternativePins = part_pins::kTinyAvr2With20PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny827", .timers = part_timers::kDivTca0Tcb01,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kTinyAvr2, .alternativePins = part_pins::kTinyAvr2With24PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny1624", .timers = part_timers::kDivTca0Tcb01,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kTinyAvr2, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny1626", .timers = part_timers::kDivTca0Tcb01,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kTinyAvr2, .alternativePins = part_pins::kTinyAvr2With20PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny1627", .timers = part_timers::kDivTca0Tcb01,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kTinyAvr2, .alternativePins = part_pins::kTinyAvr2With24PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny3224", .timers = part_timers::kDivTca0Tcb01,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kTinyAvr2, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny3226", .timers = part_timers::kDivTca0Tcb01,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kTinyAvr2, .alternativePins = part_pins::kTinyAvr2With20PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"ATtiny3227", .timers = part_timers::kDivTca0Tcb01,
     .clockTimers = part_clock_timers::kTosc, .pins = part_pins::kTinyAvr2, .alternativePins = part_pins::kTinyAvr2With24PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR32DA28", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR32DA32", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR32DA48", .timers = part_timers::kDivTca01Tcb0123,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .alternativePins = part_pins::kAvrDaWith48PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64DA28", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64DA32", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64DA48", .timers = part_timers::kDivTca01Tcb0123,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .alternativePins = part_pins::kAvrDaWith48PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64DA64", .timers = part_timers::kDivTca01Tcb01234,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR128DA28", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR128DA32", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR128DA48", .timers = part_timers::kDivTca01Tcb0123,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .alternativePins = part_pins::kAvrDaWith48PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR128DA64", .timers = part_timers::kDivTca01Tcb01234,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR32DB28", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR32DB32", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR32DB48", .timers = part_timers::kDivTca01Tcb0123,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64DB28", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64DB32", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64DB48", .timers = part_timers::kDivTca01Tcb0123,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64DB64", .timers = part_timers::kDivTca01Tcb01234,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR128DB28", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR128DB32", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR128DB48", .timers = part_timers::kDivTca01Tcb0123,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR128DB64", .timers = part_timers::kDivTca01Tcb01234,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR16DD14", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXtal, .pins = {}, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR16DD20", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXtal, .pins = {}, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR16DD28", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXtal, .pins = part_pins::kTca0AndTcb012, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR16DD32", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXtal, .pins = part_pins::kTca0AndTcb012, .alternativePins = part_pins::kAvrDdWith32PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR32DD14", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXtal, .pins = {}, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR32DD20", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXtal, .pins = {}, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR32DD28", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXtal, .pins = part_pins::kTca0AndTcb012, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR32DD32", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXtal, .pins = part_pins::kTca0AndTcb012, .alternativePins = part_pins::kAvrDdWith32PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64DD14", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXtal, .pins = {}, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64DD20", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXtal, .pins = {}, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64DD28", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXtal, .pins = part_pins::kTca0AndTcb012, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64DD32", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXtal, .pins = part_pins::kTca0AndTcb012, .alternativePins = part_pins::kAvrDdWith32PinsAlternatives, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64DU28", .timers = part_timers::kDivTca0Tcb01,
     .clockTimers = part_clock_timers::kXosc, .pins = {}, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64DU32", .timers = part_timers::kDivTca0Tcb01,
     .clockTimers = part_clock_timers::kXosc, .pins = {}, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR16EA28", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR16EA32", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR16EA48", .timers = part_timers::kDivTca01Tcb0123,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR32EA28", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR32EA32", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR32EA48", .timers = part_timers::kDivTca01Tcb0123,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64EA28", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64EA32", .timers = part_timers::kDivTca0Tcb012,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR64EA48", .timers = part_timers::kDivTca01Tcb0123,
     .clockTimers = part_clock_timers::kXosc, .pins = part_pins::kAvrDaDbEa, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR16EB14", .timers = part_timers::kDivTcb01,
     .clockTimers = part_clock_timers::kXosc, .pins = {}, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR16EB20", .timers = part_timers::kDivTcb01,
     .clockTimers = part_clock_timers::kXosc, .pins = {}, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR16EB28", .timers = part_timers::kDivTcb01,
     .clockTimers = part_clock_timers::kXosc, .pins = {}, .leftOut = part_left_out::kNewerParts},
    {.name = u"AVR16EB32", .timers = part_timers::kDivTcb01,
     .clockTimers = part_clock_timers::kXosc, .pins = {}, .leftOut = part_left_out::kNewerParts},
};

// The dialog's part, the first of kAvrParts: its fragment has no part line
// in the header. One object, so that a part is the default exactly when it
// is this one.
inline constexpr const AvrPart& kDefaultPart = kAvrParts[0];

// True when `part` lists its timers proven in a simulator first, then those
// proven by compiling, each group in the order of kTimerPreference: so the
// timers proven to a level are a prefix of the list (TimersProvenAtLeast),
// and between equal errors the better-proven timer wins.
constexpr bool InPreferenceOrder(const AvrPart& part) noexcept {
  std::size_t next = 0;  // where in kTimerPreference the next timer may stand
  Proof level = Proof::kSimulated;
  for (const TimerRow* timer : part.timers) {
    const Proof proof = part.InterruptProof(timer->id).level;
    if (proof != level) {
      if (proof < level) return false;
      level = proof;
      next = 0;
    }
    while (next < std::size(kTimerPreference) && kTimerPreference[next] != timer->id) ++next;
    if (next == std::size(kTimerPreference)) return false;
    ++next;
  }
  return true;
}

constexpr bool EveryPartInPreferenceOrder() noexcept {
  for (const AvrPart& part : kAvrParts) {
    if (!InPreferenceOrder(part)) return false;
  }
  return true;
}
static_assert(EveryPartInPreferenceOrder(),
              "list each part's simulated timers, then its compiled ones, each in the order of "
              "kTimerPreference");

// The timers of `part` proven at least to `least`, in the order --timer any
// tries them: with kSimulated those a simulator runs, with kCompiled all.
[[nodiscard]] constexpr std::span<const TimerRow* const> TimersProvenAtLeast(
    const AvrPart& part, Proof least) noexcept {
  std::size_t count = 0;
  while (count < part.timers.size() &&
         part.InterruptProof(part.timers[count]->id).level <= least) {
    ++count;
  }
  return part.timers.first(count);
}

// The least proof --timer any settles for when the user names none: the
// timers a simulator runs where the part has any, so the answers Kalvo has always
// given stay, and otherwise the part's compiled ones.
[[nodiscard]] constexpr Proof DefaultLeastProof(const AvrPart& part) noexcept {
  return !part.timers.empty() && part.InterruptProof(part.timers[0]->id).Simulated()
             ? Proof::kSimulated
             : Proof::kCompiled;
}

// The most (timer, prescaler) pairs one part has: the ATmega2560, four
// 16-bit timers of five divisors and two 8-bit ones of five and seven.
// Arrays that hold a pair each take their size from here, so a part with
// more timers or divisors makes them larger rather than overrun.
constexpr std::size_t MostClockSelectsOfAPart() noexcept {
  std::size_t most = 0;
  for (const AvrPart& part : kAvrParts) {
    std::size_t pairs = 0;
    for (const TimerRow* timer : part.timers) pairs += timer->clockSelects.size();
    std::size_t ownPairs = 0;
    for (const TimerRow* timer : part.clockTimers) {
      if (timer->clockSelects.size() > ownPairs) ownPairs = timer->clockSelects.size();
    }
    if (ownPairs > pairs) pairs = ownPairs;
    if (pairs > most) most = pairs;
  }
  return most;
}
inline constexpr std::size_t kMaxTimerPrescalerPairs = MostClockSelectsOfAPart();

// The part called `name`, ASCII letters matched without regard to case:
// u"atmega328p" and u"ATMEGA328P" both give the ATmega328P, an entry of
// kAvrParts. nullptr for a name not in kAvrParts.
[[nodiscard]] const AvrPart* FindAvrPart(std::u16string_view name) noexcept;

}  // namespace kalvo
