#pragma once
// The clocks a timer can count for its waves, as data: the system clock,
// which every timer counts, and a clock of its own, such as the 64 MHz PLL
// of the ATtiny25/45/85's Timer1, with the steps that start it and hand it
// to the timer (setup_step.h), written after the wave's stop.

#include <cstdint>
#include <span>

#include "core/hardware/setup_step.h"

namespace kalvo {

enum class ClockSource : std::uint8_t {
  kSystem,  // CLOCK, as the user gives it
  kPll,     // a PLL of the part's, at a fixed frequency
};

struct TimerClock {
  ClockSource source = ClockSource::kSystem;
  std::uint32_t hz = 0;  // 0 for the system clock, whose frequency is the user's
  std::span<const SetupStep> start;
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
    {.source = ClockSource::kPll, .hz = 64'000'000, .start = kTiny85PllStart},
};

}  // namespace timer_clocks

}  // namespace kalvo
