#pragma once
// Which of a part's fragments a simulator has run, as data: each interrupt
// and each wave on its pin that the suite's sweep measured in simavr or
// avr8js and found as the formulas say. A part lists its family's claims in
// avr_part.h; whatever is not listed is proven by compiling only. The sweep
// (tests/avr/proof_sweep_test.cpp) fails where a claim here has no
// measurement behind it, and where a measurement has no claim here.

#include <cstdint>
#include <span>

#include "core/hardware/proof.h"
#include "core/hardware/timer_row.h"
#include "core/hardware/wave_setting.h"

namespace kalvo {

// The interrupt of `timer` came every N x (TOP + 1) cycles of `clock` in
// `simulator`.
struct MeasuredInterrupt {
  TimerId timer;
  Simulator simulator = Simulator::kSimavr;
  ClockSource clock = ClockSource::kSystem;
};

// `mode` on `channel` of `timer` (0 for a timer's single output): the pin
// showed the formula's period and high time in `simulator`.
struct MeasuredWave {
  TimerId timer;
  WaveMode mode = WaveMode::kToggle;
  char16_t channel = u'A';
  Simulator simulator = Simulator::kSimavr;
};

struct PartProofs {
  std::span<const MeasuredInterrupt> interrupts;
  std::span<const MeasuredWave> waves;
  // The timers whose measurement of a signal (capture_unit.h) a simulator
  // ran: edges driven on the capture pin, the fragment's read-out checked.
  std::span<const MeasuredInterrupt> captures = {};
};

namespace part_proofs {

constexpr MeasuredInterrupt Simavr(std::uint8_t n) { return {TimerId::Classic(n), Simulator::kSimavr}; }
// From a 32.768 kHz crystal, which simavr models itself (AS2): measured by
// tests/avr/clock_sim_test.py on the parts simavr knows by name.
constexpr MeasuredInterrupt SimavrCrystal(std::uint8_t n) {
  return {TimerId::Classic(n), Simulator::kSimavr, ClockSource::kCrystal};
}
constexpr MeasuredWave Toggle(std::uint8_t n, char16_t channel, Simulator by = Simulator::kSimavr) {
  return {TimerId::Classic(n), WaveMode::kToggle, channel, by};
}
constexpr MeasuredWave Fast(std::uint8_t n, char16_t channel) {
  return {TimerId::Classic(n), WaveMode::kFastPwm, channel, Simulator::kSimavr};
}
// avr8js measures phase-correct PWM exactly where simavr drives no edge.
constexpr MeasuredWave Phase(std::uint8_t n, char16_t channel) {
  return {TimerId::Classic(n), WaveMode::kPhasePwm, channel, Simulator::kAvr8js};
}

// ATmega8/8A; ATmega16/32 (and A) and ATmega8535: Timer1 and the
// one-output Timer2 (Timer0 of the ATmega16 family: simavr has no CTC there).
inline constexpr MeasuredInterrupt kTimers12[] = {Simavr(1), Simavr(2)};
inline constexpr MeasuredWave kMega8Waves[] = {Toggle(1, u'A'), Toggle(2, 0), Fast(1, u'A'),
                                               Fast(1, u'B'), Fast(2, 0),
    // The square wave on a channel whose compare register is set to TOP too.
    Toggle(1, u'B')};
// The measurements of a signal simavr ran (tests/avr/capture_sim_test.py):
// every classic capture input it models but the ATtiny24/44/84's, whose
// Timer1 captures nothing there.
inline constexpr MeasuredInterrupt kCapture1[] = {Simavr(1)};
inline constexpr MeasuredInterrupt kCapture45[] = {Simavr(4), Simavr(5)};

inline constexpr PartProofs kMega8{.interrupts = kTimers12, .waves = kMega8Waves,
    .captures = kCapture1};

// ATmega64/128 (and A).
inline constexpr MeasuredInterrupt kTimers1320[] = {Simavr(1), Simavr(3), Simavr(2), Simavr(0)};
inline constexpr MeasuredWave kMega64Waves[] = {
    Toggle(1, u'A'), Toggle(3, u'A'), Toggle(2, 0),  Toggle(0, 0),    Fast(0, 0),      Fast(1, u'A'),
    Fast(1, u'B'),   Fast(1, u'C'),   Fast(2, 0),    Fast(3, u'A'),   Fast(3, u'B'),   Fast(3, u'C'),
    // The square wave on a channel whose compare register is set to TOP too.
    Toggle(1, u'B'), Toggle(1, u'C'), Toggle(3, u'B'), Toggle(3, u'C')};
inline constexpr PartProofs kMega64{.interrupts = kTimers1320, .waves = kMega64Waves};

// The ATmega48 to 328 and 164 to 644 families: Timer1, Timer2, Timer0.
inline constexpr MeasuredInterrupt kTimers120[] = {Simavr(1), Simavr(2), Simavr(0)};
inline constexpr MeasuredWave kMega48Waves[] = {
    Toggle(0, u'A'), Toggle(1, u'A'), Toggle(2, u'A'), Fast(0, u'A'), Fast(0, u'B'),
    Fast(1, u'A'),   Fast(1, u'B'),   Fast(2, u'A'),   Fast(2, u'B'),
    // The square wave on a channel whose compare register is set to TOP too.
    Toggle(0, u'B'), Toggle(1, u'B'), Toggle(2, u'B')};
inline constexpr PartProofs kMega48{.interrupts = kTimers120, .waves = kMega48Waves,
    .captures = kCapture1};
// The ATmega328P, the one part avr8js models, adds phase-correct PWM; its
// square waves are measured in both simulators.
inline constexpr MeasuredWave kMega328pWaves[] = {
    Toggle(0, u'A'), Toggle(1, u'A'), Toggle(2, u'A'), Fast(0, u'A'),  Fast(0, u'B'),
    Fast(1, u'A'),   Fast(1, u'B'),   Fast(2, u'A'),   Fast(2, u'B'),  Phase(0, u'A'),
    Phase(0, u'B'),  Phase(1, u'A'),  Phase(1, u'B'),  Phase(2, u'A'), Phase(2, u'B'),
    // The square wave on a channel whose compare register is set to TOP too.
    Toggle(0, u'B'), Toggle(1, u'B'), Toggle(2, u'B')};
inline constexpr PartProofs kMega328p{.interrupts = kTimers120, .waves = kMega328pWaves,
    .captures = kCapture1};

// ATmega1284/1284P.
inline constexpr MeasuredWave kMega1284Waves[] = {
    Toggle(0, u'A'), Toggle(1, u'A'), Toggle(2, u'A'), Toggle(3, u'A'), Fast(0, u'A'), Fast(0, u'B'),
    Fast(1, u'A'),   Fast(1, u'B'),   Fast(2, u'A'),   Fast(2, u'B'),   Fast(3, u'A'), Fast(3, u'B'),
    // The square wave on a channel whose compare register is set to TOP too.
    Toggle(0, u'B'), Toggle(1, u'B'), Toggle(2, u'B'), Toggle(3, u'B')};
inline constexpr PartProofs kMega1284{.interrupts = kTimers1320, .waves = kMega1284Waves,
    .captures = kCapture1};

// ATmega640/1280/2560: simavr's 1280 drives no OC2B (PH6), its 2560
// does. The ATmega1281: simavr's model has no Timer4 or Timer5.
inline constexpr MeasuredInterrupt kTimers134520[] = {Simavr(1), Simavr(3), Simavr(4),
                                                      Simavr(5), Simavr(2), Simavr(0)};
inline constexpr MeasuredWave kMega2560Waves[] = {
    Toggle(0, u'A'), Toggle(1, u'A'), Toggle(2, u'A'), Toggle(3, u'A'), Toggle(4, u'A'),
    Toggle(5, u'A'), Fast(0, u'A'),   Fast(0, u'B'),   Fast(1, u'A'),   Fast(1, u'B'),
    Fast(1, u'C'),   Fast(2, u'A'),   Fast(2, u'B'),   Fast(3, u'A'),   Fast(3, u'B'),
    Fast(3, u'C'),   Fast(4, u'A'),   Fast(4, u'B'),   Fast(4, u'C'),   Fast(5, u'A'),
    Fast(5, u'B'),   Fast(5, u'C'),
    // The square wave on a channel whose compare register is set to TOP too.
    Toggle(0, u'B'), Toggle(1, u'B'), Toggle(1, u'C'), Toggle(2, u'B'), Toggle(3, u'B'), Toggle(3, u'C'), Toggle(4, u'B'), Toggle(4, u'C'), Toggle(5, u'B'), Toggle(5, u'C')};
inline constexpr PartProofs kMega2560{.interrupts = kTimers134520, .waves = kMega2560Waves,
    .captures = kCapture45};
inline constexpr MeasuredWave kMega1280Waves[] = {
    Toggle(0, u'A'), Toggle(1, u'A'), Toggle(2, u'A'), Toggle(3, u'A'), Toggle(4, u'A'),
    Toggle(5, u'A'), Fast(0, u'A'),   Fast(0, u'B'),   Fast(1, u'A'),   Fast(1, u'B'),
    Fast(1, u'C'),   Fast(2, u'A'),   Fast(3, u'A'),   Fast(3, u'B'),   Fast(3, u'C'),
    Fast(4, u'A'),   Fast(4, u'B'),   Fast(4, u'C'),   Fast(5, u'A'),   Fast(5, u'B'),
    Fast(5, u'C'),
    // The square wave on a channel whose compare register is set to TOP too.
    Toggle(0, u'B'), Toggle(1, u'B'), Toggle(1, u'C'), Toggle(3, u'B'), Toggle(3, u'C'), Toggle(4, u'B'), Toggle(4, u'C'), Toggle(5, u'B'), Toggle(5, u'C')};
inline constexpr PartProofs kMega1280{.interrupts = kTimers134520, .waves = kMega1280Waves,
    .captures = kCapture45};
inline constexpr MeasuredInterrupt kTimers134520Crystal[] = {Simavr(1), Simavr(3), Simavr(4),
                                                      Simavr(5), Simavr(2), Simavr(0), SimavrCrystal(2)};
inline constexpr PartProofs kMega2560Crystal{.interrupts = kTimers134520Crystal,
                                             .waves = kMega2560Waves,
    .captures = kCapture45};
inline constexpr PartProofs kMega1280Crystal{.interrupts = kTimers134520Crystal,
                                             .waves = kMega1280Waves,
    .captures = kCapture45};
inline constexpr MeasuredWave kMega1281Waves[] = {
    Toggle(0, u'A'), Toggle(1, u'A'), Toggle(2, u'A'), Toggle(3, u'A'), Fast(0, u'A'),
    Fast(0, u'B'),   Fast(1, u'A'),   Fast(1, u'B'),   Fast(1, u'C'),   Fast(2, u'A'),
    Fast(3, u'A'),   Fast(3, u'B'),   Fast(3, u'C'),
    // The square wave on a channel whose compare register is set to TOP too.
    Toggle(0, u'B'), Toggle(1, u'B'), Toggle(1, u'C'), Toggle(3, u'B'), Toggle(3, u'C')};
inline constexpr PartProofs kMega1281{.interrupts = kTimers1320, .waves = kMega1281Waves};

// The same parts where simavr, knowing the part by name, also ran the
// asynchronous timer from its crystal.
inline constexpr MeasuredInterrupt kTimers12Crystal[] = {Simavr(1), Simavr(2), SimavrCrystal(2)};
inline constexpr PartProofs kMega8Crystal{.interrupts = kTimers12Crystal, .waves = kMega8Waves,
    .captures = kCapture1};
inline constexpr MeasuredInterrupt kTimers1320Crystal0[] = {Simavr(1), Simavr(3), Simavr(2),
                                                            Simavr(0), SimavrCrystal(0)};
inline constexpr PartProofs kMega128Crystal{.interrupts = kTimers1320Crystal0,
                                            .waves = kMega64Waves};
inline constexpr MeasuredInterrupt kTimers120Crystal[] = {Simavr(1), Simavr(2), Simavr(0),
                                                          SimavrCrystal(2)};
inline constexpr PartProofs kMega48Crystal{.interrupts = kTimers120Crystal, .waves = kMega48Waves,
    .captures = kCapture1};
inline constexpr PartProofs kMega328pCrystal{.interrupts = kTimers120Crystal,
                                             .waves = kMega328pWaves,
    .captures = kCapture1};
inline constexpr MeasuredInterrupt kTimers1320Crystal2[] = {Simavr(1), Simavr(3), Simavr(2),
                                                            Simavr(0), SimavrCrystal(2)};
inline constexpr PartProofs kMega1284Crystal{.interrupts = kTimers1320Crystal2,
                                             .waves = kMega1284Waves,
    .captures = kCapture1};
inline constexpr PartProofs kMega1281Crystal{.interrupts = kTimers1320Crystal2,
                                             .waves = kMega1281Waves};

// ATmega32U4: Timer1, Timer3 and Timer0, but no OC1C (PB7); Timer4, the
// high-speed timer, no simulator here runs.
inline constexpr MeasuredInterrupt kTimers130[] = {Simavr(1), Simavr(3), Simavr(0)};
inline constexpr MeasuredWave kMega32u4Waves[] = {Toggle(0, u'A'), Toggle(1, u'A'),
                                                  Toggle(3, u'A'), Fast(0, u'A'),
                                                  Fast(0, u'B'),   Fast(1, u'A'),
                                                  Fast(1, u'B'),   Fast(3, u'A'),
    // The square wave on a channel whose compare register is set to TOP too.
    Toggle(0, u'B'), Toggle(1, u'B')};
inline constexpr PartProofs kMega32u4{.interrupts = kTimers130, .waves = kMega32u4Waves};

// ATtiny2313/4313 (and A): Timer1 and Timer0, but no OC1B (PB4). The
// ATtiny24/44/84 (and A): their interrupts only; simavr's models of them
// drive none of their timers' pins.
inline constexpr MeasuredInterrupt kTimers10[] = {Simavr(1), Simavr(0)};
inline constexpr MeasuredWave kTiny2313Waves[] = {Toggle(0, u'A'), Toggle(1, u'A'), Fast(0, u'A'),
                                                  Fast(0, u'B'), Fast(1, u'A'),
    // The square wave on a channel whose compare register is set to TOP too.
    Toggle(0, u'B')};
inline constexpr PartProofs kTiny2313{.interrupts = kTimers10, .waves = kTiny2313Waves,
    .captures = kCapture1};
inline constexpr PartProofs kTiny84{.interrupts = kTimers10, .waves = {}};

// ATtiny25/45/85: Timer0 in simavr, which does not run Timer1; the
// ATtiny85's Timer1 interrupt in avr8js.
inline constexpr MeasuredInterrupt kTimer0[] = {Simavr(0)};
inline constexpr MeasuredInterrupt kTiny85Timers[] = {{TimerId::Classic(1), Simulator::kAvr8js},
                                                      Simavr(0)};
inline constexpr MeasuredWave kTiny25Waves[] = {Toggle(0, u'A'), Fast(0, u'A'), Fast(0, u'B'),
    // The square wave on a channel whose compare register is set to TOP too.
    Toggle(0, u'B')};
// And the ATtiny85's Timer1 square wave on OC1A from the system clock, in
// avr8js, which models its CTC1 counting right but counts its PWM up and
// down, as the datasheet does not.
inline constexpr MeasuredWave kTiny85Waves[] = {Toggle(1, u'A', Simulator::kAvr8js),
                                                Toggle(0, u'A'), Fast(0, u'A'), Fast(0, u'B'),
    // The square wave on a channel whose compare register is set to TOP too.
    Toggle(0, u'B')};
inline constexpr PartProofs kTiny25{.interrupts = kTimer0, .waves = kTiny25Waves};
inline constexpr PartProofs kTiny85{.interrupts = kTiny85Timers, .waves = kTiny85Waves};

}  // namespace part_proofs
}  // namespace kalvo
