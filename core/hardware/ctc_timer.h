#pragma once
// The AVR timers that have a clear-timer-on-compare (CTC) mode, as data: how
// each is put into CTC mode, its clock-select divisors, the compare register
// that holds TOP, and the interrupt that fires when the counter reaches TOP.
// Names are avr-libc's (avr/io*.h). A part lists the rows it has in
// avr_part.h; a timer of a new design is one more row here.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kalvo {

// One clock-select setting: the divisor and the CSn bits that select it, as
// the digits of the bit names in the order they are written. {1024, u"20"}
// on Timer1 gives _BV(CS12)|_BV(CS10).
struct ClockSelect {
  std::uint32_t divisor = 0;
  std::u16string_view bitDigits;
  // TCA and TCB select their divisor with one group-configuration constant
  // instead of CSn bits, e.g. u"TCA_SINGLE_CLKSEL_DIV64_gc".
  std::u16string_view constant;
};

// A fixed list of rows, in the spirit of std::span (C++20).
template <typename T>
struct RowList {
  const T* rows = nullptr;
  std::size_t size = 0;

  template <std::size_t N>
  constexpr RowList(const T (&array)[N]) noexcept : rows(array), size(N) {}
  constexpr RowList(const T* first, std::size_t count) noexcept : rows(first), size(count) {}
  constexpr RowList() noexcept = default;
  constexpr const T* begin() const noexcept { return rows; }
  constexpr const T* end() const noexcept { return rows + size; }
  constexpr const T& operator[](std::size_t i) const noexcept { return rows[i]; }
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

// Timer1 of the ATtiny25/45/85: CS13:0 = n selects 2^(n-1), 1 to 16384.
inline constexpr ClockSelect kTiny85Timer1ClockSelects[] = {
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

// How each fragment of a timer is proven. kSimulated: a fragment of this
// timer runs in simavr and its interrupts come when the model says.
// kCompiled: no simulator here runs the timer, so its fragments are built
// with -Wall -Wextra -Werror against each part's own avr-libc header and
// its settings checked against a separate model, and no more.
enum class Proof : std::uint8_t { kSimulated, kCompiled };

// The timer designs the fragment knows how to set up.
enum class TimerKind : std::uint8_t {
  kClassic,  // Timer/Counter n in CTC mode, named by its registers below
  kTca,      // TCAn of the newer parts: single-slope normal mode, PER as TOP
  kTcb,      // TCBn: periodic-interrupt mode, CCMP as TOP
};

// TCAn and TCBn are numbered past the classic 0..5, so that one number
// names any timer of a part: TCA0 is 10, TCB3 is 23.
inline constexpr std::uint8_t kTcaNumber = 10;
inline constexpr std::uint8_t kTcbNumber = 20;

struct CtcTimer {
  std::uint8_t number = 0;  // the n of Timer/Counter n; see kTcaNumber
  std::uint8_t bits = 16;   // counter width: TOP runs 0 .. 2^bits - 1
  RowList<ClockSelect> clockSelects;
  // Written 0 first, so no PWM or output-compare pin setting is left over;
  // empty where the timer has one control register.
  std::u16string_view clearedRegister;
  std::u16string_view modeRegister;   // holds the CTC mode bit
  std::u16string_view modeBit;        // WGMn1 or WGMn2
  std::u16string_view clockRegister;  // holds the CSn bits; may be modeRegister
  std::u16string_view compareRegister;
  std::u16string_view maskRegister;  // holds the compare-match interrupt enable
  std::u16string_view maskBit;
  std::u16string_view vector;
  // The compare register that raises the interrupt, when it is not the one
  // that holds TOP: the ATtiny25/45/85's Timer1 clears on OCR1C, but only
  // compare A interrupts, so OCR1A is set to TOP as well.
  std::u16string_view matchRegister;
  TimerKind kind = TimerKind::kClassic;
  Proof proof = Proof::kSimulated;
  // The datasheet's name of a TCA or TCB instance, u"TCB0"; empty for a
  // classic timer, which is "Timer" and its number.
  std::u16string_view label;

  // Ticks one period can last: TOP + 1 at most.
  constexpr std::uint32_t MaxTicks() const noexcept { return std::uint32_t{1} << bits; }
};

namespace timers {

// --- 16-bit timers: TCCRnA cleared, WGMn2 in TCCRnB, TOP in OCRnA. ---
inline constexpr CtcTimer kTimer1Timsk{
    .number = 1,
    .bits = 16,
    .clockSelects = kSyncClockSelects,
    .clearedRegister = u"TCCR1A",
    .modeRegister = u"TCCR1B",
    .modeBit = u"WGM12",
    .clockRegister = u"TCCR1B",
    .compareRegister = u"OCR1A",
    .maskRegister = u"TIMSK",
    .maskBit = u"OCIE1A",
    .vector = u"TIMER1_COMPA_vect",
    .matchRegister = {},
    .kind = TimerKind::kClassic,
    .proof = Proof::kSimulated,
    .label = {},
};
inline constexpr CtcTimer kTimer1Timsk1{
    .number = 1,
    .bits = 16,
    .clockSelects = kSyncClockSelects,
    .clearedRegister = u"TCCR1A",
    .modeRegister = u"TCCR1B",
    .modeBit = u"WGM12",
    .clockRegister = u"TCCR1B",
    .compareRegister = u"OCR1A",
    .maskRegister = u"TIMSK1",
    .maskBit = u"OCIE1A",
    .vector = u"TIMER1_COMPA_vect",
    .matchRegister = {},
    .kind = TimerKind::kClassic,
    .proof = Proof::kSimulated,
    .label = {},
};
// The ATtiny24/44/84 name their vectors TIMn_...
inline constexpr CtcTimer kTimer1Tiny{
    .number = 1,
    .bits = 16,
    .clockSelects = kSyncClockSelects,
    .clearedRegister = u"TCCR1A",
    .modeRegister = u"TCCR1B",
    .modeBit = u"WGM12",
    .clockRegister = u"TCCR1B",
    .compareRegister = u"OCR1A",
    .maskRegister = u"TIMSK1",
    .maskBit = u"OCIE1A",
    .vector = u"TIM1_COMPA_vect",
    .matchRegister = {},
    .kind = TimerKind::kClassic,
    .proof = Proof::kSimulated,
    .label = {},
};
inline constexpr CtcTimer kTimer3Etimsk{
    .number = 3,
    .bits = 16,
    .clockSelects = kSyncClockSelects,
    .clearedRegister = u"TCCR3A",
    .modeRegister = u"TCCR3B",
    .modeBit = u"WGM32",
    .clockRegister = u"TCCR3B",
    .compareRegister = u"OCR3A",
    .maskRegister = u"ETIMSK",
    .maskBit = u"OCIE3A",
    .vector = u"TIMER3_COMPA_vect",
    .matchRegister = {},
    .kind = TimerKind::kClassic,
    .proof = Proof::kSimulated,
    .label = {},
};
inline constexpr CtcTimer kTimer3{
    .number = 3,
    .bits = 16,
    .clockSelects = kSyncClockSelects,
    .clearedRegister = u"TCCR3A",
    .modeRegister = u"TCCR3B",
    .modeBit = u"WGM32",
    .clockRegister = u"TCCR3B",
    .compareRegister = u"OCR3A",
    .maskRegister = u"TIMSK3",
    .maskBit = u"OCIE3A",
    .vector = u"TIMER3_COMPA_vect",
    .matchRegister = {},
    .kind = TimerKind::kClassic,
    .proof = Proof::kSimulated,
    .label = {},
};
inline constexpr CtcTimer kTimer4{
    .number = 4,
    .bits = 16,
    .clockSelects = kSyncClockSelects,
    .clearedRegister = u"TCCR4A",
    .modeRegister = u"TCCR4B",
    .modeBit = u"WGM42",
    .clockRegister = u"TCCR4B",
    .compareRegister = u"OCR4A",
    .maskRegister = u"TIMSK4",
    .maskBit = u"OCIE4A",
    .vector = u"TIMER4_COMPA_vect",
    .matchRegister = {},
    .kind = TimerKind::kClassic,
    .proof = Proof::kSimulated,
    .label = {},
};
inline constexpr CtcTimer kTimer5{
    .number = 5,
    .bits = 16,
    .clockSelects = kSyncClockSelects,
    .clearedRegister = u"TCCR5A",
    .modeRegister = u"TCCR5B",
    .modeBit = u"WGM52",
    .clockRegister = u"TCCR5B",
    .compareRegister = u"OCR5A",
    .maskRegister = u"TIMSK5",
    .maskBit = u"OCIE5A",
    .vector = u"TIMER5_COMPA_vect",
    .matchRegister = {},
    .kind = TimerKind::kClassic,
    .proof = Proof::kSimulated,
    .label = {},
};

// --- 8-bit timers with one control register: WGMn1 and CSn in TCCRn. ---
inline constexpr CtcTimer kTimer0SingleAsync{
    .number = 0,
    .bits = 8,
    .clockSelects = kAsyncClockSelects,
    .clearedRegister = {},
    .modeRegister = u"TCCR0",
    .modeBit = u"WGM01",
    .clockRegister = u"TCCR0",
    .compareRegister = u"OCR0",
    .maskRegister = u"TIMSK",
    .maskBit = u"OCIE0",
    .vector = u"TIMER0_COMP_vect",
    .matchRegister = {},
    .kind = TimerKind::kClassic,
    .proof = Proof::kSimulated,
    .label = {},
};
inline constexpr CtcTimer kTimer2Single{
    .number = 2,
    .bits = 8,
    .clockSelects = kSyncClockSelects,
    .clearedRegister = {},
    .modeRegister = u"TCCR2",
    .modeBit = u"WGM21",
    .clockRegister = u"TCCR2",
    .compareRegister = u"OCR2",
    .maskRegister = u"TIMSK",
    .maskBit = u"OCIE2",
    .vector = u"TIMER2_COMP_vect",
    .matchRegister = {},
    .kind = TimerKind::kClassic,
    .proof = Proof::kSimulated,
    .label = {},
};
inline constexpr CtcTimer kTimer2SingleAsync{
    .number = 2,
    .bits = 8,
    .clockSelects = kAsyncClockSelects,
    .clearedRegister = {},
    .modeRegister = u"TCCR2",
    .modeBit = u"WGM21",
    .clockRegister = u"TCCR2",
    .compareRegister = u"OCR2",
    .maskRegister = u"TIMSK",
    .maskBit = u"OCIE2",
    .vector = u"TIMER2_COMP_vect",
    .matchRegister = {},
    .kind = TimerKind::kClassic,
    .proof = Proof::kSimulated,
    .label = {},
};

// --- 8-bit timers with two: WGMn1 in TCCRnA, CSn in TCCRnB, TOP in OCRnA. ---
inline constexpr CtcTimer kTimer0Timsk0{
    .number = 0,
    .bits = 8,
    .clockSelects = kSyncClockSelects,
    .clearedRegister = {},
    .modeRegister = u"TCCR0A",
    .modeBit = u"WGM01",
    .clockRegister = u"TCCR0B",
    .compareRegister = u"OCR0A",
    .maskRegister = u"TIMSK0",
    .maskBit = u"OCIE0A",
    .vector = u"TIMER0_COMPA_vect",
    .matchRegister = {},
    .kind = TimerKind::kClassic,
    .proof = Proof::kSimulated,
    .label = {},
};
inline constexpr CtcTimer kTimer0Timsk{
    .number = 0,
    .bits = 8,
    .clockSelects = kSyncClockSelects,
    .clearedRegister = {},
    .modeRegister = u"TCCR0A",
    .modeBit = u"WGM01",
    .clockRegister = u"TCCR0B",
    .compareRegister = u"OCR0A",
    .maskRegister = u"TIMSK",
    .maskBit = u"OCIE0A",
    .vector = u"TIMER0_COMPA_vect",
    .matchRegister = {},
    .kind = TimerKind::kClassic,
    .proof = Proof::kSimulated,
    .label = {},
};
inline constexpr CtcTimer kTimer0Tiny{
    .number = 0,
    .bits = 8,
    .clockSelects = kSyncClockSelects,
    .clearedRegister = {},
    .modeRegister = u"TCCR0A",
    .modeBit = u"WGM01",
    .clockRegister = u"TCCR0B",
    .compareRegister = u"OCR0A",
    .maskRegister = u"TIMSK0",
    .maskBit = u"OCIE0A",
    .vector = u"TIM0_COMPA_vect",
    .matchRegister = {},
    .kind = TimerKind::kClassic,
    .proof = Proof::kSimulated,
    .label = {},
};
inline constexpr CtcTimer kTimer2Timsk2{
    .number = 2,
    .bits = 8,
    .clockSelects = kAsyncClockSelects,
    .clearedRegister = {},
    .modeRegister = u"TCCR2A",
    .modeBit = u"WGM21",
    .clockRegister = u"TCCR2B",
    .compareRegister = u"OCR2A",
    .maskRegister = u"TIMSK2",
    .maskBit = u"OCIE2A",
    .vector = u"TIMER2_COMPA_vect",
    .matchRegister = {},
    .kind = TimerKind::kClassic,
    .proof = Proof::kSimulated,
    .label = {},
};

// --- Timers no simulator here runs (Proof::kCompiled). ---
// Timer0 of the ATmega16/32/8515/8535/162: one control register, TOP in
// OCR0, the system clock's five divisors.
inline constexpr CtcTimer kTimer0Single{
    .number = 0,
    .bits = 8,
    .clockSelects = kSyncClockSelects,
    .clearedRegister = {},
    .modeRegister = u"TCCR0",
    .modeBit = u"WGM01",
    .clockRegister = u"TCCR0",
    .compareRegister = u"OCR0",
    .maskRegister = u"TIMSK",
    .maskBit = u"OCIE0",
    .vector = u"TIMER0_COMP_vect",
    .matchRegister = {},
    .kind = TimerKind::kClassic,
    .proof = Proof::kCompiled,
    .label = {},
};
// Timer1 of the ATtiny25/45/85: CTC1 and CS13:0 in TCCR1, cleared after a
// match with OCR1C; the interrupt is compare A's.
inline constexpr CtcTimer kTimer1Tiny85{
    .number = 1,
    .bits = 8,
    .clockSelects = kTiny85Timer1ClockSelects,
    .clearedRegister = {},
    .modeRegister = u"TCCR1",
    .modeBit = u"CTC1",
    .clockRegister = u"TCCR1",
    .compareRegister = u"OCR1C",
    .maskRegister = u"TIMSK",
    .maskBit = u"OCIE1A",
    .vector = u"TIMER1_COMPA_vect",
    .matchRegister = u"OCR1A",
    .kind = TimerKind::kClassic,
    .proof = Proof::kCompiled,
    .label = {},
};

// TCAn and TCBn: the fragment names their registers through the instance
// (TCA0.SINGLE.PER, TCB1.CCMP), so a row holds the instance, its vector and
// its clock selects.
constexpr CtcTimer Tca(std::uint8_t n, std::u16string_view label, std::u16string_view vector) {
  return {.number = static_cast<std::uint8_t>(kTcaNumber + n), .bits = 16,
          .clockSelects = kTcaClockSelects, .clearedRegister = {}, .modeRegister = {},
          .modeBit = {}, .clockRegister = {}, .compareRegister = {}, .maskRegister = {},
          .maskBit = {}, .vector = vector, .matchRegister = {}, .kind = TimerKind::kTca,
          .proof = Proof::kCompiled, .label = label};
}
constexpr CtcTimer Tcb(std::uint8_t n, std::u16string_view label, std::u16string_view vector,
                       RowList<ClockSelect> clockSelects) {
  return {.number = static_cast<std::uint8_t>(kTcbNumber + n), .bits = 16,
          .clockSelects = clockSelects, .clearedRegister = {}, .modeRegister = {},
          .modeBit = {}, .clockRegister = {}, .compareRegister = {}, .maskRegister = {},
          .maskBit = {}, .vector = vector, .matchRegister = {}, .kind = TimerKind::kTcb,
          .proof = Proof::kCompiled, .label = label};
}
inline constexpr CtcTimer kTca0 = Tca(0, u"TCA0", u"TCA0_OVF_vect");
inline constexpr CtcTimer kTca1 = Tca(1, u"TCA1", u"TCA1_OVF_vect");
// megaAVR 0 and tinyAVR 0/1 (CLKDIVn names) ...
inline constexpr CtcTimer kTcb0Clkdiv = Tcb(0, u"TCB0", u"TCB0_INT_vect", kTcbClkdivClockSelects);
inline constexpr CtcTimer kTcb1Clkdiv = Tcb(1, u"TCB1", u"TCB1_INT_vect", kTcbClkdivClockSelects);
inline constexpr CtcTimer kTcb2Clkdiv = Tcb(2, u"TCB2", u"TCB2_INT_vect", kTcbClkdivClockSelects);
inline constexpr CtcTimer kTcb3Clkdiv = Tcb(3, u"TCB3", u"TCB3_INT_vect", kTcbClkdivClockSelects);
// ... and tinyAVR 2 and the AVR Dx/Ex families (DIVn names).
inline constexpr CtcTimer kTcb0Div = Tcb(0, u"TCB0", u"TCB0_INT_vect", kTcbDivClockSelects);
inline constexpr CtcTimer kTcb1Div = Tcb(1, u"TCB1", u"TCB1_INT_vect", kTcbDivClockSelects);
inline constexpr CtcTimer kTcb2Div = Tcb(2, u"TCB2", u"TCB2_INT_vect", kTcbDivClockSelects);
inline constexpr CtcTimer kTcb3Div = Tcb(3, u"TCB3", u"TCB3_INT_vect", kTcbDivClockSelects);
inline constexpr CtcTimer kTcb4Div = Tcb(4, u"TCB4", u"TCB4_INT_vect", kTcbDivClockSelects);

}  // namespace timers

// The order `--timer any` tries timers in, which decides between equal
// errors: the 16-bit timers first, Timer2 next, and Timer0 last, since
// firmware often keeps Timer0 for its system tick. On the newer parts TCA
// comes before TCB: it has eight divisors to TCB's two, so it reaches
// further; the TCBs follow in number order.
inline constexpr std::uint8_t kTimerPreference[] = {
    1, 3, 4, 5, 2, 0, kTcaNumber, kTcaNumber + 1, kTcbNumber, kTcbNumber + 1, kTcbNumber + 2,
    kTcbNumber + 3, kTcbNumber + 4};

}  // namespace kalvo
