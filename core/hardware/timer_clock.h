#pragma once
// The clocks a timer can count, as data: the system clock, which most
// timers count, and a clock of its own, such as the 64 MHz PLL of the
// ATtiny25/45/85's Timer1 (its waves), the 32.768 kHz oscillators and
// crystal of the RTC, or the watchdog's 128 kHz oscillator, with the steps
// that start it and hand it to the timer (setup_step.h), written after the
// timer's stop, and the steps that wait for the hand-over to settle,
// written before an interrupt is enabled.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/hardware/setup_step.h"

namespace kalvo {

enum class ClockSource : std::uint8_t {
  kSystem,      // CLOCK, as the user gives it
  kPll,         // a PLL of the part's, at a fixed frequency
  kInternal,    // an internal low-power oscillator (32.768 kHz, 1.024 kHz, 128 kHz)
  kCrystal,     // a 32.768 kHz watch crystal on the part's TOSC pins
  kExternal,    // a clock on a pin, at the frequency the user gives
};

// How exact the clock is, for the header; the texts say where the figure
// comes from, or that no datasheet figure is confirmed.
enum class ClockAccuracy : std::uint8_t {
  kSystem,             // CLOCK's own: nothing to say
  kPll,                // the PLL follows the internal RC oscillator
  kCrystal,            // the crystal's own tolerance
  kExternal,           // the external clock's own
  kInternal32k,        // the 32 kHz ULP oscillator: no tolerance confirmed
  kWatchdog128k,       // the 128 kHz watchdog oscillator: no tolerance confirmed
};

// What else the header says about a clock: the pins it takes and what a
// sleep asks of it.
enum class ClockNote : std::uint8_t {
  kNone,
  kRtcCrystal,           // TOSC1/TOSC2 taken; start-up before the first count
  kRtcExternal,          // the EXTCLK pin
  kAsyncOnXtalPins,      // Timer2's TOSC pins are the system crystal's
  kAsyncOwnPins,         // Timer2's TOSC pins are its own
};

struct TimerClock {
  ClockSource source = ClockSource::kSystem;
  std::uint32_t hz = 0;  // 0 for the system clock and an external one: the user's
  std::span<const SetupStep> start;
  // Written after the timer's own steps, before its interrupt is enabled:
  // an asynchronous timer's busy flags waited and its stale flags cleared.
  std::span<const SetupStep> ready = {};
  // Its name on the part, as a front end's choice of timer clock takes it
  // in either case: the datasheet's, u"INT32K" (RTC_CLKSEL_INT32K_gc);
  // empty for a clock no such choice names (the system clock, the PLL,
  // which a wave asks for its own way).
  std::u16string_view name = {};
  ClockAccuracy accuracy = ClockAccuracy::kSystem;
  ClockNote note = ClockNote::kNone;
  // The system clock must be more than this many times the clock's
  // frequency (an asynchronous Timer2's datasheets: four); 0 for no bound.
  std::uint8_t systemClockAbove = 0;
};

namespace timer_clocks {

using namespace steps;

// The system clock and nothing to start.
inline constexpr TimerClock kSystemOnly[] = {{.source = ClockSource::kSystem, .hz = 0, .start = {}}};

// Timer1 of the ATtiny25/45/85. From the system clock the asynchronous
// mode an earlier user may have set is left (PCKE cleared), so the
// prescaler takes CK. From the PLL the datasheet's order: the PLL on and
// 100 us for it to settle, PLOCK polled, then PCKE, which hands the
// prescaler PCK, 8 x the internal RC oscillator: 64 MHz, with LSM (the
// 32 MHz low-speed mode) cleared by the same write.
inline constexpr SetupStep kTiny85SystemStart[] = {
    Clear(u"PLLCSR"), Text(u"_BV(PCKE)"),
};
inline constexpr SetupStep kTiny85PllStart[] = {
    Write(u"PLLCSR"), Text(u"_BV(PLLE)"),
    DelayMicroseconds(100),
    WaitUntilSet(u"PLLCSR"), Bit(u"PLOCK"),
    Set(u"PLLCSR"), Text(u"_BV(PCKE)"),
};
inline constexpr TimerClock kTiny85Timer1[] = {
    {.source = ClockSource::kSystem, .hz = 0, .start = kTiny85SystemStart},
    {.source = ClockSource::kPll, .hz = 64'000'000, .start = kTiny85PllStart,
     .accuracy = ClockAccuracy::kPll},
};

// --- The RTC's clock, CLK_RTC, as RTC.CLKSEL selects it; the PIT counts
// the same. The families spell the choices differently (megaAVR 0 and
// tinyAVR: INT32K, INT1K, TOSC32K; AVR Dx/Ex: OSC32K, OSC1K, XOSC32K, and
// the DD XTAL32K), and the tinyAVR 0 and the 8-pin tinyAVR 1 have no
// crystal. INT1K and OSC1K are the 32 kHz oscillator divided by 32. ---
template <const std::u16string_view& Constant>
struct RtcClockSelect {
  static constexpr SetupStep kStart[] = {Write(u"RTC.CLKSEL"), Text(Constant)};
};
// The crystal: XOSC32KCTRLA is under configuration change protection, and
// its SEL (0: a crystal) and CSUT (start-up, 1K cycles) can change only
// while it is off, so it is turned off, its status waited until it reads
// stopped, then on with both; the RTC, given the crystal after, counts
// once it runs. Microchip's RTC examples do the same.
template <const std::u16string_view& Constant>
struct RtcCrystal {
  static constexpr SetupStep kStart[] = {
      ProtectedWrite(u"CLKCTRL.XOSC32KCTRLA"), Text(u"0"),
      WaitWhileSet(u"CLKCTRL.MCLKSTATUS"), Text(u"CLKCTRL_XOSC32KS_bm"),
      ProtectedWrite(u"CLKCTRL.XOSC32KCTRLA"), Text(u"CLKCTRL_CSUT_1K_gc"),
      Text(u"CLKCTRL_ENABLE_bm"),
      Write(u"RTC.CLKSEL"), Text(Constant),
  };
};
inline constexpr std::u16string_view kInt32k = u"RTC_CLKSEL_INT32K_gc";
inline constexpr std::u16string_view kInt1k = u"RTC_CLKSEL_INT1K_gc";
inline constexpr std::u16string_view kTosc32k = u"RTC_CLKSEL_TOSC32K_gc";
inline constexpr std::u16string_view kOsc32k = u"RTC_CLKSEL_OSC32K_gc";
inline constexpr std::u16string_view kOsc1k = u"RTC_CLKSEL_OSC1K_gc";
inline constexpr std::u16string_view kXosc32k = u"RTC_CLKSEL_XOSC32K_gc";
inline constexpr std::u16string_view kXtal32k = u"RTC_CLKSEL_XTAL32K_gc";
inline constexpr std::u16string_view kExtclk = u"RTC_CLKSEL_EXTCLK_gc";

constexpr TimerClock RtcInternal(std::u16string_view name, std::uint32_t hz,
                                 std::span<const SetupStep> start) {
  return {.source = ClockSource::kInternal, .hz = hz, .start = start, .ready = {}, .name = name,
          .accuracy = ClockAccuracy::kInternal32k, .note = ClockNote::kNone};
}
constexpr TimerClock RtcCrystalClock(std::u16string_view name, std::span<const SetupStep> start) {
  return {.source = ClockSource::kCrystal, .hz = 32768, .start = start, .ready = {}, .name = name,
          .accuracy = ClockAccuracy::kCrystal, .note = ClockNote::kRtcCrystal};
}
inline constexpr TimerClock kRtcExtclk = {
    .source = ClockSource::kExternal, .hz = 0, .start = RtcClockSelect<kExtclk>::kStart,
    .ready = {}, .name = u"EXTCLK", .accuracy = ClockAccuracy::kExternal,
    .note = ClockNote::kRtcExternal};

// megaAVR 0, tinyAVR 1 with 14 to 24 pins, tinyAVR 2.
inline constexpr TimerClock kRtcTosc[] = {
    RtcInternal(u"INT32K", 32768, RtcClockSelect<kInt32k>::kStart),
    RtcInternal(u"INT1K", 1024, RtcClockSelect<kInt1k>::kStart),
    RtcCrystalClock(u"TOSC32K", RtcCrystal<kTosc32k>::kStart),
    kRtcExtclk,
};
// tinyAVR 0 (no XOSC32K in its headers) and the 8-pin tinyAVR 1, whose
// header has XOSC32K but whose package bonds out no TOSC pins.
inline constexpr TimerClock kRtcNoCrystal[] = {
    RtcInternal(u"INT32K", 32768, RtcClockSelect<kInt32k>::kStart),
    RtcInternal(u"INT1K", 1024, RtcClockSelect<kInt1k>::kStart),
    kRtcExtclk,
};
// AVR DA, DB, DU, EA, EB.
inline constexpr TimerClock kRtcXosc[] = {
    RtcInternal(u"OSC32K", 32768, RtcClockSelect<kOsc32k>::kStart),
    RtcInternal(u"OSC1K", 1024, RtcClockSelect<kOsc1k>::kStart),
    RtcCrystalClock(u"XOSC32K", RtcCrystal<kXosc32k>::kStart),
    kRtcExtclk,
};
// AVR DD.
inline constexpr TimerClock kRtcXtal[] = {
    RtcInternal(u"OSC32K", 32768, RtcClockSelect<kOsc32k>::kStart),
    RtcInternal(u"OSC1K", 1024, RtcClockSelect<kOsc1k>::kStart),
    RtcCrystalClock(u"XTAL32K", RtcCrystal<kXtal32k>::kStart),
    kRtcExtclk,
};

// --- The watchdog's own 128 kHz oscillator, its only clock. ---
inline constexpr TimerClock kWatchdog[] = {
    {.source = ClockSource::kInternal, .hz = 128000, .start = {}, .ready = {}, .name = u"INT128K",
     .accuracy = ClockAccuracy::kWatchdog128k, .note = ClockNote::kNone}};

// --- A classic timer run from a 32.768 kHz crystal on TOSC1/TOSC2 (AS2,
// or AS0 on the ATmega64/128), in the datasheets' order: its interrupts
// off, the clock switched (EXCLK, where there is one, cleared first: a
// crystal runs only without it), then the timer's registers and the
// count written (start), each busy flag of ASSR waited until the value
// is latched, the flags a switch may have set cleared (ready), and only
// then the interrupt on (InterruptSetup::enable). ---
struct AsyncNames {
  std::u16string_view mask;      // TIMSK2, TIMSK
  std::u16string_view flags;     // TIFR2, TIFR
  std::u16string_view counter;   // TCNT2
  std::u16string_view select;    // AS2
  std::u16string_view external;  // EXCLK, where there is one
  std::array<std::u16string_view, 3> interruptBits;  // OCIE2B, OCIE2A, TOIE2: those there are
  std::array<std::u16string_view, 3> flagBits;       // OCF2B, OCF2A, TOV2
  std::array<std::u16string_view, 5> busyBits;       // TCN2UB, OCR2AUB, ...
};
// The steps of a timer with two compare units and EXCLK (TIMSK2) ...
template <const AsyncNames& N>
struct AsyncStepsTwoChannels {
  static constexpr SetupStep kStart[] = {
      Clear(N.mask), Bit(N.interruptBits[0]), Bit(N.interruptBits[1]), Bit(N.interruptBits[2]),
      Clear(u"ASSR"), Bit(N.external),
      Set(u"ASSR"), Bit(N.select),
      Write(N.counter), Text(u"0"),
  };
  static constexpr SetupStep kReady[] = {
      WaitWhileSet(u"ASSR"), Bit(N.busyBits[0]), Bit(N.busyBits[1]), Bit(N.busyBits[2]),
      Bit(N.busyBits[3]), Bit(N.busyBits[4]),
      Write(N.flags), Bit(N.flagBits[0]), Bit(N.flagBits[1]), Bit(N.flagBits[2]),
  };
};
// ... and of one with a single unit, sharing TIMSK with the other timers.
template <const AsyncNames& N>
struct AsyncStepsOneChannel {
  static constexpr SetupStep kStart[] = {
      Clear(N.mask), Bit(N.interruptBits[0]), Bit(N.interruptBits[1]),
      Set(u"ASSR"), Bit(N.select),
      Write(N.counter), Text(u"0"),
  };
  static constexpr SetupStep kReady[] = {
      WaitWhileSet(u"ASSR"), Bit(N.busyBits[0]), Bit(N.busyBits[1]), Bit(N.busyBits[2]),
      Write(N.flags), Bit(N.flagBits[0]), Bit(N.flagBits[1]),
  };
};
template <typename Steps>
struct AsyncCrystal {
  static constexpr TimerClock Crystal(ClockNote note) {
    return {.source = ClockSource::kCrystal, .hz = 32768, .start = Steps::kStart,
            .ready = Steps::kReady, .name = u"TOSC32K", .accuracy = ClockAccuracy::kCrystal,
            .note = note, .systemClockAbove = 4};
  }
  // The system clock first, as the timer has always counted it: nothing
  // to start, so those answers stay as they were.
  static constexpr TimerClock kOnXtalPins[] = {
      {.source = ClockSource::kSystem, .hz = 0, .start = {}},
      Crystal(ClockNote::kAsyncOnXtalPins)};
  static constexpr TimerClock kOwnPins[] = {
      {.source = ClockSource::kSystem, .hz = 0, .start = {}},
      Crystal(ClockNote::kAsyncOwnPins)};
};
// ATmega48..328P, 328PB, 164..1284P, 640..2560: TIMSK2 and ASSR with EXCLK.
inline constexpr AsyncNames kAsyncTimer2{
    .mask = u"TIMSK2", .flags = u"TIFR2", .counter = u"TCNT2", .select = u"AS2",
    .external = u"EXCLK", .interruptBits = {u"OCIE2B", u"OCIE2A", u"TOIE2"},
    .flagBits = {u"OCF2B", u"OCF2A", u"TOV2"},
    .busyBits = {u"TCN2UB", u"OCR2AUB", u"OCR2BUB", u"TCR2AUB", u"TCR2BUB"}};
// ATmega8, 16, 32, 8535, 162: Timer2 beside the other timers in TIMSK.
inline constexpr AsyncNames kAsyncTimer2Single{
    .mask = u"TIMSK", .flags = u"TIFR", .counter = u"TCNT2", .select = u"AS2", .external = {},
    .interruptBits = {u"OCIE2", u"TOIE2", {}}, .flagBits = {u"OCF2", u"TOV2", {}},
    .busyBits = {u"TCN2UB", u"OCR2UB", u"TCR2UB", {}, {}}};
// ATmega64, 128: Timer0 is the asynchronous one.
inline constexpr AsyncNames kAsyncTimer0Single{
    .mask = u"TIMSK", .flags = u"TIFR", .counter = u"TCNT0", .select = u"AS0", .external = {},
    .interruptBits = {u"OCIE0", u"TOIE0", {}}, .flagBits = {u"OCF0", u"TOV0", {}},
    .busyBits = {u"TCN0UB", u"OCR0UB", u"TCR0UB", {}, {}}};

}  // namespace timer_clocks

}  // namespace kalvo
