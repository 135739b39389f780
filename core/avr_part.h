#pragma once
// The AVR parts the example fragment is written for. They share the ATmega8's
// Timer/Counter1 (TCCR1A, TCCR1B with WGM12 and CS12:CS10, OCR1A, the vector
// TIMER1_COMPA_vect) and differ only in the register that holds OCIE1A.

#include <optional>
#include <string_view>

namespace kalvo {

// Where Timer/Counter1's compare-match A enable bit OCIE1A lives: the shared
// TIMSK of the ATmega8 generation, or TIMSK1 on the parts with one interrupt
// mask register per timer (ATmega48/88/168/328, ATmega164/324/644/1284, ...).
enum class MaskRegister { kTimsk, kTimsk1 };

// One part the fragment can be written for.
struct AvrPart {
  std::u16string_view name;  // as the datasheet writes it, e.g. u"ATmega328P"
  MaskRegister mask = MaskRegister::kTimsk;
};

// The dialog's part: its fragment has no part line in the header.
inline constexpr AvrPart kDefaultPart{u"ATmega8", MaskRegister::kTimsk};

// Every part whose avr-libc header (avr/iom*.h, as avr-gcc -mmcu=NAME picks
// it) defines the names above with OCIE1A in the listed mask register. Parts
// avr-libc 2.0 has no header for, such as the ATmega328PB, are left out.
inline constexpr AvrPart kAvrParts[] = {
    kDefaultPart,
    {u"ATmega8A", MaskRegister::kTimsk},
    {u"ATmega16", MaskRegister::kTimsk},
    {u"ATmega16A", MaskRegister::kTimsk},
    {u"ATmega32", MaskRegister::kTimsk},
    {u"ATmega32A", MaskRegister::kTimsk},
    {u"ATmega64", MaskRegister::kTimsk},
    {u"ATmega64A", MaskRegister::kTimsk},
    {u"ATmega128", MaskRegister::kTimsk},
    {u"ATmega128A", MaskRegister::kTimsk},
    {u"ATmega162", MaskRegister::kTimsk},
    {u"ATmega8515", MaskRegister::kTimsk},
    {u"ATmega8535", MaskRegister::kTimsk},
    {u"ATmega48", MaskRegister::kTimsk1},
    {u"ATmega48A", MaskRegister::kTimsk1},
    {u"ATmega48P", MaskRegister::kTimsk1},
    {u"ATmega48PA", MaskRegister::kTimsk1},
    {u"ATmega48PB", MaskRegister::kTimsk1},
    {u"ATmega88", MaskRegister::kTimsk1},
    {u"ATmega88A", MaskRegister::kTimsk1},
    {u"ATmega88P", MaskRegister::kTimsk1},
    {u"ATmega88PA", MaskRegister::kTimsk1},
    {u"ATmega88PB", MaskRegister::kTimsk1},
    {u"ATmega168", MaskRegister::kTimsk1},
    {u"ATmega168A", MaskRegister::kTimsk1},
    {u"ATmega168P", MaskRegister::kTimsk1},
    {u"ATmega168PA", MaskRegister::kTimsk1},
    {u"ATmega168PB", MaskRegister::kTimsk1},
    {u"ATmega328", MaskRegister::kTimsk1},
    {u"ATmega328P", MaskRegister::kTimsk1},
    {u"ATmega164A", MaskRegister::kTimsk1},
    {u"ATmega164P", MaskRegister::kTimsk1},
    {u"ATmega164PA", MaskRegister::kTimsk1},
    {u"ATmega324A", MaskRegister::kTimsk1},
    {u"ATmega324P", MaskRegister::kTimsk1},
    {u"ATmega324PA", MaskRegister::kTimsk1},
    {u"ATmega644", MaskRegister::kTimsk1},
    {u"ATmega644A", MaskRegister::kTimsk1},
    {u"ATmega644P", MaskRegister::kTimsk1},
    {u"ATmega644PA", MaskRegister::kTimsk1},
    {u"ATmega1284", MaskRegister::kTimsk1},
    {u"ATmega1284P", MaskRegister::kTimsk1},
    {u"ATmega640", MaskRegister::kTimsk1},
    {u"ATmega1280", MaskRegister::kTimsk1},
    {u"ATmega1281", MaskRegister::kTimsk1},
    {u"ATmega2560", MaskRegister::kTimsk1},
    {u"ATmega2561", MaskRegister::kTimsk1},
};

// The part called `name`, ASCII letters matched without regard to case:
// u"atmega328p" and u"ATMEGA328P" both give {u"ATmega328P", kTimsk1}.
// Gives nothing for a name not in kAvrParts.
[[nodiscard]] std::optional<AvrPart> FindAvrPart(std::u16string_view name) noexcept;

}  // namespace kalvo
