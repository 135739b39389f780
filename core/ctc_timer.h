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
    {.divisor = 1, .bitDigits = u"0"},    {.divisor = 8, .bitDigits = u"1"},
    {.divisor = 64, .bitDigits = u"01"},  {.divisor = 256, .bitDigits = u"2"},
    {.divisor = 1024, .bitDigits = u"20"},
};

// The timer that can run from a watch crystal (Timer2 on most parts, Timer0
// on the ATmega64/128) has its own prescaler with two more steps.
inline constexpr ClockSelect kAsyncClockSelects[] = {
    {.divisor = 1, .bitDigits = u"0"},     {.divisor = 8, .bitDigits = u"1"},
    {.divisor = 32, .bitDigits = u"10"},   {.divisor = 64, .bitDigits = u"2"},
    {.divisor = 128, .bitDigits = u"20"},  {.divisor = 256, .bitDigits = u"21"},
    {.divisor = 1024, .bitDigits = u"210"},
};

struct CtcTimer {
  std::uint8_t number = 0;  // the n of Timer/Counter n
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
};

// --- 8-bit timers with one control register: WGMn1 and CSn in TCCRn. ---
inline constexpr CtcTimer kTimer0SingleAsync{0,        8,        kAsyncClockSelects, {},
                                             u"TCCR0", u"WGM01", u"TCCR0",           u"OCR0",
                                             u"TIMSK", u"OCIE0", u"TIMER0_COMP_vect"};
inline constexpr CtcTimer kTimer2Single{2,        8,        kSyncClockSelects,  {},
                                        u"TCCR2", u"WGM21", u"TCCR2",           u"OCR2",
                                        u"TIMSK", u"OCIE2", u"TIMER2_COMP_vect"};
inline constexpr CtcTimer kTimer2SingleAsync{2,        8,        kAsyncClockSelects, {},
                                             u"TCCR2", u"WGM21", u"TCCR2",           u"OCR2",
                                             u"TIMSK", u"OCIE2", u"TIMER2_COMP_vect"};

// --- 8-bit timers with two: WGMn1 in TCCRnA, CSn in TCCRnB, TOP in OCRnA. ---
inline constexpr CtcTimer kTimer0Timsk0{0,         8,         kSyncClockSelects,   {},
                                        u"TCCR0A", u"WGM01",  u"TCCR0B",           u"OCR0A",
                                        u"TIMSK0", u"OCIE0A", u"TIMER0_COMPA_vect"};
inline constexpr CtcTimer kTimer0Timsk{0,         8,         kSyncClockSelects,   {},
                                       u"TCCR0A", u"WGM01",  u"TCCR0B",           u"OCR0A",
                                       u"TIMSK",  u"OCIE0A", u"TIMER0_COMPA_vect"};
inline constexpr CtcTimer kTimer0Tiny{0,         8,         kSyncClockSelects, {},
                                      u"TCCR0A", u"WGM01",  u"TCCR0B",         u"OCR0A",
                                      u"TIMSK0", u"OCIE0A", u"TIM0_COMPA_vect"};
inline constexpr CtcTimer kTimer2Timsk2{2,         8,         kAsyncClockSelects,  {},
                                        u"TCCR2A", u"WGM21",  u"TCCR2B",           u"OCR2A",
                                        u"TIMSK2", u"OCIE2A", u"TIMER2_COMPA_vect"};

}  // namespace timers

// The order `--timer any` tries timers in, which decides between equal
// errors: the 16-bit timers first, Timer2 next, and Timer0 last, since
// firmware often keeps Timer0 for its system tick.
inline constexpr std::uint8_t kTimerPreference[] = {1, 3, 4, 5, 2, 0};

}  // namespace kalvo
