#pragma once
// The one form every timer's set-up is written in: a list of steps, read
// in order, that says what KalvoInit() writes and what a handler starts
// with. A step either begins a statement (a register written, bits set or
// cleared with the others kept, a wait on a flag, a delay, a pin's line)
// or adds a term to the statement before it; a statement's terms are
// joined by '|', and a write with no term left writes 0. So
//   Write(u"TCCR1B"), Bit(u"WGM12"), DivisorSelect()
// is "  TCCR1B=_BV(WGM12)|_BV(CS12);" at the divisor 256. Names are
// avr-libc's (avr/io*.h). A '#' in a name stands for the wave's channel:
// u".SINGLE.CMP#" is TCA0.SINGLE.CMP1 on WO1; a timer's single output,
// channel 0, writes nothing there.

#include <cstdint>
#include <string_view>

namespace kalvo {

enum class StepKind : std::uint8_t {
  // --- Statements. A register's name follows the timer row's label, the
  // instance of a TCA or TCB (TCA0.SINGLE.PER); a classic timer has none. ---
  kWrite,                 // "reg=terms;"
  kWriteChannelCompare,   // the wave channel's compare register: "OCR1B=terms;"
  kSet,                   // "reg|=terms;": the register's other bits kept
  kClear,                 // "reg&=~(terms);": ditto
  kWaitUntilSet,          // "while(!(reg&term));", "while(!(reg&(a|b)));"
  kWaitWhileSet,          // "while(reg&term);": a busy flag waited out
  // A register under configuration change protection, its value through
  // avr-libc's CCP sequence: "_PROTECTED_WRITE(CLKCTRL.XOSC32KCTRLA,...);".
  kProtectedWrite,
  // A timed sequence: the terms unlock `name`, the statement after (a
  // kWrite of the same register) gives its value, and the two writes come
  // within four cycles with interrupts off, whatever the optimisation, as
  // one asm statement: the watchdog's WDCE sequence.
  kTimedWrite,
  kCall,                  // "name();": an avr-gcc builtin such as __builtin_avr_wdr
  // A wait of `number` microseconds, counted in system cycles and rounded
  // up, so the fragment needs no F_CPU: "__builtin_avr_delay_cycles(800);"
  // for 100 us at 8 MHz.
  kDelayMicroseconds,
  // Whole lines about the wave's pin (OutputPin): its route, the PORTMUX
  // one on the newer parts and PORTD2 set for the ATmega328PB's modulated
  // PD2 (no line where it has none), its direction on the newer parts
  // ("PORTB.DIRSET=PIN0_bm;") and on a classic part ("DDRC|=_BV(DDC7);"),
  // and, for a PWM at 0 % whose compare output stays off the pin, a
  // comment and the pin held low ("PORTC&=~_BV(PC7);"; no line otherwise).
  kPinRoute,
  kPinOutput,
  kPinDirection,
  kPinHeldLow,
  // --- Terms: every kind from here on (the writer tells a term from a
  // statement by this order). ---
  kText,           // `name` as it stands: a constant, "0", "TCA_SINGLE_OVF_bm"
  kBit,            // "_BV(name)"
  kDivisorSelect,    // the divisor's CSn bits, or its group constant (ClockSelect)
  kCompareToggle,  // the channel's COM bit that toggles the pin at each match
  // The channel's COM bit of non-inverting PWM, left out while the pin is
  // held low (kPinHeldLow).
  kCompareClear,
  kTop,   // TOP, in the step's ValueFormat
  kDuty,  // the duty's compare value, ditto
};

// How a value term writes its number. A register of 10 bits on an 8-bit
// bus takes its top bits through a high-byte register first (TC4H, then
// OCR4C); TCB's 8-bit PWM keeps the duty in CCMP's high byte and TOP in
// its low, written as one 16-bit value, since most parts' errata forbid
// writing the two bytes apart in that mode.
enum class ValueFormat : std::uint8_t {
  kDecimal,      // 999
  kHex,          // 0x3E7
  kHighByte,     // 3, the value >> 8
  kLowByte,      // 231, the value & 0xFF
  kHighByteHex,  // 0x3
  kLowByteHex,   // 0xE7
  kInHighByte,   // (63u<<8)
};

struct SetupStep {
  StepKind kind = StepKind::kText;
  // kTop and kDuty: a ValueFormat; kDelayMicroseconds: the microseconds.
  std::uint32_t number = 0;
  std::u16string_view name;
};

namespace steps {

constexpr SetupStep Write(std::u16string_view reg) { return {StepKind::kWrite, 0, reg}; }
constexpr SetupStep WriteChannelCompare() { return {StepKind::kWriteChannelCompare, 0, {}}; }
constexpr SetupStep Set(std::u16string_view reg) { return {StepKind::kSet, 0, reg}; }
constexpr SetupStep Clear(std::u16string_view reg) { return {StepKind::kClear, 0, reg}; }
constexpr SetupStep WaitUntilSet(std::u16string_view reg) {
  return {StepKind::kWaitUntilSet, 0, reg};
}
constexpr SetupStep WaitWhileSet(std::u16string_view reg) {
  return {StepKind::kWaitWhileSet, 0, reg};
}
constexpr SetupStep ProtectedWrite(std::u16string_view reg) {
  return {StepKind::kProtectedWrite, 0, reg};
}
constexpr SetupStep TimedWrite(std::u16string_view reg) { return {StepKind::kTimedWrite, 0, reg}; }
constexpr SetupStep Call(std::u16string_view function) { return {StepKind::kCall, 0, function}; }
constexpr SetupStep DelayMicroseconds(std::uint32_t us) {
  return {StepKind::kDelayMicroseconds, us, {}};
}
constexpr SetupStep PinRoute() { return {StepKind::kPinRoute, 0, {}}; }
constexpr SetupStep PinOutput() { return {StepKind::kPinOutput, 0, {}}; }
constexpr SetupStep PinDirection() { return {StepKind::kPinDirection, 0, {}}; }
constexpr SetupStep PinHeldLow() { return {StepKind::kPinHeldLow, 0, {}}; }
constexpr SetupStep Text(std::u16string_view text) { return {StepKind::kText, 0, text}; }
constexpr SetupStep Bit(std::u16string_view bit) { return {StepKind::kBit, 0, bit}; }
constexpr SetupStep DivisorSelect() { return {StepKind::kDivisorSelect, 0, {}}; }
constexpr SetupStep CompareToggle() { return {StepKind::kCompareToggle, 0, {}}; }
constexpr SetupStep CompareClear() { return {StepKind::kCompareClear, 0, {}}; }
constexpr SetupStep Top(ValueFormat format = ValueFormat::kDecimal) {
  return {StepKind::kTop, static_cast<std::uint32_t>(format), {}};
}
constexpr SetupStep DutyCompare(ValueFormat format = ValueFormat::kDecimal) {
  return {StepKind::kDuty, static_cast<std::uint32_t>(format), {}};
}

}  // namespace steps

}  // namespace kalvo
