#pragma once
// How each family of the newer parts routes a pin's edges to a TCB's
// capture input through the event system, as data: which event channel
// takes a pin of which port, and how its header names the generator and
// the TCB's user. Names are avr-libc 2.2's (avr/io*.h of each family).

#include <cstdint>
#include <span>
#include <string_view>

#include "core/hardware/ascii_name.h"
#include "core/hardware/capture_unit.h"
#include "core/hardware/timer_row.h"

namespace kalvo {

struct EventFamily {
  EventRouting routing = EventRouting::kNone;
  // The channels in the order tried, each with the port it takes a pin of.
  std::span<const EventChannelPort> channels;
  // The divisors a TCB's capture may count.
  std::span<const ClockSelect> clockSelects;
};

namespace event_families {

// megaAVR 0: a channel's generators name two ports by their place, PORT0
// and PORT1, which are PORTA and PORTB on channels 0 and 1 (a Microchip
// example routes PB2 as channel 0's PORT1 pin 2). Which ports channels 2
// to 7 take is not confirmed from a datasheet page here: those are left
// out, and with them pins of ports C to F.
inline constexpr EventChannelPort kMegaAvr0Channels[] = {
    {.channel = 0, .port = u'A', .place = 0},
    {.channel = 0, .port = u'B', .place = 1},
};
// tinyAVR 0: asynchronous channel 0 takes port A's pins, 1 port B's.
inline constexpr EventChannelPort kTinyAvr0Channels[] = {
    {.channel = 0, .port = u'A', .place = 0},
    {.channel = 1, .port = u'B', .place = 0},
};
// tinyAVR 1: and channel 2 port C's.
inline constexpr EventChannelPort kTinyAvr1Channels[] = {
    {.channel = 0, .port = u'A', .place = 0},
    {.channel = 1, .port = u'B', .place = 0},
    {.channel = 2, .port = u'C', .place = 0},
};
// tinyAVR 2: channels 0/1 take ports A and B, 2/3 C and A, 4/5 B and C.
inline constexpr EventChannelPort kTinyAvr2Channels[] = {
    {.channel = 0, .port = u'A', .place = 0},
    {.channel = 0, .port = u'B', .place = 0},
    {.channel = 2, .port = u'C', .place = 0},
};
// AVR DA/DB: channels 0/1 ports A and B, 2/3 C and D, 4/5 E and F, 6/7 G.
inline constexpr EventChannelPort kDaDbChannels[] = {
    {.channel = 0, .port = u'A', .place = 0}, {.channel = 0, .port = u'B', .place = 0},
    {.channel = 2, .port = u'C', .place = 0}, {.channel = 2, .port = u'D', .place = 0},
    {.channel = 4, .port = u'E', .place = 0}, {.channel = 4, .port = u'F', .place = 0},
    {.channel = 6, .port = u'G', .place = 0},
};
// AVR DD: channels 0/1 port A, 2/3 C and D, 4/5 F.
inline constexpr EventChannelPort kDdChannels[] = {
    {.channel = 0, .port = u'A', .place = 0},
    {.channel = 2, .port = u'C', .place = 0},
    {.channel = 2, .port = u'D', .place = 0},
    {.channel = 4, .port = u'F', .place = 0},
};

// AVR EA/EB/DU: channel 0 takes any port's generator; which ports a
// package has its header says (EVSYS_CHANNEL_PORTx_EV0_gc).
inline constexpr EventChannelPort kPortGeneratorChannels[] = {
    {.channel = 0, .port = u'A', .place = 0}, {.channel = 0, .port = u'B', .place = 0},
    {.channel = 0, .port = u'C', .place = 0}, {.channel = 0, .port = u'D', .place = 0},
    {.channel = 0, .port = u'E', .place = 0}, {.channel = 0, .port = u'F', .place = 0},
};

// The tinyAVR 0/1 errata: frequency and pulse-width measurement may lock
// up with any clock but CLK_PER, so their TCBs capture at divisor 1 only.
inline constexpr std::span<const ClockSelect> kClkdiv1Only = std::span(kTcbClkdivClockSelects).first(1);

inline constexpr EventFamily kMegaAvr0{.routing = EventRouting::kMegaAvr0,
                                       .channels = kMegaAvr0Channels,
                                       .clockSelects = kTcbClkdivClockSelects};
inline constexpr EventFamily kTinyAvr0{.routing = EventRouting::kTinyAvr01,
                                       .channels = kTinyAvr0Channels,
                                       .clockSelects = kClkdiv1Only};
inline constexpr EventFamily kTinyAvr1{.routing = EventRouting::kTinyAvr01,
                                       .channels = kTinyAvr1Channels,
                                       .clockSelects = kClkdiv1Only};
inline constexpr EventFamily kTinyAvr2{.routing = EventRouting::kChannelPort,
                                       .channels = kTinyAvr2Channels,
                                       .clockSelects = kTcbDivClockSelects};
inline constexpr EventFamily kDaDb{.routing = EventRouting::kChannelPort,
                                   .channels = kDaDbChannels,
                                   .clockSelects = kTcbDivClockSelects};
inline constexpr EventFamily kDd{.routing = EventRouting::kChannelPort,
                                 .channels = kDdChannels,
                                 .clockSelects = kTcbDivClockSelects};
inline constexpr EventFamily kEaEbDu{.routing = EventRouting::kPortGenerator,
                                     .channels = kPortGeneratorChannels,
                                     .clockSelects = kTcbDivClockSelects};

}  // namespace event_families

// A family by the part's name: the megaAVR 0 (ATmega808 to 4809), the
// tinyAVR series by the name's second last digit (ATtiny1614: 1), the AVR
// Dx/Ex by its letters (AVR128DA48: DA). nullptr where the part has none
// of these.
struct EventFamilyName {
  std::u16string_view prefix;   // u"ATmega", u"ATtiny", u"AVR"
  char16_t seriesDigit = 0;     // ATtiny: the second last digit
  std::u16string_view letters;  // AVR: the letters after the memory size
  const EventFamily* family = nullptr;
};
inline constexpr EventFamilyName kEventFamilyNames[] = {
    {.prefix = u"ATmega", .seriesDigit = 0, .letters = {}, .family = &event_families::kMegaAvr0},
    {.prefix = u"ATtiny", .seriesDigit = u'0', .letters = {}, .family = &event_families::kTinyAvr0},
    {.prefix = u"ATtiny", .seriesDigit = u'1', .letters = {}, .family = &event_families::kTinyAvr1},
    {.prefix = u"ATtiny", .seriesDigit = u'2', .letters = {}, .family = &event_families::kTinyAvr2},
    {.prefix = u"AVR", .seriesDigit = 0, .letters = u"DA", .family = &event_families::kDaDb},
    {.prefix = u"AVR", .seriesDigit = 0, .letters = u"DB", .family = &event_families::kDaDb},
    {.prefix = u"AVR", .seriesDigit = 0, .letters = u"DD", .family = &event_families::kDd},
    {.prefix = u"AVR", .seriesDigit = 0, .letters = u"DU", .family = &event_families::kEaEbDu},
    {.prefix = u"AVR", .seriesDigit = 0, .letters = u"EA", .family = &event_families::kEaEbDu},
    {.prefix = u"AVR", .seriesDigit = 0, .letters = u"EB", .family = &event_families::kEaEbDu},
};

// The family of a part that has TCBs, by its name as the datasheet writes it.
[[nodiscard]] constexpr const EventFamily* EventFamilyOf(std::u16string_view name) noexcept {
  for (const EventFamilyName& row : kEventFamilyNames) {
    if (name.substr(0, row.prefix.size()) != row.prefix) continue;
    const std::u16string_view rest = name.substr(row.prefix.size());
    if (row.seriesDigit != 0) {
      if (rest.size() >= 2 && rest[rest.size() - 2] == row.seriesDigit) return row.family;
      continue;
    }
    if (row.letters.empty()) return row.family;
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= u'0' && rest[digits] <= u'9') ++digits;
    if (rest.substr(digits, row.letters.size()) == row.letters) return row.family;
  }
  return nullptr;
}

}  // namespace kalvo
