#pragma once
// The AVR timers Kalvo sets up, as data: what each timer is, its
// clock-select divisors, its register layout and the registers and bits its
// interrupt is set up with, and how each of its modes is proven. Names are
// avr-libc's (avr/io*.h). A part lists the rows it has in avr_part.h; a
// timer of a new design is one more row here.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/hardware/classic_names.h"
#include "core/hardware/instance_setup.h"
#include "core/hardware/instance_waves.h"
#include "core/hardware/proof.h"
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

// The timer designs the fragment knows how to set up.
enum class TimerKind : std::uint8_t {
  kClassic,  // Timer/Counter n, named by its registers below
  kTca,      // TCAn of the newer parts: single-slope normal mode, PER as TOP
  kTcb,      // TCBn: periodic-interrupt mode, CCMP as TOP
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
  friend constexpr bool operator==(TimerId, TimerId) noexcept = default;
};

// Where a classic timer keeps its mode and clock-select bits, which decides
// how its fragments write them and which wave modes it has.
enum class TimerLayout : std::uint8_t {
  // 16 bits: TCCRnA (COM and WGMn1:0), TCCRnB (WGMn3:2 and CSn), ICRn
  kSixteenBit,
  // 8 bits, two control registers: TCCRnA (COM and WGMn1:0), TCCRnB
  // (WGMn2 and CSn); PWM with TOP in OCRnA on channel B
  kEightBitTwoRegisters,
  // 8 bits, one: TCCRn holds WGM, COM and CSn (or CTC1 and CS1n); CTC, or
  // PWM with TOP 0xFF on its single output
  kEightBitOneRegister,
  // TCA and TCB: the fragment names their registers through the instance
  // (TCA0.SINGLE.CTRLA, TCB1.CCMP)
  kInstance,
  // Timer4 of the ATmega32U4: 10 bits written through TC4H, TOP in OCR4C,
  // the mode in PWM4x and WGM41:40, CS43:0 in TCCR4B; set up, as TCA and
  // TCB are, by lists of statements, with no instance before the registers
  kHighSpeed,
};

struct TimerRow {
  TimerId id;
  std::uint8_t bits = 16;  // counter width: TOP runs 0 .. 2^bits - 1
  // Ticks one period lasts at least: TOP + 1 for the smallest TOP the
  // hardware keeps. Timer4 of the ATmega32U4 replaces an OCR4C below 3 by
  // 3, so a TOP under 3 would not give the period the planner counted.
  std::uint32_t leastTicks = 1;
  std::span<const ClockSelect> clockSelects;
  TimerLayout layout = TimerLayout::kSixteenBit;
  // The interrupt, set up in CTC mode. clearedRegister is written 0 first,
  // so no PWM or output-compare pin setting is left over; empty where the
  // timer's mode bits share a register with its clock select alone.
  std::u16string_view clearedRegister;
  std::u16string_view modeRegister;   // holds the CTC mode bit
  std::u16string_view modeBit;        // WGMn1, WGMn2 or CTC1
  std::u16string_view clockRegister;  // holds the CSn bits; may be modeRegister
  std::u16string_view compareRegister;  // holds TOP
  std::u16string_view maskRegister;  // holds the compare-match interrupt enable
  std::u16string_view maskBit;
  std::u16string_view vector;
  // The compare register that raises the interrupt, when it is not the one
  // that holds TOP: the ATtiny25/45/85's Timer1 clears on OCR1C, but only
  // compare A interrupts, so OCR1A is set to TOP as well.
  std::u16string_view matchRegister;
  // The datasheet's name of a TCA or TCB instance, u"TCB0"; empty for a
  // classic timer, which is "Timer" and its number.
  std::u16string_view label;
  // A classic timer's register and bit names (Timer4 of the ATmega32U4's
  // too, for its clock select and channels); nullptr for TCA and TCB.
  const ClassicNames* names = nullptr;
  // The statements that set up the interrupt of a TCA, a TCB or Timer4 of
  // the ATmega32U4; nullptr for the other classic timers, whose fragment
  // the fields above write.
  const InstanceInterrupt* instanceInterrupt = nullptr;
  // The waves the timer puts on its pins, each mode's first setting for
  // the channel used when none is asked for; empty where Kalvo writes none.
  std::span<const WaveSetting> waves;
  // Its waves are tried only where the timer is named, or its PLL asked
  // for: Timer1 of the ATtiny25/45/85, which --timer any has always left
  // to Timer0 for a wave, so those answers stay.
  bool wavesWhenNamed = false;
  // A timer that can count the PLL's clock for its waves (Timer1 of the
  // ATtiny25/45/85): the row of it so clocked, which has its own waves'
  // set-up; nullptr where it cannot. That row's pllHz is the PLL's
  // frequency, 0 on every row counting the system clock.
  const TimerRow* pllRow = nullptr;
  std::uint32_t pllHz = 0;

  // Ticks one period can last: TOP + 1 at most.
  constexpr std::uint32_t MaxTicks() const noexcept { return std::uint32_t{1} << bits; }
  // The CTC mode bit and the clock select go into one register, in one
  // statement: TCCRnB of a 16-bit timer, TCCRn of a one-register one.
  constexpr bool ModeAndClockInOneRegister() const noexcept {
    return layout != TimerLayout::kEightBitTwoRegisters;
  }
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
};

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
  std::u16string_view match = {};  // see TimerRow::matchRegister
};

namespace timers {

// What every classic row shares: its identity, its clock selects, its
// names, the registers its interrupt is set up with and its waves.
constexpr TimerRow Classic(const ClassicRegisters& r, std::uint8_t bits,
                           std::span<const ClockSelect> clockSelects, TimerLayout layout,
                           std::span<const WaveSetting> waves) {
  TimerRow row;
  row.id = TimerId::Classic(r.n);
  row.names = r.names;
  row.waves = waves;
  row.bits = bits;
  row.clockSelects = clockSelects;
  row.layout = layout;
  row.compareRegister = r.top;
  row.modeBit = r.modeBit;
  row.maskRegister = r.mask;
  row.maskBit = r.maskBit;
  row.vector = r.vector;
  row.matchRegister = r.match;
  return row;
}
// 16 bits: TCCRnA cleared, WGMn2 and the clock select in TCCRnB, TOP in OCRnA.
constexpr TimerRow SixteenBit(const ClassicRegisters& r) {
  TimerRow row =
      Classic(r, 16, kSyncClockSelects, TimerLayout::kSixteenBit, wave_settings::kSixteenBit);
  row.clearedRegister = r.names->controlA;
  row.modeRegister = r.names->controlB;
  row.clockRegister = r.names->controlB;
  return row;
}
// 8 bits, two control registers: WGMn1 in TCCRnA, the clock select in TCCRnB.
constexpr TimerRow EightBitTwoRegisters(const ClassicRegisters& r,
                                        std::span<const ClockSelect> clockSelects) {
  TimerRow row = Classic(r, 8, clockSelects, TimerLayout::kEightBitTwoRegisters,
                         wave_settings::kEightBitTwoRegisters);
  row.modeRegister = r.names->controlA;
  row.clockRegister = r.names->controlB;
  return row;
}
// 8 bits, one control register: the mode bit and the clock select in TCCRn.
constexpr TimerRow EightBitOneRegister(const ClassicRegisters& r,
                                       std::span<const ClockSelect> clockSelects) {
  TimerRow row = Classic(r, 8, clockSelects, TimerLayout::kEightBitOneRegister,
                         wave_settings::kEightBitOneRegister);
  row.modeRegister = r.names->controlA;
  row.clockRegister = r.names->controlA;
  return row;
}
// A timer whose waves Kalvo does not write: the ATmega16 family's Timer0,
// whose CTC mode no simulator here runs.
constexpr TimerRow InterruptOnly(TimerRow row) {
  row.waves = {};
  return row;
}

inline constexpr TimerRow kTimer1Timsk = SixteenBit(
    {.n = 1, .names = &classic_names::kTimer1, .modeBit = u"WGM12", .top = u"OCR1A",
     .mask = u"TIMSK", .maskBit = u"OCIE1A", .vector = u"TIMER1_COMPA_vect"});
inline constexpr TimerRow kTimer1Timsk1 = SixteenBit(
    {.n = 1, .names = &classic_names::kTimer1, .modeBit = u"WGM12", .top = u"OCR1A",
     .mask = u"TIMSK1", .maskBit = u"OCIE1A", .vector = u"TIMER1_COMPA_vect"});
// The ATtiny24/44/84 name their vectors TIMn_...
inline constexpr TimerRow kTimer1Tiny = SixteenBit(
    {.n = 1, .names = &classic_names::kTimer1, .modeBit = u"WGM12", .top = u"OCR1A",
     .mask = u"TIMSK1", .maskBit = u"OCIE1A", .vector = u"TIM1_COMPA_vect"});
inline constexpr TimerRow kTimer3Etimsk = SixteenBit(
    {.n = 3, .names = &classic_names::kTimer3, .modeBit = u"WGM32", .top = u"OCR3A",
     .mask = u"ETIMSK", .maskBit = u"OCIE3A", .vector = u"TIMER3_COMPA_vect"});
inline constexpr TimerRow kTimer3 = SixteenBit(
    {.n = 3, .names = &classic_names::kTimer3, .modeBit = u"WGM32", .top = u"OCR3A",
     .mask = u"TIMSK3", .maskBit = u"OCIE3A", .vector = u"TIMER3_COMPA_vect"});
inline constexpr TimerRow kTimer4 = SixteenBit(
    {.n = 4, .names = &classic_names::kTimer4, .modeBit = u"WGM42", .top = u"OCR4A",
     .mask = u"TIMSK4", .maskBit = u"OCIE4A", .vector = u"TIMER4_COMPA_vect"});
inline constexpr TimerRow kTimer5 = SixteenBit(
    {.n = 5, .names = &classic_names::kTimer5, .modeBit = u"WGM52", .top = u"OCR5A",
     .mask = u"TIMSK5", .maskBit = u"OCIE5A", .vector = u"TIMER5_COMPA_vect"});

// The single-register 8-bit timers: CTC and their single output.
inline constexpr ClassicRegisters kTimer0SingleRegisters{
    .n = 0, .names = &classic_names::kTimer0Single, .modeBit = u"WGM01", .top = u"OCR0",
    .mask = u"TIMSK", .maskBit = u"OCIE0", .vector = u"TIMER0_COMP_vect"};
inline constexpr ClassicRegisters kTimer2SingleRegisters{
    .n = 2, .names = &classic_names::kTimer2Single, .modeBit = u"WGM21", .top = u"OCR2",
    .mask = u"TIMSK", .maskBit = u"OCIE2", .vector = u"TIMER2_COMP_vect"};
inline constexpr TimerRow kTimer0SingleAsync =
    EightBitOneRegister(kTimer0SingleRegisters, kAsyncClockSelects);
inline constexpr TimerRow kTimer2Single =
    EightBitOneRegister(kTimer2SingleRegisters, kSyncClockSelects);
inline constexpr TimerRow kTimer2SingleAsync =
    EightBitOneRegister(kTimer2SingleRegisters, kAsyncClockSelects);

// The two-register 8-bit timers: WGMn1 in TCCRnA, TOP in OCRnA.
inline constexpr TimerRow kTimer0Timsk0 = EightBitTwoRegisters(
    {.n = 0, .names = &classic_names::kTimer0, .modeBit = u"WGM01", .top = u"OCR0A",
     .mask = u"TIMSK0", .maskBit = u"OCIE0A", .vector = u"TIMER0_COMPA_vect"},
    kSyncClockSelects);
inline constexpr TimerRow kTimer0Timsk = EightBitTwoRegisters(
    {.n = 0, .names = &classic_names::kTimer0, .modeBit = u"WGM01", .top = u"OCR0A",
     .mask = u"TIMSK", .maskBit = u"OCIE0A", .vector = u"TIMER0_COMPA_vect"},
    kSyncClockSelects);
inline constexpr TimerRow kTimer0Tiny = EightBitTwoRegisters(
    {.n = 0, .names = &classic_names::kTimer0, .modeBit = u"WGM01", .top = u"OCR0A",
     .mask = u"TIMSK0", .maskBit = u"OCIE0A", .vector = u"TIM0_COMPA_vect"},
    kSyncClockSelects);
inline constexpr TimerRow kTimer2Timsk2 = EightBitTwoRegisters(
    {.n = 2, .names = &classic_names::kTimer2, .modeBit = u"WGM21", .top = u"OCR2A",
     .mask = u"TIMSK2", .maskBit = u"OCIE2A", .vector = u"TIMER2_COMPA_vect"},
    kAsyncClockSelects);

// --- Timers offered for their interrupt only. ---
// Timer0 of the ATmega16/32/8515/8535/162: one control register, TOP in
// OCR0, the system clock's five divisors.
inline constexpr TimerRow kTimer0Single =
    InterruptOnly(EightBitOneRegister(kTimer0SingleRegisters, kSyncClockSelects));
// Timer1 of the ATtiny25/45/85: CTC1 and CS13:0 in TCCR1, cleared after a
// match with OCR1C; the interrupt is compare A's. Its waves are set up by
// statements (instance_waves.h), from the system clock or from the 64 MHz
// PLL; the interrupt counts the system clock only.
constexpr TimerRow Timer1Tiny85(std::span<const WaveSetting> waves) {
  TimerRow row = EightBitOneRegister(
      {.n = 1, .names = &classic_names::kTimer1Tiny85, .modeBit = u"CTC1", .top = u"OCR1C",
       .mask = u"TIMSK", .maskBit = u"OCIE1A", .vector = u"TIMER1_COMPA_vect",
       .match = u"OCR1A"},
      kPowerOfTwoClockSelects);
  row.waves = waves;
  row.wavesWhenNamed = true;
  return row;
}
constexpr TimerRow Timer1Tiny85Pll() {
  TimerRow row = Timer1Tiny85(wave_settings::kTimer1Tiny85Pll);
  row.pllHz = 64'000'000;
  return row;
}
inline constexpr TimerRow kTimer1Tiny85Pll = Timer1Tiny85Pll();
constexpr TimerRow Timer1Tiny85SystemClock() {
  TimerRow row = Timer1Tiny85(wave_settings::kTimer1Tiny85);
  row.pllRow = &kTimer1Tiny85Pll;
  return row;
}
inline constexpr TimerRow kTimer1Tiny85 = Timer1Tiny85SystemClock();

// TCAn and TCBn: the fragment names their registers through the instance
// (TCA0.SINGLE.PER, TCB1.CCMP), so a row holds the instance, its vector and
// its clock selects.
// A TCA or TCB: one of the newer parts' timers, named by `label`.
constexpr TimerRow Instance(TimerId id, std::u16string_view label, std::u16string_view vector,
                            std::span<const ClockSelect> clockSelects,
                            const InstanceInterrupt& interrupt,
                            std::span<const WaveSetting> waves) {
  TimerRow row;
  row.instanceInterrupt = &interrupt;
  row.waves = waves;
  row.id = id;
  row.bits = 16;
  row.clockSelects = clockSelects;
  row.layout = TimerLayout::kInstance;
  row.vector = vector;
  row.label = label;
  return row;
}
constexpr TimerRow Tca(std::uint8_t n, std::u16string_view label, std::u16string_view vector,
                       std::span<const WaveSetting> waves) {
  return Instance(TimerId::Tca(n), label, vector, kTcaClockSelects, instance_setup::kTca, waves);
}
constexpr TimerRow Tcb(std::uint8_t n, std::u16string_view label, std::u16string_view vector,
                       std::span<const ClockSelect> clockSelects) {
  return Instance(TimerId::Tcb(n), label, vector, clockSelects, instance_setup::kTcb,
                  wave_settings::kTcb);
}
// Timer4 of the ATmega32U4, the 10-bit high-speed timer. It has no CTC
// mode, but its normal mode clears the counter after it reaches OCR4C and
// sets the overflow flag as the count becomes zero, so the overflow
// interrupt comes every N x (OCR4C + 1) cycles. Its statements (in
// instance_setup.h and instance_waves.h) name its registers with no
// instance before them.
constexpr TimerRow HighSpeedTimer4() {
  TimerRow row;
  row.id = TimerId::Classic(4);
  row.bits = 10;
  row.leastTicks = 4;
  row.clockSelects = kPowerOfTwoClockSelects;
  row.layout = TimerLayout::kHighSpeed;
  row.vector = u"TIMER4_OVF_vect";
  row.names = &classic_names::kTimer4HighSpeed;
  row.instanceInterrupt = &instance_setup::kTimer4HighSpeed;
  row.waves = wave_settings::kTimer4HighSpeed;
  return row;
}
inline constexpr TimerRow kTimer4HighSpeed = HighSpeedTimer4();

// megaAVR 0 and tinyAVR 0/1 ...
inline constexpr TimerRow kTca0 = Tca(0, u"TCA0", u"TCA0_OVF_vect", wave_settings::kTca);
// ... and the tinyAVR 2 and AVR Dx/Ex, whose waves reset TCA with CMDEN.
inline constexpr TimerRow kTca0Cmden = Tca(0, u"TCA0", u"TCA0_OVF_vect", wave_settings::kTcaCmden);
inline constexpr TimerRow kTca1Cmden = Tca(1, u"TCA1", u"TCA1_OVF_vect", wave_settings::kTcaCmden);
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
