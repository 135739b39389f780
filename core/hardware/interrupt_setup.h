#pragma once
// How the fragment sets up a timer's periodic interrupt, as data: the
// interrupt's kind, which names it in the header and the handler's
// comment, and the steps KalvoInit() writes and the handler starts with
// (setup_step.h). The classic timers' are built from their names in
// classic_setup.h; TCA's, TCB's and Timer4 of the ATmega32U4's are here.
// Names are avr-libc's (avr/io*.h of the megaAVR 0, tinyAVR 0/1/2 and AVR
// Dx/Ex parts, reached through the instance: TCA0.SINGLE.PER; avr/iom32u4.h,
// with no instance: OCR4C).

#include <cstdint>
#include <span>
#include <string_view>

#include "core/hardware/setup_step.h"

namespace kalvo {

// What raises the interrupt, for the header and the handler's comment.
enum class InterruptKind : std::uint8_t {
  kCompareMatch,  // CTC: the counter cleared at the match with TOP
  kOverflow,      // normal mode: the counter wraps after TOP (TCA, Timer4)
  kPeriodic,      // TCB's periodic-interrupt mode: CAPT as the count restarts
  // The RTC's periodic interrupt timer: a bit of the RTC's prescaler
  // counter, whose phase the fragment does not set.
  kPit,
  kWatchdog,      // the watchdog's time-out, in interrupt mode
};

struct InterruptSetup {
  InterruptKind kind = InterruptKind::kCompareMatch;
  // Where TOP is, for the header: u"PER"; the header of a compare-match
  // interrupt gives TOP alone.
  std::u16string_view topRegister;
  // Where the interrupt's enable bit is, for the part list: u"TIMSK1".
  std::u16string_view enableRegister;
  // The timer stopped and reset, as its waves stop it too, then the
  // interrupt's own steps.
  std::span<const SetupStep> stop;
  std::span<const SetupStep> start;
  // The interrupt turned on, last: after the steps of a timer clock that
  // must settle first (TimerClock::ready). Empty where `start` ends with it.
  std::span<const SetupStep> enable = {};
  // What the handler does first: the newer parts do not clear TCA's and
  // TCB's flags on entry, and left set, the interrupt would come again at
  // once, forever. Nothing where the hardware clears the flag as the vector
  // runs.
  std::span<const SetupStep> handler;
};

namespace interrupt_setups {

using namespace steps;

// --- TCAn: stopped, then hard-reset; the reset acts only while the timer
// is off, and clears whatever an earlier user (an Arduino core's
// analogWrite) set. megaTinyCore and DxCore leave every TCA in split mode,
// where a reset must be given through the split view and name both halves
// (CMDEN, the two low bits, which in single mode are DIR and LUPD; those
// are cleared after, as the reset may not undo them). The tinyAVR 2 and
// AVR Dx/Ex headers name CMDEN. The megaAVR 0 and tinyAVR 0/1 headers do
// not, though those parts need the bits as well: there the reset takes
// them as the literal 0x03. ---
inline constexpr SetupStep kTcaStopCmden[] = {
    Write(u".SINGLE.CTRLA"), Text(u"0"),
    Write(u".SPLIT.CTRLESET"), Text(u"TCA_SPLIT_CMD_RESET_gc|TCA_SPLIT_CMDEN_BOTH_gc"),
    Write(u".SINGLE.CTRLECLR"), Text(u"TCA_SINGLE_DIR_bm|TCA_SINGLE_LUPD_bm"),
};
inline constexpr SetupStep kTcaStopLowBits[] = {
    Write(u".SINGLE.CTRLA"), Text(u"0"),
    Write(u".SPLIT.CTRLESET"), Text(u"TCA_SPLIT_CMD_RESET_gc|0x03"),
    Write(u".SINGLE.CTRLECLR"), Text(u"TCA_SINGLE_DIR_bm|TCA_SINGLE_LUPD_bm"),
};
// In normal mode the counter runs 0 .. PER and wraps, with an overflow
// interrupt at each wrap.
inline constexpr SetupStep kTcaStart[] = {
    Write(u".SINGLE.PER"), Top(ValueFormat::kHex),
    Write(u".SINGLE.INTCTRL"), Text(u"TCA_SINGLE_OVF_bm"),
    Write(u".SINGLE.CTRLA"), DivisorSelect(), Text(u"TCA_SINGLE_ENABLE_bm"),
};
inline constexpr SetupStep kTcaHandler[] = {
    Write(u".SINGLE.INTFLAGS"), Text(u"TCA_SINGLE_OVF_bm"),
};
// The families differ only in how the reset names both halves.
constexpr InterruptSetup Tca(std::span<const SetupStep> stop) {
  return {.kind = InterruptKind::kOverflow, .topRegister = u"PER",
          .enableRegister = u".SINGLE.INTCTRL", .stop = stop, .start = kTcaStart,
          .handler = kTcaHandler};
}
inline constexpr InterruptSetup kTcaCmden = Tca(kTcaStopCmden);
inline constexpr InterruptSetup kTcaLowBits = Tca(kTcaStopLowBits);

// --- TCBn in periodic-interrupt mode: the counter runs 0 .. CCMP and
// restarts, with the CAPT interrupt at each restart. Event input off, so
// nothing but the count restarts it. ---
inline constexpr SetupStep kTcbStop[] = {
    Write(u".CTRLA"), Text(u"0"),
};
inline constexpr SetupStep kTcbStart[] = {
    Write(u".CTRLB"), Text(u"TCB_CNTMODE_INT_gc"),
    Write(u".EVCTRL"), Text(u"0"),
    Write(u".CNT"), Text(u"0"),
    Write(u".CCMP"), Top(ValueFormat::kHex),
    Write(u".INTCTRL"), Text(u"TCB_CAPT_bm"),
    Write(u".CTRLA"), DivisorSelect(), Text(u"TCB_ENABLE_bm"),
};
inline constexpr SetupStep kTcbHandler[] = {
    Write(u".INTFLAGS"), Text(u"TCB_CAPT_bm"),
};
inline constexpr InterruptSetup kTcb{.kind = InterruptKind::kPeriodic,
                                     .topRegister = u"CCMP",
                                     .enableRegister = u".INTCTRL",
                                     .stop = kTcbStop,
                                     .start = kTcbStart,
                                     .handler = kTcbHandler};

// --- Timer4 of the ATmega32U4: stopped; its clock taken from the system
// clock (PLLTM1:0 = 00) rather than the PLL, as CLOCK is; every control
// register 0, which is normal mode, where OCR4x and OCR4C are written
// straight (the PWM modes buffer them until the counter wraps): no PWM, no
// output, no fault protection, no enhanced mode; the count 0. PWM4X, which
// would invert the outputs, is in TCCR4B and cleared with the clock
// select. PLLFRQ also holds the USB clock's settings, kept. ---
inline constexpr SetupStep kTimer4Stop[] = {
    Write(u"TCCR4B"), Text(u"0"),
    Clear(u"PLLFRQ"), Text(u"_BV(PLLTM1)|_BV(PLLTM0)"),
    Write(u"TCCR4A"), Text(u"0"),
    Write(u"TCCR4C"), Text(u"0"),
    Write(u"TCCR4D"), Text(u"0"),
    Write(u"TCCR4E"), Text(u"0"),
    Write(u"TC4H"), Text(u"0"),
    Write(u"TCNT4"), Text(u"0"),
};
// In normal mode the counter runs 0 .. OCR4C and is cleared, TOV4 set as
// it becomes zero, so TIMER4_OVF_vect comes every N x (OCR4C + 1) cycles
// of the system clock. Its 10-bit registers take their top two bits
// through TC4H, which a write of the low byte takes them from. TIMSK4 is
// written whole, so a compare interrupt an earlier user enabled, whose
// handler may be gone, is off. The hardware clears TOV4 when the vector
// runs.
inline constexpr SetupStep kTimer4Start[] = {
    Write(u"TC4H"), Top(ValueFormat::kHighByteHex),
    Write(u"OCR4C"), Top(ValueFormat::kLowByteHex),
    Write(u"TIMSK4"), Text(u"_BV(TOIE4)"),
    Write(u"TCCR4B"), DivisorSelect(),
};
inline constexpr InterruptSetup kTimer4HighSpeed{.kind = InterruptKind::kOverflow,
                                                 .topRegister = u"OCR4C",
                                                 .enableRegister = u"TIMSK4",
                                                 .stop = kTimer4Stop,
                                                 .start = kTimer4Start,
                                                 .handler = {}};

}  // namespace interrupt_setups

}  // namespace kalvo
