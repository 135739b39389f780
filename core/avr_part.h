#pragma once
// The AVR parts Kalvo writes fragments for, and which of the timers in
// ctc_timer.h each one has.

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

#include "core/ctc_timer.h"

namespace kalvo {

// One part the fragment can be written for, with its timers that have a CTC
// mode, in the order of kTimerPreference (checked below), so that walking
// `timers` walks them as --timer any tries them.
struct AvrPart {
  std::u16string_view name;  // as the datasheet writes it, e.g. u"ATmega328P"
  RowList<const CtcTimer*> timers;

  // The part's Timer/Counter `number`, or nullptr when the part has none
  // with a CTC mode.
  [[nodiscard]] const CtcTimer* Timer(unsigned number) const noexcept {
    for (const CtcTimer* timer : timers) {
      if (timer->number == number) return timer;
    }
    return nullptr;
  }
};

// Which timers each family has. Left out on purpose: Timer0 of the ATmega8
// (no CTC mode), Timer4 of the ATmega32U4 (a 10-bit high-speed timer that
// works differently), and two timers whose CTC mode simavr, on which every
// fragment is proven, does not run: Timer0 of the ATmega16/32/8515/8535/162
// (modelled without any compare mode) and Timer1 of the ATtiny25/45/85 (TOP
// in OCR1C).
namespace part_timers {
inline constexpr const CtcTimer* kMega8[] = {&timers::kTimer1Timsk, &timers::kTimer2SingleAsync};
inline constexpr const CtcTimer* kMega16[] = {&timers::kTimer1Timsk, &timers::kTimer2SingleAsync};
inline constexpr const CtcTimer* kMega64[] = {&timers::kTimer1Timsk, &timers::kTimer3Etimsk,
                                              &timers::kTimer2Single, &timers::kTimer0SingleAsync};
inline constexpr const CtcTimer* kMega162[] = {&timers::kTimer1Timsk, &timers::kTimer3Etimsk,
                                               &timers::kTimer2SingleAsync};
inline constexpr const CtcTimer* kMega8515[] = {&timers::kTimer1Timsk};
inline constexpr const CtcTimer* kMega48[] = {&timers::kTimer1Timsk1, &timers::kTimer2Timsk2,
                                              &timers::kTimer0Timsk0};
inline constexpr const CtcTimer* kMega1284[] = {&timers::kTimer1Timsk1, &timers::kTimer3,
                                                &timers::kTimer2Timsk2, &timers::kTimer0Timsk0};
inline constexpr const CtcTimer* kMega2560[] = {&timers::kTimer1Timsk1, &timers::kTimer3,
                                                &timers::kTimer4,       &timers::kTimer5,
                                                &timers::kTimer2Timsk2, &timers::kTimer0Timsk0};
inline constexpr const CtcTimer* kMega32u4[] = {&timers::kTimer1Timsk1, &timers::kTimer3,
                                                &timers::kTimer0Timsk0};
inline constexpr const CtcTimer* kTiny2313[] = {&timers::kTimer1Timsk, &timers::kTimer0Timsk};
inline constexpr const CtcTimer* kTiny84[] = {&timers::kTimer1Tiny, &timers::kTimer0Tiny};
inline constexpr const CtcTimer* kTiny85[] = {&timers::kTimer0Timsk};
}  // namespace part_timers

// The dialog's part: its fragment has no part line in the header.
inline constexpr AvrPart kDefaultPart{u"ATmega8", part_timers::kMega8};

// Every part, checked against its avr-libc header (avr/io*.h, as avr-gcc
// -mmcu=NAME picks it) by the tests. Parts avr-libc 2.0 has no header for,
// such as the ATmega328PB, are left out.
inline constexpr AvrPart kAvrParts[] = {
    kDefaultPart,
    {u"ATmega8A", part_timers::kMega8},
    {u"ATmega16", part_timers::kMega16},
    {u"ATmega16A", part_timers::kMega16},
    {u"ATmega32", part_timers::kMega16},
    {u"ATmega32A", part_timers::kMega16},
    {u"ATmega64", part_timers::kMega64},
    {u"ATmega64A", part_timers::kMega64},
    {u"ATmega128", part_timers::kMega64},
    {u"ATmega128A", part_timers::kMega64},
    {u"ATmega162", part_timers::kMega162},
    {u"ATmega8515", part_timers::kMega8515},
    {u"ATmega8535", part_timers::kMega16},
    {u"ATmega48", part_timers::kMega48},
    {u"ATmega48A", part_timers::kMega48},
    {u"ATmega48P", part_timers::kMega48},
    {u"ATmega48PA", part_timers::kMega48},
    {u"ATmega48PB", part_timers::kMega48},
    {u"ATmega88", part_timers::kMega48},
    {u"ATmega88A", part_timers::kMega48},
    {u"ATmega88P", part_timers::kMega48},
    {u"ATmega88PA", part_timers::kMega48},
    {u"ATmega88PB", part_timers::kMega48},
    {u"ATmega168", part_timers::kMega48},
    {u"ATmega168A", part_timers::kMega48},
    {u"ATmega168P", part_timers::kMega48},
    {u"ATmega168PA", part_timers::kMega48},
    {u"ATmega168PB", part_timers::kMega48},
    {u"ATmega328", part_timers::kMega48},
    {u"ATmega328P", part_timers::kMega48},
    {u"ATmega164A", part_timers::kMega48},
    {u"ATmega164P", part_timers::kMega48},
    {u"ATmega164PA", part_timers::kMega48},
    {u"ATmega324A", part_timers::kMega48},
    {u"ATmega324P", part_timers::kMega48},
    {u"ATmega324PA", part_timers::kMega48},
    {u"ATmega644", part_timers::kMega48},
    {u"ATmega644A", part_timers::kMega48},
    {u"ATmega644P", part_timers::kMega48},
    {u"ATmega644PA", part_timers::kMega48},
    {u"ATmega1284", part_timers::kMega1284},
    {u"ATmega1284P", part_timers::kMega1284},
    {u"ATmega640", part_timers::kMega2560},
    {u"ATmega1280", part_timers::kMega2560},
    {u"ATmega1281", part_timers::kMega2560},
    {u"ATmega2560", part_timers::kMega2560},
    {u"ATmega2561", part_timers::kMega2560},
    {u"ATmega32U4", part_timers::kMega32u4},
    {u"ATtiny2313", part_timers::kTiny2313},
    {u"ATtiny2313A", part_timers::kTiny2313},
    {u"ATtiny4313", part_timers::kTiny2313},
    {u"ATtiny24", part_timers::kTiny84},
    {u"ATtiny24A", part_timers::kTiny84},
    {u"ATtiny44", part_timers::kTiny84},
    {u"ATtiny44A", part_timers::kTiny84},
    {u"ATtiny84", part_timers::kTiny84},
    {u"ATtiny84A", part_timers::kTiny84},
    {u"ATtiny25", part_timers::kTiny85},
    {u"ATtiny45", part_timers::kTiny85},
    {u"ATtiny85", part_timers::kTiny85},
};

// True when `part` lists its timers in the order of kTimerPreference.
constexpr bool InPreferenceOrder(const AvrPart& part) noexcept {
  std::size_t next = 0;  // where in kTimerPreference the next timer may stand
  for (const CtcTimer* timer : part.timers) {
    while (next < std::size(kTimerPreference) && kTimerPreference[next] != timer->number) ++next;
    if (next == std::size(kTimerPreference)) return false;
    ++next;
  }
  return true;
}

constexpr bool EveryPartInPreferenceOrder() noexcept {
  for (const AvrPart& part : kAvrParts) {
    if (!InPreferenceOrder(part)) return false;
  }
  return true;
}
static_assert(EveryPartInPreferenceOrder(), "list each part's timers in kTimerPreference order");

// The part called `name`, ASCII letters matched without regard to case:
// u"atmega328p" and u"ATMEGA328P" both give the ATmega328P.
// Gives nothing for a name not in kAvrParts.
[[nodiscard]] std::optional<AvrPart> FindAvrPart(std::u16string_view name) noexcept;

}  // namespace kalvo
