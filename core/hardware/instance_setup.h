#pragma once
// How the fragment sets up the interrupt of a TCA or TCB, or of Timer4 of
// the ATmega32U4, as data: the statements KalvoInit() writes, in order, and
// the one the handler starts with. Names are avr-libc's (avr/io*.h of the
// megaAVR 0, tinyAVR 0/1/2 and AVR Dx/Ex parts, reached through the
// instance: TCA0.SINGLE.PER; avr/iom32u4.h, with no instance: OCR4C).

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kalvo {

// What a statement writes into its register. A wave's statements may name
// its channel: each u'#' in the register or the text stands for it
// (u".SINGLE.CMP#" is TCA0.SINGLE.CMP1 on WO1).
enum class SetupValue : std::uint8_t {
  kText,          // `text` as it stands
  kTopHex,        // TOP, as 0x3E7F
  kClockEnabled,  // the divisor's group constant, then `text` (the enable bit)
  kTop,           // TOP, in decimal
  kDuty,          // the duty's compare value, in decimal
  // TCB's 8-bit PWM: the duty in the high byte, TOP in the low, as one
  // 16-bit value: (63u<<8)|210. Most parts' errata forbid writing CCMPL and
  // CCMPH apart in this mode.
  kDutyHighTopLow,
  // Whole lines of the pin rather than the timer, `reg` unused: its port
  // route (OutputPin::route; no line where it has none), and its direction.
  kPinRoute,
  kPinOutput,     // PORTB.DIRSET=PIN0_bm;
  // --- Timer4 of the ATmega32U4. ---
  // Its 10-bit registers are 8 bits wide; their top two bits go through
  // TC4H, which a write of the low byte takes them from. So a value's high
  // byte is written into TC4H first, then its low byte: TC4H=0x3;
  // OCR4C=0xE7; for TOP 999. The interrupt writes TOP in hex, a wave in
  // decimal, as the other timers' fragments do.
  kTopHighByteHex,
  kTopLowByteHex,
  kTopHighByte,
  kTopLowByte,
  kDutyHighByte,
  kDutyLowByte,
  // The divisor's CSn bits, by the row's ClassicNames, then `text`:
  // _BV(CS42)|_BV(CS40).
  kClockSelectBits,
  // `reg&=~(text);`: the bits of `text` cleared, the register's others
  // kept (PLLFRQ also holds the USB clock's settings).
  kClearBits,
  // The classic parts' pin direction, `reg` unused: DDRC|=_BV(DDC7);
  kPinDirection,
  // A fast PWM at 0 %, `reg` unused: a comment, then the pin held low,
  // PORTC&=~_BV(PC7); no line at any other duty.
  kPinHeldLow,
  // The channel's non-inverting COM bit (ClassicNames' `clear`), then
  // `text`; `text` alone while the pin is held low, the compare output
  // left off it: TCCR4A=_BV(COM4A1)|_BV(PWM4A);
  kCompareOutput,
  // --- Timer1 of the ATtiny25/45/85. ---
  // `text`, then the divisor's CSn bits: TCCR1=_BV(CTC1)|_BV(COM1A0)|_BV(CS10);
  kTextThenClock,
  // kCompareOutput's bits, then the divisor's CSn bits, the mode and the
  // clock sharing TCCR1: TCCR1=_BV(COM1A1)|_BV(PWM1A)|_BV(CS10);
  kCompareOutputThenClock,
  // kCompareOutput's bits set, the register's others kept (GTCCR also holds
  // Timer0's prescaler bits): GTCCR|=_BV(COM1B1)|_BV(PWM1B);
  kSetCompareOutput,
  // `reg|=text;`
  kSetBits,
  // `text` as a whole statement: while(!(PLLCSR&_BV(PLOCK)));
  kStatement,
  // The PLL's settling time, 100 us, in system cycles, `reg` unused:
  // __builtin_avr_delay_cycles(800); at 8 MHz.
  kPllSettleDelay,
};

// "  TCA0.SINGLE.PER=0x3E7F;": the register after the instance's name.
struct SetupStatement {
  std::u16string_view reg;
  SetupValue value = SetupValue::kText;
  std::u16string_view text;
};

struct InstanceInterrupt {
  std::u16string_view topRegister;  // where TOP is, for the header: u"PER"
  // The timer stopped and reset, as its waves stop it too, then the
  // interrupt's own statements.
  std::span<const SetupStatement> stop;
  std::span<const SetupStatement> start;
  // The newer parts do not clear TCA's and TCB's flags on entry: left set,
  // the interrupt would come again at once, forever. Nothing where the
  // hardware clears the flag as the vector runs (Timer4's TOV4).
  std::optional<SetupStatement> clearFlag;
};

namespace instance_setup {

// TCAn, stopped, then hard-reset: the reset acts only while the timer is
// off, and it clears split mode and whatever an earlier user (an Arduino
// core's analogWrite) set. The megaAVR 0 and tinyAVR 0/1 take the command
// as it stands.
inline constexpr SetupStatement kTcaStop[] = {
    {.reg = u".SINGLE.CTRLA", .value = SetupValue::kText, .text = u"0"},
    {.reg = u".SINGLE.CTRLESET", .value = SetupValue::kText, .text = u"TCA_SINGLE_CMD_RESET_gc"},
};
// In normal mode the counter runs 0 .. PER and wraps, with an overflow
// interrupt at each wrap.
inline constexpr SetupStatement kTcaInterruptStart[] = {
    {.reg = u".SINGLE.PER", .value = SetupValue::kTopHex, .text = {}},
    {.reg = u".SINGLE.INTCTRL", .value = SetupValue::kText, .text = u"TCA_SINGLE_OVF_bm"},
    {.reg = u".SINGLE.CTRLA", .value = SetupValue::kClockEnabled, .text = u"|TCA_SINGLE_ENABLE_bm"},
};
inline constexpr InstanceInterrupt kTca{
    .topRegister = u"PER",
    .stop = kTcaStop,
    .start = kTcaInterruptStart,
    .clearFlag = SetupStatement{.reg = u".SINGLE.INTFLAGS", .value = SetupValue::kText,
                                .text = u"TCA_SINGLE_OVF_bm"}};

// TCBn in periodic-interrupt mode: the counter runs 0 .. CCMP and restarts,
// with the CAPT interrupt at each restart. Event input off, so nothing but
// the count restarts it.
inline constexpr SetupStatement kTcbStop[] = {
    {.reg = u".CTRLA", .value = SetupValue::kText, .text = u"0"},
};
inline constexpr SetupStatement kTcbInterruptStart[] = {
    {.reg = u".CTRLB", .value = SetupValue::kText, .text = u"TCB_CNTMODE_INT_gc"},
    {.reg = u".EVCTRL", .value = SetupValue::kText, .text = u"0"},
    {.reg = u".CNT", .value = SetupValue::kText, .text = u"0"},
    {.reg = u".CCMP", .value = SetupValue::kTopHex, .text = {}},
    {.reg = u".INTCTRL", .value = SetupValue::kText, .text = u"TCB_CAPT_bm"},
    {.reg = u".CTRLA", .value = SetupValue::kClockEnabled, .text = u"|TCB_ENABLE_bm"},
};
inline constexpr InstanceInterrupt kTcb{
    .topRegister = u"CCMP",
    .stop = kTcbStop,
    .start = kTcbInterruptStart,
    .clearFlag = SetupStatement{.reg = u".INTFLAGS", .value = SetupValue::kText,
                                .text = u"TCB_CAPT_bm"}};

// Timer4 of the ATmega32U4, stopped; its clock taken from the system clock
// (PLLTM1:0 = 00) rather than the PLL, as CLOCK is; every control register
// 0, which is normal mode, where OCR4x and OCR4C are written straight (the
// PWM modes buffer them until the counter wraps): no PWM, no output, no
// fault protection, no enhanced mode; the count 0. PWM4X, which would
// invert the outputs, is in TCCR4B and cleared with the clock select.
inline constexpr SetupStatement kTimer4Stop[] = {
    {.reg = u"TCCR4B", .value = SetupValue::kText, .text = u"0"},
    {.reg = u"PLLFRQ", .value = SetupValue::kClearBits, .text = u"_BV(PLLTM1)|_BV(PLLTM0)"},
    {.reg = u"TCCR4A", .value = SetupValue::kText, .text = u"0"},
    {.reg = u"TCCR4C", .value = SetupValue::kText, .text = u"0"},
    {.reg = u"TCCR4D", .value = SetupValue::kText, .text = u"0"},
    {.reg = u"TCCR4E", .value = SetupValue::kText, .text = u"0"},
    {.reg = u"TC4H", .value = SetupValue::kText, .text = u"0"},
    {.reg = u"TCNT4", .value = SetupValue::kText, .text = u"0"},
};
// In normal mode the counter runs 0 .. OCR4C and is cleared, TOV4 set as
// it becomes zero, so TIMER4_OVF_vect comes every N x (OCR4C + 1) cycles
// of the system clock. TIMSK4 is written whole, so a compare interrupt an
// earlier user enabled, whose handler may be gone, is off. The hardware
// clears TOV4 when the vector runs.
inline constexpr SetupStatement kTimer4InterruptStart[] = {
    {.reg = u"TC4H", .value = SetupValue::kTopHighByteHex, .text = {}},
    {.reg = u"OCR4C", .value = SetupValue::kTopLowByteHex, .text = {}},
    {.reg = u"TIMSK4", .value = SetupValue::kText, .text = u"_BV(TOIE4)"},
    {.reg = u"TCCR4B", .value = SetupValue::kClockSelectBits, .text = {}},
};
inline constexpr InstanceInterrupt kTimer4HighSpeed{.topRegister = u"OCR4C",
                                                    .stop = kTimer4Stop,
                                                    .start = kTimer4InterruptStart,
                                                    .clearFlag = std::nullopt};

}  // namespace instance_setup

}  // namespace kalvo
