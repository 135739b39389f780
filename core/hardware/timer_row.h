#pragma once
// The AVR timers Kalvo sets up, as data: what each timer is, its
// clock-select divisors and clocks, and the steps its interrupt and each of
// its waves are set up with (setup_step.h). Names are avr-libc's
// (avr/io*.h). A part lists the rows it has in avr_part.h; a timer of a new
// design is one more row here, its steps beside it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/hardware/ascii_name.h"
#include "core/hardware/classic_names.h"
#include "core/hardware/classic_setup.h"
#include "core/hardware/instance_waves.h"
#include "core/hardware/interrupt_setup.h"
#include "core/hardware/timer_clock.h"
#include "core/hardware/wave_setting.h"

namespace kalvo {

// One clock-select setting: the divisor and the CSn bits that select it, as
// their digits in the order they are written, each naming one of the row's
// ClassicNames::clockSelect. {1024, u"20"} on Timer1 gives
// _BV(CS12)|_BV(CS10).
struct ClockSelect {
  std::uint32_t divisor = 0;
  std::u16string_view bitDigits;
  // TCA and TCB select their divisor with one group-configuration constant
  // instead of CSn bits, e.g. u"TCA_SINGLE_CLKSEL_DIV64_gc".
  std::u16string_view constant;
};

// Timer0 and the 16-bit timers: the system clock divided by 1, 8, 64, 256 or
// 1024. The bit order is the one the Windows program has always printed.
inline constexpr ClockSelect kSyncClockSelects[] = {
    {.divisor = 1, .bitDigits = u"0", .constant = {}},
    {.divisor = 8, .bitDigits = u"1", .constant = {}},
    {.divisor = 64, .bitDigits = u"01", .constant = {}},
    {.divisor = 256, .bitDigits = u"2", .constant = {}},
    {.divisor = 1024, .bitDigits = u"20", .constant = {}},
};

// The timer that can run from a watch crystal (Timer2 on most parts, Timer0
// on the ATmega64/128) has its own prescaler with two more steps.
inline constexpr ClockSelect kAsyncClockSelects[] = {
    {.divisor = 1, .bitDigits = u"0", .constant = {}},
    {.divisor = 8, .bitDigits = u"1", .constant = {}},
    {.divisor = 32, .bitDigits = u"10", .constant = {}},
    {.divisor = 64, .bitDigits = u"2", .constant = {}},
    {.divisor = 128, .bitDigits = u"20", .constant = {}},
    {.divisor = 256, .bitDigits = u"21", .constant = {}},
    {.divisor = 1024, .bitDigits = u"210", .constant = {}},
};

// The high-speed timers, Timer1 of the ATtiny25/45/85 and Timer4 of the
// ATmega32U4: CSn3:0 = n selects 2^(n-1), 1 to 16384, of the system clock
// or of the PLL's.
inline constexpr ClockSelect kPowerOfTwoClockSelects[] = {
    {.divisor = 1, .bitDigits = u"0", .constant = {}},
    {.divisor = 2, .bitDigits = u"1", .constant = {}},
    {.divisor = 4, .bitDigits = u"10", .constant = {}},
    {.divisor = 8, .bitDigits = u"2", .constant = {}},
    {.divisor = 16, .bitDigits = u"20", .constant = {}},
    {.divisor = 32, .bitDigits = u"21", .constant = {}},
    {.divisor = 64, .bitDigits = u"210", .constant = {}},
    {.divisor = 128, .bitDigits = u"3", .constant = {}},
    {.divisor = 256, .bitDigits = u"30", .constant = {}},
    {.divisor = 512, .bitDigits = u"31", .constant = {}},
    {.divisor = 1024, .bitDigits = u"310", .constant = {}},
    {.divisor = 2048, .bitDigits = u"32", .constant = {}},
    {.divisor = 4096, .bitDigits = u"320", .constant = {}},
    {.divisor = 8192, .bitDigits = u"321", .constant = {}},
    {.divisor = 16384, .bitDigits = u"3210", .constant = {}},
};

// TCA's CLKSEL field: CLK_PER divided by 1 to 1024, with no 32 or 128.
inline constexpr ClockSelect kTcaClockSelects[] = {
    {.divisor = 1, .bitDigits = {}, .constant = u"TCA_SINGLE_CLKSEL_DIV1_gc"},
    {.divisor = 2, .bitDigits = {}, .constant = u"TCA_SINGLE_CLKSEL_DIV2_gc"},
    {.divisor = 4, .bitDigits = {}, .constant = u"TCA_SINGLE_CLKSEL_DIV4_gc"},
    {.divisor = 8, .bitDigits = {}, .constant = u"TCA_SINGLE_CLKSEL_DIV8_gc"},
    {.divisor = 16, .bitDigits = {}, .constant = u"TCA_SINGLE_CLKSEL_DIV16_gc"},
    {.divisor = 64, .bitDigits = {}, .constant = u"TCA_SINGLE_CLKSEL_DIV64_gc"},
    {.divisor = 256, .bitDigits = {}, .constant = u"TCA_SINGLE_CLKSEL_DIV256_gc"},
    {.divisor = 1024, .bitDigits = {}, .constant = u"TCA_SINGLE_CLKSEL_DIV1024_gc"},
};

// TCB runs from CLK_PER or CLK_PER / 2. Its third source, TCA's clock, ties
// the two timers' settings together and is left out. The megaAVR 0 and
// tinyAVR 0/1 headers call the two CLKDIVn, the later families DIVn.
inline constexpr ClockSelect kTcbClkdivClockSelects[] = {
    {.divisor = 1, .bitDigits = {}, .constant = u"TCB_CLKSEL_CLKDIV1_gc"},
    {.divisor = 2, .bitDigits = {}, .constant = u"TCB_CLKSEL_CLKDIV2_gc"},
};
inline constexpr ClockSelect kTcbDivClockSelects[] = {
    {.divisor = 1, .bitDigits = {}, .constant = u"TCB_CLKSEL_DIV1_gc"},
    {.divisor = 2, .bitDigits = {}, .constant = u"TCB_CLKSEL_DIV2_gc"},
};

// The timer designs Kalvo knows.
enum class TimerKind : std::uint8_t {
  kClassic,  // Timer/Counter n, named by its registers
  kTca,      // TCAn of the newer parts
  kTcb,      // TCBn
  // The periodic clocks, named by the datasheets' module names, each one
  // a part has; they count a clock of their own, never CLOCK.
  kRtc,      // the RTC's counter of the newer parts: PER and its overflow
  kPit,      // the RTC's periodic interrupt timer
  kWdt,      // the watchdog of the classic parts, in interrupt mode
  // TCD0 of the tinyAVR 1-series and AVR DA/DB/DD: no part offers it, but
  // an Arduino core's table names it (megaTinyCore counts millis() on it).
  kTcd,
};

// Which timer of a part: its design and the number of its instance.
// Timer/Counter1 is {kClassic, 1}, TCB3 {kTcb, 3}.
struct TimerId {
  TimerKind kind = TimerKind::kClassic;
  std::uint8_t instance = 0;

  [[nodiscard]] static constexpr TimerId Classic(std::uint8_t n) noexcept {
    return {TimerKind::kClassic, n};
  }
  [[nodiscard]] static constexpr TimerId Tca(std::uint8_t n) noexcept { return {TimerKind::kTca, n}; }
  [[nodiscard]] static constexpr TimerId Tcb(std::uint8_t n) noexcept { return {TimerKind::kTcb, n}; }
  [[nodiscard]] static constexpr TimerId Rtc() noexcept { return {TimerKind::kRtc, 0}; }
  [[nodiscard]] static constexpr TimerId Pit() noexcept { return {TimerKind::kPit, 0}; }
  [[nodiscard]] static constexpr TimerId Wdt() noexcept { return {TimerKind::kWdt, 0}; }
  [[nodiscard]] static constexpr TimerId Tcd(std::uint8_t n) noexcept { return {TimerKind::kTcd, n}; }
  friend constexpr bool operator==(TimerId, TimerId) noexcept = default;
};

// How each design names its output signals, as the datasheets do: a
// classic timer's OCnx carries the timer's number (OC1A, OC2 for a single
// output), a TCA's or TCB's WOn does not (WO1 of TCA0, WO of a TCB).
struct OutputSignalStem {
  TimerKind kind = TimerKind::kClassic;
  std::u16string_view stem;
  bool numbered = false;  // the timer's number follows the stem
};
inline constexpr OutputSignalStem kOutputSignalStems[] = {
    {.kind = TimerKind::kClassic, .stem = u"OC", .numbered = true},
    {.kind = TimerKind::kTca, .stem = u"WO", .numbered = false},
    {.kind = TimerKind::kTcb, .stem = u"WO", .numbered = false},
};
[[nodiscard]] constexpr const OutputSignalStem& OutputSignalStemOf(TimerKind kind) noexcept {
  for (const OutputSignalStem& stem : kOutputSignalStems) {
    if (stem.kind == kind) return stem;
  }
  return kOutputSignalStems[0];
}

struct TimerRow {
  TimerId id;
  // Counter width: TOP runs 0 .. 2^bits - 1. 0 for a timer whose period is
  // its divisor alone (the PIT's and the watchdog's cycles), TOP always 0.
  std::uint8_t bits = 16;
  // Ticks one period lasts at least: TOP + 1 for the smallest TOP the
  // hardware keeps. Timer4 of the ATmega32U4 replaces an OCR4C below 3 by
  // 3, so a TOP under 3 would not give the period the planner counted.
  std::uint32_t leastTicks = 1;
  std::span<const ClockSelect> clockSelects;
  std::u16string_view vector;
  // The datasheet's name of a TCA or TCB instance, u"TCB0", which the
  // fragment writes before each of its registers (TCB0.CCMP); empty for a
  // classic timer, which is "Timer" and its number.
  std::u16string_view label;
  // What its steps' register names follow: the instance, u"TCB0", for a
  // TCA or TCB (TCB0.CCMP); empty where the steps name whole registers.
  std::u16string_view registerPrefix;
  // A classic timer's register and bit names: its clock select's bits and
  // its compare channels (Timer4 of the ATmega32U4's too); nullptr for TCA
  // and TCB.
  const ClassicNames* names = nullptr;
  const InterruptSetup* interrupt = nullptr;
  // The waves the timer puts on its pins, each mode's first setting for
  // the channel used when none is asked for; empty where Kalvo writes none.
  std::span<const WaveSetting> waves;
  // The clocks it can count, the one it counts unless asked first: the
  // system clock, where it counts that (its waves, and the interrupt of
  // every timer but those of kind kRtc, kPit and kWdt).
  std::span<const TimerClock> clocks = timer_clocks::kSystemOnly;
  // Its wave fragments always say how they are proven, not only when
  // asked: the timers whose waves came with that line (TCA, TCB, Timer4 of
  // the ATmega32U4, Timer1 of the ATtiny25/45/85).
  bool wavesStateProof = false;
  // Its waves are tried only where the timer is named, or a clock of its
  // own asked for: Timer1 of the ATtiny25/45/85, which a question for any
  // timer has always left to Timer0 for a wave, so those answers stay.
  bool wavesWhenNamed = false;

  // Ticks one period can last: TOP + 1 at most.
  constexpr std::uint32_t MaxTicks() const noexcept { return std::uint32_t{1} << bits; }
  // How the timer makes `mode` on `channel`, or nullptr where it cannot.
  [[nodiscard]] constexpr const WaveSetting* Wave(WaveMode mode, char16_t channel) const noexcept {
    for (const WaveSetting& setting : waves) {
      if (setting.mode != mode) continue;
      if (setting.channel == channel) return &setting;
      if (setting.channel == kEveryChannel && names != nullptr &&
          names->Channel(channel) != nullptr) {
        return &setting;
      }
    }
    return nullptr;
  }
  // The channel `mode` uses when none is asked for: its first setting's.
  [[nodiscard]] constexpr char16_t DefaultChannel(WaveMode mode) const noexcept {
    for (const WaveSetting& setting : waves) {
      if (setting.mode != mode) continue;
      if (setting.channel != kEveryChannel) return setting.channel;
      if (names != nullptr && !names->channels.empty()) return names->channels.front().letter;
    }
    return u'A';
  }
  // The channel that answers when `asked` is asked for: a timer with a
  // single output (OC2 of the ATmega8, a TCB's WO) answers to A and to 0.
  [[nodiscard]] constexpr char16_t ChannelAnswering(char16_t asked) const noexcept {
    const bool single =
        names != nullptr
            ? names->channels.size() == 1 && names->channels.front().letter == 0
            : !waves.empty() && waves.front().channel == 0;
    return single && (asked == u'A' || asked == u'0') ? 0 : asked;
  }
  // Whether the timer makes `mode` on any of its channels.
  [[nodiscard]] constexpr bool HasWaveMode(WaveMode mode) const noexcept {
    for (const WaveSetting& setting : waves) {
      if (setting.mode == mode) return true;
    }
    return false;
  }
  // The clock of `source` its waves can count, or nullptr.
  [[nodiscard]] constexpr const TimerClock* Clock(ClockSource source) const noexcept {
    for (const TimerClock& clock : clocks) {
      if (clock.source == source) return &clock;
    }
    return nullptr;
  }
  // Its clock called `name` (TimerClock::name), ASCII letters in either
  // case: u"int32k" is the RTC's INT32K; nullptr where it has none so
  // called. An empty name is its first clock, the one it counts unasked.
  [[nodiscard]] constexpr const TimerClock* ClockNamed(std::u16string_view name) const noexcept {
    if (name.empty()) return clocks.empty() ? nullptr : &clocks.front();
    for (const TimerClock& clock : clocks) {
      if (!clock.name.empty() && EqualIgnoringAsciiCase(clock.name, name)) return &clock;
    }
    return nullptr;
  }
};

namespace timers {

// A classic Timer/Counter n: its identity, names, interrupt and waves.
constexpr TimerRow Classic(const ClassicRegisters& r, std::uint8_t bits,
                           std::span<const ClockSelect> clockSelects,
                           const InterruptSetup& interrupt, std::span<const WaveSetting> waves) {
  TimerRow row;
  row.id = TimerId::Classic(r.n);
  row.bits = bits;
  row.clockSelects = clockSelects;
  row.vector = r.vector;
  row.names = r.names;
  row.interrupt = &interrupt;
  row.waves = waves;
  return row;
}
// 16 bits: TCCRnA, TCCRnB (WGMn3:2 and CSn), ICRn.
template <const ClassicRegisters& R>
constexpr TimerRow SixteenBit() {
  return Classic(R, 16, kSyncClockSelects, classic_setup::SixteenBitInterrupt<R>::kSetup,
                 classic_setup::SixteenBit<*R.names>::kWaves);
}
// 8 bits, two control registers: TCCRnA (COM and WGMn1:0), TCCRnB (WGMn2
// and CSn).
template <const ClassicRegisters& R>
constexpr TimerRow EightBitTwoRegisters(std::span<const ClockSelect> clockSelects) {
  return Classic(R, 8, clockSelects, classic_setup::TwoRegisterInterrupt<R>::kSetup,
                 classic_setup::EightBitTwoRegisters<*R.names>::kWaves);
}
// 8 bits, one control register: TCCRn holds WGM, COM and CSn.
template <const ClassicRegisters& R>
constexpr TimerRow EightBitOneRegister(std::span<const ClockSelect> clockSelects) {
  return Classic(R, 8, clockSelects, classic_setup::OneRegisterInterrupt<R>::kSetup,
                 classic_setup::EightBitOneRegister<*R.names>::kWaves);
}
// A timer whose waves Kalvo does not write: the ATmega16 family's Timer0,
// whose CTC mode no simulator here runs.
constexpr TimerRow InterruptOnly(TimerRow row) {
  row.waves = {};
  return row;
}

namespace registers {
inline constexpr ClassicRegisters kTimer1Timsk{
    .n = 1, .names = &classic_names::kTimer1, .modeBit = u"WGM12", .top = u"OCR1A",
    .mask = u"TIMSK", .maskBit = u"OCIE1A", .vector = u"TIMER1_COMPA_vect"};
inline constexpr ClassicRegisters kTimer1Timsk1{
    .n = 1, .names = &classic_names::kTimer1, .modeBit = u"WGM12", .top = u"OCR1A",
    .mask = u"TIMSK1", .maskBit = u"OCIE1A", .vector = u"TIMER1_COMPA_vect"};
// The ATtiny24/44/84 name their vectors TIMn_...
inline constexpr ClassicRegisters kTimer1Tiny{
    .n = 1, .names = &classic_names::kTimer1, .modeBit = u"WGM12", .top = u"OCR1A",
    .mask = u"TIMSK1", .maskBit = u"OCIE1A", .vector = u"TIM1_COMPA_vect"};
inline constexpr ClassicRegisters kTimer3Etimsk{
    .n = 3, .names = &classic_names::kTimer3, .modeBit = u"WGM32", .top = u"OCR3A",
    .mask = u"ETIMSK", .maskBit = u"OCIE3A", .vector = u"TIMER3_COMPA_vect"};
inline constexpr ClassicRegisters kTimer3{
    .n = 3, .names = &classic_names::kTimer3, .modeBit = u"WGM32", .top = u"OCR3A",
    .mask = u"TIMSK3", .maskBit = u"OCIE3A", .vector = u"TIMER3_COMPA_vect"};
inline constexpr ClassicRegisters kTimer4{
    .n = 4, .names = &classic_names::kTimer4, .modeBit = u"WGM42", .top = u"OCR4A",
    .mask = u"TIMSK4", .maskBit = u"OCIE4A", .vector = u"TIMER4_COMPA_vect"};
// Timer3 and Timer4 of the ATmega328PB: the other parts' mask registers
// and vectors, with names of two channels.
inline constexpr ClassicRegisters kTimer3TwoChannels{
    .n = 3, .names = &classic_names::kTimer3TwoChannels, .modeBit = u"WGM32", .top = u"OCR3A",
    .mask = u"TIMSK3", .maskBit = u"OCIE3A", .vector = u"TIMER3_COMPA_vect"};
inline constexpr ClassicRegisters kTimer4TwoChannels{
    .n = 4, .names = &classic_names::kTimer4TwoChannels, .modeBit = u"WGM42", .top = u"OCR4A",
    .mask = u"TIMSK4", .maskBit = u"OCIE4A", .vector = u"TIMER4_COMPA_vect"};
inline constexpr ClassicRegisters kTimer5{
    .n = 5, .names = &classic_names::kTimer5, .modeBit = u"WGM52", .top = u"OCR5A",
    .mask = u"TIMSK5", .maskBit = u"OCIE5A", .vector = u"TIMER5_COMPA_vect"};
// The single-register 8-bit timers: CTC and their single output.
inline constexpr ClassicRegisters kTimer0Single{
    .n = 0, .names = &classic_names::kTimer0Single, .modeBit = u"WGM01", .top = u"OCR0",
    .mask = u"TIMSK", .maskBit = u"OCIE0", .vector = u"TIMER0_COMP_vect"};
inline constexpr ClassicRegisters kTimer2Single{
    .n = 2, .names = &classic_names::kTimer2Single, .modeBit = u"WGM21", .top = u"OCR2",
    .mask = u"TIMSK", .maskBit = u"OCIE2", .vector = u"TIMER2_COMP_vect"};
// The two-register 8-bit timers: WGMn1 in TCCRnA, TOP in OCRnA.
inline constexpr ClassicRegisters kTimer0Timsk0{
    .n = 0, .names = &classic_names::kTimer0, .modeBit = u"WGM01", .top = u"OCR0A",
    .mask = u"TIMSK0", .maskBit = u"OCIE0A", .vector = u"TIMER0_COMPA_vect"};
inline constexpr ClassicRegisters kTimer0Timsk{
    .n = 0, .names = &classic_names::kTimer0, .modeBit = u"WGM01", .top = u"OCR0A",
    .mask = u"TIMSK", .maskBit = u"OCIE0A", .vector = u"TIMER0_COMPA_vect"};
inline constexpr ClassicRegisters kTimer0Tiny{
    .n = 0, .names = &classic_names::kTimer0, .modeBit = u"WGM01", .top = u"OCR0A",
    .mask = u"TIMSK0", .maskBit = u"OCIE0A", .vector = u"TIM0_COMPA_vect"};
inline constexpr ClassicRegisters kTimer2Timsk2{
    .n = 2, .names = &classic_names::kTimer2, .modeBit = u"WGM21", .top = u"OCR2A",
    .mask = u"TIMSK2", .maskBit = u"OCIE2A", .vector = u"TIMER2_COMPA_vect"};
// Timer1 of the ATtiny25/45/85: CTC1 and CS13:0 in TCCR1, cleared after a
// match with OCR1C; the interrupt is compare A's.
inline constexpr ClassicRegisters kTimer1Tiny85{
    .n = 1, .names = &classic_names::kTimer1Tiny85, .modeBit = u"CTC1", .top = u"OCR1C",
    .mask = u"TIMSK", .maskBit = u"OCIE1A", .vector = u"TIMER1_COMPA_vect", .match = u"OCR1A"};
}  // namespace registers

inline constexpr TimerRow kTimer1Timsk = SixteenBit<registers::kTimer1Timsk>();
inline constexpr TimerRow kTimer1Timsk1 = SixteenBit<registers::kTimer1Timsk1>();
inline constexpr TimerRow kTimer1Tiny = SixteenBit<registers::kTimer1Tiny>();
inline constexpr TimerRow kTimer3Etimsk = SixteenBit<registers::kTimer3Etimsk>();
inline constexpr TimerRow kTimer3 = SixteenBit<registers::kTimer3>();
inline constexpr TimerRow kTimer4 = SixteenBit<registers::kTimer4>();
inline constexpr TimerRow kTimer5 = SixteenBit<registers::kTimer5>();
inline constexpr TimerRow kTimer3TwoChannels = SixteenBit<registers::kTimer3TwoChannels>();
inline constexpr TimerRow kTimer4TwoChannels = SixteenBit<registers::kTimer4TwoChannels>();

// A timer that can count a watch crystal as well (timer_clock.h).
constexpr TimerRow WithClocks(TimerRow row, std::span<const TimerClock> clocks) {
  row.clocks = clocks;
  return row;
}
template <const timer_clocks::AsyncNames& N>
using AsyncTwoChannels = timer_clocks::AsyncCrystal<timer_clocks::AsyncStepsTwoChannels<N>>;
template <const timer_clocks::AsyncNames& N>
using AsyncOneChannel = timer_clocks::AsyncCrystal<timer_clocks::AsyncStepsOneChannel<N>>;
inline constexpr TimerRow kTimer0SingleAsync =
    WithClocks(EightBitOneRegister<registers::kTimer0Single>(kAsyncClockSelects),
               AsyncOneChannel<timer_clocks::kAsyncTimer0Single>::kOwnPins);
inline constexpr TimerRow kTimer2Single =
    EightBitOneRegister<registers::kTimer2Single>(kSyncClockSelects);
// The ATmega16, 32, 8535, 162: TOSC1/TOSC2 pins of their own ...
inline constexpr TimerRow kTimer2SingleAsync =
    WithClocks(EightBitOneRegister<registers::kTimer2Single>(kAsyncClockSelects),
               AsyncOneChannel<timer_clocks::kAsyncTimer2Single>::kOwnPins);
// ... the ATmega8's are its XTAL1/XTAL2.
inline constexpr TimerRow kTimer2SingleAsyncXtalPins =
    WithClocks(EightBitOneRegister<registers::kTimer2Single>(kAsyncClockSelects),
               AsyncOneChannel<timer_clocks::kAsyncTimer2Single>::kOnXtalPins);

inline constexpr TimerRow kTimer0Timsk0 =
    EightBitTwoRegisters<registers::kTimer0Timsk0>(kSyncClockSelects);
inline constexpr TimerRow kTimer0Timsk =
    EightBitTwoRegisters<registers::kTimer0Timsk>(kSyncClockSelects);
inline constexpr TimerRow kTimer0Tiny =
    EightBitTwoRegisters<registers::kTimer0Tiny>(kSyncClockSelects);
// The ATmega48..328P and 328PB: TOSC1/TOSC2 are XTAL1/XTAL2 ...
inline constexpr TimerRow kTimer2Timsk2 =
    WithClocks(EightBitTwoRegisters<registers::kTimer2Timsk2>(kAsyncClockSelects),
               AsyncTwoChannels<timer_clocks::kAsyncTimer2>::kOnXtalPins);
// ... the ATmega164..1284P and 640..2560 have TOSC pins of their own.
inline constexpr TimerRow kTimer2Timsk2OwnPins =
    WithClocks(EightBitTwoRegisters<registers::kTimer2Timsk2>(kAsyncClockSelects),
               AsyncTwoChannels<timer_clocks::kAsyncTimer2>::kOwnPins);

// --- Timers offered for their interrupt only. ---
// Timer0 of the ATmega16/32/8515/8535/162: one control register, TOP in
// OCR0, the system clock's five divisors.
inline constexpr TimerRow kTimer0Single =
    InterruptOnly(EightBitOneRegister<registers::kTimer0Single>(kSyncClockSelects));

// Timer1 of the ATtiny25/45/85: its interrupt counts the system clock in
// CTC1 mode; its waves (instance_waves.h) the system clock or the 64 MHz
// PLL.
constexpr TimerRow Timer1Tiny85() {
  TimerRow row = Classic(registers::kTimer1Tiny85, 8, kPowerOfTwoClockSelects,
                         classic_setup::OneRegisterMatchInterrupt<registers::kTimer1Tiny85>::kSetup,
                         instance_waves::kTimer1Tiny85);
  row.clocks = timer_clocks::kTiny85Timer1;
  row.wavesStateProof = true;
  row.wavesWhenNamed = true;
  return row;
}
inline constexpr TimerRow kTimer1Tiny85 = Timer1Tiny85();

// Timer4 of the ATmega32U4, the 10-bit high-speed timer. It has no CTC
// mode, but its normal mode clears the counter after it reaches OCR4C and
// sets the overflow flag as the count becomes zero, so the overflow
// interrupt comes every N x (OCR4C + 1) cycles.
constexpr TimerRow HighSpeedTimer4() {
  TimerRow row;
  row.id = TimerId::Classic(4);
  row.bits = 10;
  row.leastTicks = 4;
  row.clockSelects = kPowerOfTwoClockSelects;
  row.vector = u"TIMER4_OVF_vect";
  row.names = &classic_names::kTimer4HighSpeed;
  row.interrupt = &interrupt_setups::kTimer4HighSpeed;
  row.waves = instance_waves::kTimer4HighSpeed;
  row.wavesStateProof = true;
  return row;
}
inline constexpr TimerRow kTimer4HighSpeed = HighSpeedTimer4();

// A TCA or TCB: one of the newer parts' timers, named by `label`, its
// registers reached through it (TCA0.SINGLE.PER, TCB1.CCMP).
constexpr TimerRow Instance(TimerId id, std::u16string_view label, std::u16string_view vector,
                            std::span<const ClockSelect> clockSelects,
                            const InterruptSetup& interrupt,
                            std::span<const WaveSetting> waves) {
  TimerRow row;
  row.id = id;
  row.bits = 16;
  row.clockSelects = clockSelects;
  row.vector = vector;
  row.label = label;
  row.registerPrefix = label;
  row.interrupt = &interrupt;
  row.waves = waves;
  row.wavesStateProof = true;
  return row;
}
// megaAVR 0 and tinyAVR 0/1 (their reset's CMDEN bits as 0x03) ...
inline constexpr TimerRow kTca0 =
    Instance(TimerId::Tca(0), u"TCA0", u"TCA0_OVF_vect", kTcaClockSelects,
             interrupt_setups::kTcaLowBits,
             instance_waves::Tca<instance_waves::kTcaStopLowBits>::kWaves);
// ... and the tinyAVR 2 and AVR Dx/Ex, whose headers name CMDEN.
inline constexpr TimerRow kTca0Cmden =
    Instance(TimerId::Tca(0), u"TCA0", u"TCA0_OVF_vect", kTcaClockSelects,
             interrupt_setups::kTcaCmden, instance_waves::Tca<instance_waves::kTcaStopCmden>::kWaves);
inline constexpr TimerRow kTca1Cmden =
    Instance(TimerId::Tca(1), u"TCA1", u"TCA1_OVF_vect", kTcaClockSelects,
             interrupt_setups::kTcaCmden, instance_waves::Tca<instance_waves::kTcaStopCmden>::kWaves);
constexpr TimerRow Tcb(std::uint8_t n, std::u16string_view label, std::u16string_view vector,
                       std::span<const ClockSelect> clockSelects) {
  return Instance(TimerId::Tcb(n), label, vector, clockSelects, interrupt_setups::kTcb,
                  instance_waves::kTcb);
}
// megaAVR 0 and tinyAVR 0/1 (CLKDIVn names) ...
inline constexpr TimerRow kTcb0Clkdiv = Tcb(0, u"TCB0", u"TCB0_INT_vect", kTcbClkdivClockSelects);
inline constexpr TimerRow kTcb1Clkdiv = Tcb(1, u"TCB1", u"TCB1_INT_vect", kTcbClkdivClockSelects);
inline constexpr TimerRow kTcb2Clkdiv = Tcb(2, u"TCB2", u"TCB2_INT_vect", kTcbClkdivClockSelects);
inline constexpr TimerRow kTcb3Clkdiv = Tcb(3, u"TCB3", u"TCB3_INT_vect", kTcbClkdivClockSelects);
// ... and tinyAVR 2 and the AVR Dx/Ex families (DIVn names).
inline constexpr TimerRow kTcb0Div = Tcb(0, u"TCB0", u"TCB0_INT_vect", kTcbDivClockSelects);
inline constexpr TimerRow kTcb1Div = Tcb(1, u"TCB1", u"TCB1_INT_vect", kTcbDivClockSelects);
inline constexpr TimerRow kTcb2Div = Tcb(2, u"TCB2", u"TCB2_INT_vect", kTcbDivClockSelects);
inline constexpr TimerRow kTcb3Div = Tcb(3, u"TCB3", u"TCB3_INT_vect", kTcbDivClockSelects);
inline constexpr TimerRow kTcb4Div = Tcb(4, u"TCB4", u"TCB4_INT_vect", kTcbDivClockSelects);

}  // namespace timers

// The order `--timer any` tries timers in, which decides between equal
// errors: the 16-bit timers first, Timer2 next, and Timer0 last, since
// firmware often keeps Timer0 for its system tick. On the newer parts TCA
// comes before TCB: it has eight divisors to TCB's two, so it reaches
// further; the TCBs follow in number order.
inline constexpr TimerId kTimerPreference[] = {
    TimerId::Classic(1), TimerId::Classic(3), TimerId::Classic(4), TimerId::Classic(5),
    TimerId::Classic(2), TimerId::Classic(0), TimerId::Tca(0),     TimerId::Tca(1),
    TimerId::Tcb(0),     TimerId::Tcb(1),     TimerId::Tcb(2),     TimerId::Tcb(3),
    TimerId::Tcb(4)};

}  // namespace kalvo
