#pragma once
// The register and bit names of each classic Timer/Counter n, as avr-libc's
// avr/io*.h spell them, which the fragments are written with. Parts share
// these sets; a timer row adds what differs between them (its interrupt
// mask register and vector, in timer_row.h).

#include <array>
#include <span>
#include <string_view>

namespace kalvo {

// One output-compare unit: the register that holds its compare value and
// the COM bits that connect its pin.
struct CompareChannel {
  // u'A' .. u'D'; 0 for the single unit of a timer whose registers carry
  // no letter (OCR2 of the ATmega8).
  char16_t letter = 0;
  std::u16string_view compare;  // OCRnx
  std::u16string_view toggle;   // COMnx0 alone: toggle on each match
  std::u16string_view clear;    // COMnx1 alone: clear on match, non-inverting PWM
};

struct ClassicNames {
  std::u16string_view controlA;  // TCCRnA, or TCCRn where there is one
  std::u16string_view controlB;  // TCCRnB; empty where there is one
  std::u16string_view counter;   // TCNTn
  std::u16string_view capture;   // ICRn; empty on an 8-bit timer
  std::array<std::u16string_view, 4> wgm;          // WGMn0 .. WGMn3, those there are
  std::array<std::u16string_view, 4> clockSelect;  // CSn0 .. CSn3, those there are
  std::span<const CompareChannel> channels;

  [[nodiscard]] constexpr const CompareChannel* Channel(char16_t letter) const noexcept {
    for (const CompareChannel& channel : channels) {
      if (channel.letter == letter) return &channel;
    }
    return nullptr;
  }
};

namespace classic_names {

inline constexpr CompareChannel kTimer0Channels[] = {
    {.letter = u'A', .compare = u"OCR0A", .toggle = u"COM0A0", .clear = u"COM0A1"},
    {.letter = u'B', .compare = u"OCR0B", .toggle = u"COM0B0", .clear = u"COM0B1"},
};
inline constexpr ClassicNames kTimer0{
    .controlA = u"TCCR0A", .controlB = u"TCCR0B", .counter = u"TCNT0", .capture = {},
    .wgm = {u"WGM00", u"WGM01", u"WGM02"}, .clockSelect = {u"CS00", u"CS01", u"CS02"},
    .channels = kTimer0Channels};

// Timer0 of the ATmega8/16/32/64/128/8515/8535/162: TCCR0, one output.
inline constexpr CompareChannel kTimer0SingleChannel[] = {
    {.letter = 0, .compare = u"OCR0", .toggle = u"COM00", .clear = u"COM01"},
};
inline constexpr ClassicNames kTimer0Single{
    .controlA = u"TCCR0", .controlB = {}, .counter = u"TCNT0", .capture = {},
    .wgm = {u"WGM00", u"WGM01"}, .clockSelect = {u"CS00", u"CS01", u"CS02"},
    .channels = kTimer0SingleChannel};

inline constexpr CompareChannel kTimer1Channels[] = {
    {.letter = u'A', .compare = u"OCR1A", .toggle = u"COM1A0", .clear = u"COM1A1"},
    {.letter = u'B', .compare = u"OCR1B", .toggle = u"COM1B0", .clear = u"COM1B1"},
    {.letter = u'C', .compare = u"OCR1C", .toggle = u"COM1C0", .clear = u"COM1C1"},
};
inline constexpr ClassicNames kTimer1{
    .controlA = u"TCCR1A", .controlB = u"TCCR1B", .counter = u"TCNT1", .capture = u"ICR1",
    .wgm = {u"WGM10", u"WGM11", u"WGM12", u"WGM13"}, .clockSelect = {u"CS10", u"CS11", u"CS12"},
    .channels = kTimer1Channels};

// Timer1 of the ATtiny25/45/85: TCCR1 with CS13:0, COM1A1:0 and the mode
// bits (CTC1, PWM1A); OC1B's COM1B1:0 and PWM1B are in GTCCR.
inline constexpr CompareChannel kTimer1Tiny85Channels[] = {
    {.letter = u'A', .compare = u"OCR1A", .toggle = u"COM1A0", .clear = u"COM1A1"},
    {.letter = u'B', .compare = u"OCR1B", .toggle = u"COM1B0", .clear = u"COM1B1"},
};
inline constexpr ClassicNames kTimer1Tiny85{
    .controlA = u"TCCR1", .controlB = {}, .counter = u"TCNT1", .capture = {}, .wgm = {},
    .clockSelect = {u"CS10", u"CS11", u"CS12", u"CS13"}, .channels = kTimer1Tiny85Channels};

inline constexpr CompareChannel kTimer2Channels[] = {
    {.letter = u'A', .compare = u"OCR2A", .toggle = u"COM2A0", .clear = u"COM2A1"},
    {.letter = u'B', .compare = u"OCR2B", .toggle = u"COM2B0", .clear = u"COM2B1"},
};
inline constexpr ClassicNames kTimer2{
    .controlA = u"TCCR2A", .controlB = u"TCCR2B", .counter = u"TCNT2", .capture = {},
    .wgm = {u"WGM20", u"WGM21", u"WGM22"}, .clockSelect = {u"CS20", u"CS21", u"CS22"},
    .channels = kTimer2Channels};

// Timer2 of the ATmega8/16/32/64/128/8535/162: TCCR2, one output.
inline constexpr CompareChannel kTimer2SingleChannel[] = {
    {.letter = 0, .compare = u"OCR2", .toggle = u"COM20", .clear = u"COM21"},
};
inline constexpr ClassicNames kTimer2Single{
    .controlA = u"TCCR2", .controlB = {}, .counter = u"TCNT2", .capture = {},
    .wgm = {u"WGM20", u"WGM21"}, .clockSelect = {u"CS20", u"CS21", u"CS22"},
    .channels = kTimer2SingleChannel};

inline constexpr CompareChannel kTimer3Channels[] = {
    {.letter = u'A', .compare = u"OCR3A", .toggle = u"COM3A0", .clear = u"COM3A1"},
    {.letter = u'B', .compare = u"OCR3B", .toggle = u"COM3B0", .clear = u"COM3B1"},
    {.letter = u'C', .compare = u"OCR3C", .toggle = u"COM3C0", .clear = u"COM3C1"},
};
inline constexpr ClassicNames kTimer3{
    .controlA = u"TCCR3A", .controlB = u"TCCR3B", .counter = u"TCNT3", .capture = u"ICR3",
    .wgm = {u"WGM30", u"WGM31", u"WGM32", u"WGM33"}, .clockSelect = {u"CS30", u"CS31", u"CS32"},
    .channels = kTimer3Channels};

// Timer3 of the ATmega328PB: two compare units, OCR3A and OCR3B (no
// OCR3C), the first two of the ATmega2560 family's.
inline constexpr ClassicNames kTimer3TwoChannels{
    .controlA = u"TCCR3A", .controlB = u"TCCR3B", .counter = u"TCNT3", .capture = u"ICR3",
    .wgm = {u"WGM30", u"WGM31", u"WGM32", u"WGM33"}, .clockSelect = {u"CS30", u"CS31", u"CS32"},
    .channels = std::span(kTimer3Channels).first(2)};

inline constexpr CompareChannel kTimer4Channels[] = {
    {.letter = u'A', .compare = u"OCR4A", .toggle = u"COM4A0", .clear = u"COM4A1"},
    {.letter = u'B', .compare = u"OCR4B", .toggle = u"COM4B0", .clear = u"COM4B1"},
    {.letter = u'C', .compare = u"OCR4C", .toggle = u"COM4C0", .clear = u"COM4C1"},
};
inline constexpr ClassicNames kTimer4{
    .controlA = u"TCCR4A", .controlB = u"TCCR4B", .counter = u"TCNT4", .capture = u"ICR4",
    .wgm = {u"WGM40", u"WGM41", u"WGM42", u"WGM43"}, .clockSelect = {u"CS40", u"CS41", u"CS42"},
    .channels = kTimer4Channels};

// Timer4 of the ATmega328PB: OCR4A and OCR4B, no OCR4C.
inline constexpr ClassicNames kTimer4TwoChannels{
    .controlA = u"TCCR4A", .controlB = u"TCCR4B", .counter = u"TCNT4", .capture = u"ICR4",
    .wgm = {u"WGM40", u"WGM41", u"WGM42", u"WGM43"}, .clockSelect = {u"CS40", u"CS41", u"CS42"},
    .channels = std::span(kTimer4Channels).first(2)};

// Timer4 of the ATmega32U4, the 10-bit high-speed timer: OCR4C holds TOP,
// so its outputs are OC4A, OC4B and OC4D, their COM bits in TCCR4A (A, B)
// and TCCR4C (D); WGM41:40 in TCCR4D and CS43:0 in TCCR4B. Its compare
// registers are 8 bits wide, the top two bits going through TC4H.
inline constexpr CompareChannel kTimer4HighSpeedChannels[] = {
    {.letter = u'A', .compare = u"OCR4A", .toggle = u"COM4A0", .clear = u"COM4A1"},
    {.letter = u'B', .compare = u"OCR4B", .toggle = u"COM4B0", .clear = u"COM4B1"},
    {.letter = u'D', .compare = u"OCR4D", .toggle = u"COM4D0", .clear = u"COM4D1"},
};
inline constexpr ClassicNames kTimer4HighSpeed{
    .controlA = u"TCCR4A", .controlB = u"TCCR4B", .counter = u"TCNT4", .capture = {},
    .wgm = {u"WGM40", u"WGM41"}, .clockSelect = {u"CS40", u"CS41", u"CS42", u"CS43"},
    .channels = kTimer4HighSpeedChannels};

inline constexpr CompareChannel kTimer5Channels[] = {
    {.letter = u'A', .compare = u"OCR5A", .toggle = u"COM5A0", .clear = u"COM5A1"},
    {.letter = u'B', .compare = u"OCR5B", .toggle = u"COM5B0", .clear = u"COM5B1"},
    {.letter = u'C', .compare = u"OCR5C", .toggle = u"COM5C0", .clear = u"COM5C1"},
};
inline constexpr ClassicNames kTimer5{
    .controlA = u"TCCR5A", .controlB = u"TCCR5B", .counter = u"TCNT5", .capture = u"ICR5",
    .wgm = {u"WGM50", u"WGM51", u"WGM52", u"WGM53"}, .clockSelect = {u"CS50", u"CS51", u"CS52"},
    .channels = kTimer5Channels};

}  // namespace classic_names

}  // namespace kalvo
