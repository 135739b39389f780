#pragma once
// The periodic clocks as timer rows: the RTC and its periodic interrupt
// timer (PIT) on the megaAVR 0, tinyAVR 0/1/2 and AVR Dx/Ex parts, and the
// watchdog's interrupt on the classic parts. Each counts a clock of its own
// (timer_clock.h), never CLOCK, so a question asks for them by name only.
// Names are avr-libc's (avr/io*.h; RTC.* of the newer parts' headers).

#include <cstdint>

#include "core/hardware/classic_names.h"
#include "core/hardware/interrupt_setup.h"
#include "core/hardware/timer_clock.h"
#include "core/hardware/timer_row.h"

namespace kalvo {

// RTC.CTRLA's PRESCALER: CLK_RTC divided by every power of two 1 .. 32768.
inline constexpr ClockSelect kRtcPrescalers[] = {
    {.divisor = 1, .bitDigits = {}, .constant = u"RTC_PRESCALER_DIV1_gc"},
    {.divisor = 2, .bitDigits = {}, .constant = u"RTC_PRESCALER_DIV2_gc"},
    {.divisor = 4, .bitDigits = {}, .constant = u"RTC_PRESCALER_DIV4_gc"},
    {.divisor = 8, .bitDigits = {}, .constant = u"RTC_PRESCALER_DIV8_gc"},
    {.divisor = 16, .bitDigits = {}, .constant = u"RTC_PRESCALER_DIV16_gc"},
    {.divisor = 32, .bitDigits = {}, .constant = u"RTC_PRESCALER_DIV32_gc"},
    {.divisor = 64, .bitDigits = {}, .constant = u"RTC_PRESCALER_DIV64_gc"},
    {.divisor = 128, .bitDigits = {}, .constant = u"RTC_PRESCALER_DIV128_gc"},
    {.divisor = 256, .bitDigits = {}, .constant = u"RTC_PRESCALER_DIV256_gc"},
    {.divisor = 512, .bitDigits = {}, .constant = u"RTC_PRESCALER_DIV512_gc"},
    {.divisor = 1024, .bitDigits = {}, .constant = u"RTC_PRESCALER_DIV1024_gc"},
    {.divisor = 2048, .bitDigits = {}, .constant = u"RTC_PRESCALER_DIV2048_gc"},
    {.divisor = 4096, .bitDigits = {}, .constant = u"RTC_PRESCALER_DIV4096_gc"},
    {.divisor = 8192, .bitDigits = {}, .constant = u"RTC_PRESCALER_DIV8192_gc"},
    {.divisor = 16384, .bitDigits = {}, .constant = u"RTC_PRESCALER_DIV16384_gc"},
    {.divisor = 32768, .bitDigits = {}, .constant = u"RTC_PRESCALER_DIV32768_gc"},
};

// RTC.PITCTRLA's PERIOD: an interrupt every 4 .. 32768 cycles of CLK_RTC,
// the bit of the RTC's prescaler counter it takes, whatever PRESCALER is.
inline constexpr ClockSelect kPitPeriods[] = {
    {.divisor = 4, .bitDigits = {}, .constant = u"RTC_PERIOD_CYC4_gc"},
    {.divisor = 8, .bitDigits = {}, .constant = u"RTC_PERIOD_CYC8_gc"},
    {.divisor = 16, .bitDigits = {}, .constant = u"RTC_PERIOD_CYC16_gc"},
    {.divisor = 32, .bitDigits = {}, .constant = u"RTC_PERIOD_CYC32_gc"},
    {.divisor = 64, .bitDigits = {}, .constant = u"RTC_PERIOD_CYC64_gc"},
    {.divisor = 128, .bitDigits = {}, .constant = u"RTC_PERIOD_CYC128_gc"},
    {.divisor = 256, .bitDigits = {}, .constant = u"RTC_PERIOD_CYC256_gc"},
    {.divisor = 512, .bitDigits = {}, .constant = u"RTC_PERIOD_CYC512_gc"},
    {.divisor = 1024, .bitDigits = {}, .constant = u"RTC_PERIOD_CYC1024_gc"},
    {.divisor = 2048, .bitDigits = {}, .constant = u"RTC_PERIOD_CYC2048_gc"},
    {.divisor = 4096, .bitDigits = {}, .constant = u"RTC_PERIOD_CYC4096_gc"},
    {.divisor = 8192, .bitDigits = {}, .constant = u"RTC_PERIOD_CYC8192_gc"},
    {.divisor = 16384, .bitDigits = {}, .constant = u"RTC_PERIOD_CYC16384_gc"},
    {.divisor = 32768, .bitDigits = {}, .constant = u"RTC_PERIOD_CYC32768_gc"},
};

// The watchdog's WDP3:0 = k: a time-out every 2K x 2^k cycles of its
// 128 kHz oscillator, k 0 .. 9 (16 ms .. 8 s typ.); 1010 .. 1111 are
// reserved. The digits name WDP0 .. WDP3 (kWatchdogNames).
inline constexpr ClockSelect kWatchdogPeriods[] = {
    {.divisor = 2048, .bitDigits = {}, .constant = {}},
    {.divisor = 4096, .bitDigits = u"0", .constant = {}},
    {.divisor = 8192, .bitDigits = u"1", .constant = {}},
    {.divisor = 16384, .bitDigits = u"10", .constant = {}},
    {.divisor = 32768, .bitDigits = u"2", .constant = {}},
    {.divisor = 65536, .bitDigits = u"20", .constant = {}},
    {.divisor = 131072, .bitDigits = u"21", .constant = {}},
    {.divisor = 262144, .bitDigits = u"210", .constant = {}},
    {.divisor = 524288, .bitDigits = u"3", .constant = {}},
    {.divisor = 1048576, .bitDigits = u"30", .constant = {}},
};

namespace clock_timer_setups {

using namespace steps;

// --- The RTC: stopped while it changes, then in the datasheet's order
// (CLK_RTC chosen by the clock's start; the count and PER; INTCTRL;
// PRESCALER and RTCEN last), each register written only once its busy
// flag in RTC.STATUS is clear, as the RTC synchronises every write to
// its own clock. A stale overflow flag is cleared before the interrupt
// is on. The counter runs 0 .. PER and restarts, the overflow interrupt
// at each restart: every (PER + 1) x N cycles of CLK_RTC. ---
// The RTC is off, its disable synchronised, before its clock changes.
inline constexpr SetupStep kRtcStop[] = {
    WaitWhileSet(u"RTC.STATUS"), Text(u"RTC_CTRLABUSY_bm"),
    Write(u"RTC.CTRLA"), Text(u"0"),
    WaitWhileSet(u"RTC.STATUS"), Text(u"RTC_CTRLABUSY_bm"),
};
inline constexpr SetupStep kRtcStart[] = {
    WaitWhileSet(u"RTC.STATUS"), Text(u"RTC_CNTBUSY_bm"),
    Write(u"RTC.CNT"), Text(u"0"),
    WaitWhileSet(u"RTC.STATUS"), Text(u"RTC_PERBUSY_bm"),
    Write(u"RTC.PER"), Top(ValueFormat::kHex),
    Write(u"RTC.INTFLAGS"), Text(u"RTC_OVF_bm"),
    Write(u"RTC.INTCTRL"), Text(u"RTC_OVF_bm"),
    WaitWhileSet(u"RTC.STATUS"), Text(u"RTC_CTRLABUSY_bm"),
    Write(u"RTC.CTRLA"), DivisorSelect(), Text(u"RTC_RTCEN_bm"),
};
// RTC_CNT_vect serves the overflow and the compare match; neither flag is
// cleared by the vector.
inline constexpr SetupStep kRtcHandler[] = {
    Write(u"RTC.INTFLAGS"), Text(u"RTC_OVF_bm"),
};
inline constexpr InterruptSetup kRtc{.kind = InterruptKind::kOverflow,
                                     .topRegister = u"PER",
                                     .enableRegister = u"RTC.INTCTRL",
                                     .stop = kRtcStop,
                                     .start = kRtcStart,
                                     .handler = kRtcHandler};

// --- The PIT: stopped, its flag cleared and its interrupt on, then PERIOD
// and PITEN once RTC.PITSTATUS's CTRLBUSY is clear. ---
inline constexpr SetupStep kPitStop[] = {
    WaitWhileSet(u"RTC.PITSTATUS"), Text(u"RTC_CTRLBUSY_bm"),
    Write(u"RTC.PITCTRLA"), Text(u"0"),
    WaitWhileSet(u"RTC.PITSTATUS"), Text(u"RTC_CTRLBUSY_bm"),
};
inline constexpr SetupStep kPitStart[] = {
    Write(u"RTC.PITINTFLAGS"), Text(u"RTC_PI_bm"),
    Write(u"RTC.PITINTCTRL"), Text(u"RTC_PI_bm"),
    WaitWhileSet(u"RTC.PITSTATUS"), Text(u"RTC_CTRLBUSY_bm"),
    Write(u"RTC.PITCTRLA"), DivisorSelect(), Text(u"RTC_PITEN_bm"),
};
// The tinyAVR 0/1 errata: "Disabling the RTC Stops the PIT", so the PIT
// alone runs only with the RTC enabled too. RTCEN is set with the RTC's
// other settings kept; the write resets the shared prescaler (another
// erratum), which is why it comes before the PIT starts.
inline constexpr SetupStep kPitStartWithRtc[] = {
    WaitWhileSet(u"RTC.STATUS"), Text(u"RTC_CTRLABUSY_bm"),
    Set(u"RTC.CTRLA"), Text(u"RTC_RTCEN_bm"),
    Write(u"RTC.PITINTFLAGS"), Text(u"RTC_PI_bm"),
    Write(u"RTC.PITINTCTRL"), Text(u"RTC_PI_bm"),
    WaitWhileSet(u"RTC.PITSTATUS"), Text(u"RTC_CTRLBUSY_bm"),
    Write(u"RTC.PITCTRLA"), DivisorSelect(), Text(u"RTC_PITEN_bm"),
};
inline constexpr SetupStep kPitHandler[] = {
    Write(u"RTC.PITINTFLAGS"), Text(u"RTC_PI_bm"),
};
constexpr InterruptSetup Pit(std::span<const SetupStep> start) {
  return {.kind = InterruptKind::kPit, .topRegister = {}, .enableRegister = u"RTC.PITINTCTRL",
          .stop = kPitStop, .start = start, .handler = kPitHandler};
}
inline constexpr InterruptSetup kPit = Pit(kPitStart);
inline constexpr InterruptSetup kPitWithRtc = Pit(kPitStartWithRtc);

// --- The watchdog in interrupt mode (WDE 0, WDIE 1). WDRF in MCUSR
// forces WDE on and must be cleared first; the counter restarts (wdr) so
// the first period is whole; then the timed sequence: WDCE and WDE, and
// within four cycles the mode and WDP3:0 with WDCE cleared. avr-libc's
// wdt_enable() always sets WDE (reset mode), so it is not used. The
// vector clears WDIF, and WDIE stays set in interrupt mode. ---
template <const ClassicNames& N>
struct Watchdog {
  static constexpr SetupStep kStart[] = {
      Clear(u"MCUSR"), Bit(u"WDRF"),
      Call(u"__builtin_avr_wdr"),
      TimedWrite(N.controlA), Bit(u"WDCE"), Bit(u"WDE"),
      Write(N.controlA), Bit(u"WDIE"), DivisorSelect(),
  };
  static constexpr InterruptSetup kSetup{.kind = InterruptKind::kWatchdog,
                                         .topRegister = {},
                                         .enableRegister = N.controlA,
                                         .stop = {},
                                         .start = kStart,
                                         .handler = {}};
};

}  // namespace clock_timer_setups

namespace classic_names {
// The watchdog's control register and its period bits: WDTCSR on most
// parts, WDTCR on the ATtiny25/45/85.
inline constexpr ClassicNames kWatchdogCsr{.controlA = u"WDTCSR", .controlB = {}, .counter = {},
                                           .capture = {}, .wgm = {},
                                           .clockSelect = {u"WDP0", u"WDP1", u"WDP2", u"WDP3"},
                                           .channels = {}};
inline constexpr ClassicNames kWatchdogCr{.controlA = u"WDTCR", .controlB = {}, .counter = {},
                                          .capture = {}, .wgm = {},
                                          .clockSelect = {u"WDP0", u"WDP1", u"WDP2", u"WDP3"},
                                          .channels = {}};
}  // namespace classic_names

namespace timers {

// A periodic clock: named by `label`, its registers named whole.
constexpr TimerRow ClockTimer(TimerId id, std::u16string_view label, std::uint8_t bits,
                              std::span<const ClockSelect> clockSelects,
                              std::u16string_view vector, const InterruptSetup& interrupt,
                              std::span<const TimerClock> clocks,
                              const ClassicNames* names = nullptr) {
  TimerRow row;
  row.id = id;
  row.bits = bits;
  row.clockSelects = clockSelects;
  row.vector = vector;
  row.label = label;
  row.names = names;
  row.interrupt = &interrupt;
  row.clocks = clocks;
  return row;
}
constexpr TimerRow Rtc(std::span<const TimerClock> clocks) {
  return ClockTimer(TimerId::Rtc(), u"RTC", 16, kRtcPrescalers, u"RTC_CNT_vect",
                    clock_timer_setups::kRtc, clocks);
}
constexpr TimerRow Pit(std::span<const TimerClock> clocks, const InterruptSetup& interrupt) {
  return ClockTimer(TimerId::Pit(), u"PIT", 0, kPitPeriods, u"RTC_PIT_vect", interrupt, clocks);
}
template <const ClassicNames& N>
constexpr TimerRow Watchdog(std::u16string_view vector) {
  return ClockTimer(TimerId::Wdt(), u"WDT", 0, kWatchdogPeriods, vector,
                    clock_timer_setups::Watchdog<N>::kSetup, timer_clocks::kWatchdog, &N);
}

// By the RTC's clock names (timer_clock.h) and the tinyAVR 0/1 erratum.
inline constexpr TimerRow kRtcTosc = Rtc(timer_clocks::kRtcTosc);
inline constexpr TimerRow kRtcNoCrystal = Rtc(timer_clocks::kRtcNoCrystal);
inline constexpr TimerRow kRtcXosc = Rtc(timer_clocks::kRtcXosc);
inline constexpr TimerRow kRtcXtal = Rtc(timer_clocks::kRtcXtal);
inline constexpr TimerRow kPitTosc = Pit(timer_clocks::kRtcTosc, clock_timer_setups::kPit);
inline constexpr TimerRow kPitToscWithRtc =
    Pit(timer_clocks::kRtcTosc, clock_timer_setups::kPitWithRtc);
inline constexpr TimerRow kPitNoCrystalWithRtc =
    Pit(timer_clocks::kRtcNoCrystal, clock_timer_setups::kPitWithRtc);
inline constexpr TimerRow kPitXosc = Pit(timer_clocks::kRtcXosc, clock_timer_setups::kPit);
inline constexpr TimerRow kPitXtal = Pit(timer_clocks::kRtcXtal, clock_timer_setups::kPit);

inline constexpr TimerRow kWatchdogCsr = Watchdog<classic_names::kWatchdogCsr>(u"WDT_vect");
inline constexpr TimerRow kWatchdogCr = Watchdog<classic_names::kWatchdogCr>(u"WDT_vect");
// The ATtiny24/44/84(A) headers all name it WATCHDOG_vect.
inline constexpr TimerRow kWatchdogTiny84 = Watchdog<classic_names::kWatchdogCsr>(u"WATCHDOG_vect");
// The ATtiny2313 calls the vector WDT_OVERFLOW_vect, and the ATtiny2313A
// and 4313 the register WDTCR as well.
inline constexpr TimerRow kWatchdogOverflow =
    Watchdog<classic_names::kWatchdogCsr>(u"WDT_OVERFLOW_vect");
inline constexpr TimerRow kWatchdogCrOverflow =
    Watchdog<classic_names::kWatchdogCr>(u"WDT_OVERFLOW_vect");

}  // namespace timers

}  // namespace kalvo
