#pragma once
// The output-compare pins of each part family: which port pin each OCnx
// drives, from the "Alternate Functions" tables of the datasheets. A part
// lists its family's pins in avr_part.h; a timer without a pin here cannot
// put a wave out.

#include <cstdint>
#include <string_view>

#include "core/hardware/timer_row.h"

namespace kalvo {

struct OutputPin {
  TimerId timer;  // OCnx: Timer/Counter n
  // u'A', u'B' or u'C'; 0 for the one output of a timer that has a single
  // compare unit (OC2 of the ATmega8), whose registers carry no letter.
  char16_t channel = 0;
  char16_t port = u'B';  // PB1: port u'B', bit 1
  std::uint8_t bit = 0;
};

namespace part_pins {
// ATmega8/8A.
inline constexpr OutputPin kMega8[] = {
    {.timer = TimerId::Classic(1), .channel = u'A', .port = u'B', .bit = 1},
    {.timer = TimerId::Classic(1), .channel = u'B', .port = u'B', .bit = 2},
    {.timer = TimerId::Classic(2), .channel = 0, .port = u'B', .bit = 3},
};
// ATmega16/32 (and A), ATmega8535.
inline constexpr OutputPin kMega16[] = {
    {.timer = TimerId::Classic(0), .channel = 0, .port = u'B', .bit = 3},
    {.timer = TimerId::Classic(1), .channel = u'A', .port = u'D', .bit = 5},
    {.timer = TimerId::Classic(1), .channel = u'B', .port = u'D', .bit = 4},
    {.timer = TimerId::Classic(2), .channel = 0, .port = u'D', .bit = 7},
};
// ATmega64/128 (and A): OC1C and OC2 share PB7.
inline constexpr OutputPin kMega64[] = {
    {.timer = TimerId::Classic(0), .channel = 0, .port = u'B', .bit = 4},
    {.timer = TimerId::Classic(1), .channel = u'A', .port = u'B', .bit = 5},
    {.timer = TimerId::Classic(1), .channel = u'B', .port = u'B', .bit = 6},
    {.timer = TimerId::Classic(1), .channel = u'C', .port = u'B', .bit = 7},
    {.timer = TimerId::Classic(2), .channel = 0, .port = u'B', .bit = 7},
    {.timer = TimerId::Classic(3), .channel = u'A', .port = u'E', .bit = 3},
    {.timer = TimerId::Classic(3), .channel = u'B', .port = u'E', .bit = 4},
    {.timer = TimerId::Classic(3), .channel = u'C', .port = u'E', .bit = 5},
};
inline constexpr OutputPin kMega162[] = {
    {.timer = TimerId::Classic(0), .channel = 0, .port = u'B', .bit = 0},
    {.timer = TimerId::Classic(1), .channel = u'A', .port = u'D', .bit = 5},
    {.timer = TimerId::Classic(1), .channel = u'B', .port = u'E', .bit = 2},
    {.timer = TimerId::Classic(2), .channel = 0, .port = u'B', .bit = 1},
    {.timer = TimerId::Classic(3), .channel = u'A', .port = u'D', .bit = 4},
    {.timer = TimerId::Classic(3), .channel = u'B', .port = u'B', .bit = 4},
};
inline constexpr OutputPin kMega8515[] = {
    {.timer = TimerId::Classic(0), .channel = 0, .port = u'B', .bit = 0},
    {.timer = TimerId::Classic(1), .channel = u'A', .port = u'D', .bit = 5},
    {.timer = TimerId::Classic(1), .channel = u'B', .port = u'E', .bit = 2},
};
// ATmega48/88/168/328 and their A, P, PA and PB.
inline constexpr OutputPin kMega48[] = {
    {.timer = TimerId::Classic(0), .channel = u'A', .port = u'D', .bit = 6},
    {.timer = TimerId::Classic(0), .channel = u'B', .port = u'D', .bit = 5},
    {.timer = TimerId::Classic(1), .channel = u'A', .port = u'B', .bit = 1},
    {.timer = TimerId::Classic(1), .channel = u'B', .port = u'B', .bit = 2},
    {.timer = TimerId::Classic(2), .channel = u'A', .port = u'B', .bit = 3},
    {.timer = TimerId::Classic(2), .channel = u'B', .port = u'D', .bit = 3},
};
// ATmega164/324/644 and their A, P and PA.
inline constexpr OutputPin kMega164[] = {
    {.timer = TimerId::Classic(0), .channel = u'A', .port = u'B', .bit = 3},
    {.timer = TimerId::Classic(0), .channel = u'B', .port = u'B', .bit = 4},
    {.timer = TimerId::Classic(1), .channel = u'A', .port = u'D', .bit = 5},
    {.timer = TimerId::Classic(1), .channel = u'B', .port = u'D', .bit = 4},
    {.timer = TimerId::Classic(2), .channel = u'A', .port = u'D', .bit = 7},
    {.timer = TimerId::Classic(2), .channel = u'B', .port = u'D', .bit = 6},
};
// ATmega1284/1284P: the ATmega164's pins and Timer3's.
inline constexpr OutputPin kMega1284[] = {
    {.timer = TimerId::Classic(0), .channel = u'A', .port = u'B', .bit = 3},
    {.timer = TimerId::Classic(0), .channel = u'B', .port = u'B', .bit = 4},
    {.timer = TimerId::Classic(1), .channel = u'A', .port = u'D', .bit = 5},
    {.timer = TimerId::Classic(1), .channel = u'B', .port = u'D', .bit = 4},
    {.timer = TimerId::Classic(2), .channel = u'A', .port = u'D', .bit = 7},
    {.timer = TimerId::Classic(2), .channel = u'B', .port = u'D', .bit = 6},
    {.timer = TimerId::Classic(3), .channel = u'A', .port = u'B', .bit = 6},
    {.timer = TimerId::Classic(3), .channel = u'B', .port = u'B', .bit = 7},
};
// ATmega640/1280/2560: OC0A and OC1C share PB7.
inline constexpr OutputPin kMega2560[] = {
    {.timer = TimerId::Classic(0), .channel = u'A', .port = u'B', .bit = 7},
    {.timer = TimerId::Classic(0), .channel = u'B', .port = u'G', .bit = 5},
    {.timer = TimerId::Classic(1), .channel = u'A', .port = u'B', .bit = 5},
    {.timer = TimerId::Classic(1), .channel = u'B', .port = u'B', .bit = 6},
    {.timer = TimerId::Classic(1), .channel = u'C', .port = u'B', .bit = 7},
    {.timer = TimerId::Classic(2), .channel = u'A', .port = u'B', .bit = 4},
    {.timer = TimerId::Classic(2), .channel = u'B', .port = u'H', .bit = 6},
    {.timer = TimerId::Classic(3), .channel = u'A', .port = u'E', .bit = 3},
    {.timer = TimerId::Classic(3), .channel = u'B', .port = u'E', .bit = 4},
    {.timer = TimerId::Classic(3), .channel = u'C', .port = u'E', .bit = 5},
    {.timer = TimerId::Classic(4), .channel = u'A', .port = u'H', .bit = 3},
    {.timer = TimerId::Classic(4), .channel = u'B', .port = u'H', .bit = 4},
    {.timer = TimerId::Classic(4), .channel = u'C', .port = u'H', .bit = 5},
    {.timer = TimerId::Classic(5), .channel = u'A', .port = u'L', .bit = 3},
    {.timer = TimerId::Classic(5), .channel = u'B', .port = u'L', .bit = 4},
    {.timer = TimerId::Classic(5), .channel = u'C', .port = u'L', .bit = 5},
};
// ATmega1281/2561: the 64-pin package has no ports H and L, so OC2B and
// the outputs of Timers 4 and 5 are not bonded out.
inline constexpr OutputPin kMega2561[] = {
    {.timer = TimerId::Classic(0), .channel = u'A', .port = u'B', .bit = 7},
    {.timer = TimerId::Classic(0), .channel = u'B', .port = u'G', .bit = 5},
    {.timer = TimerId::Classic(1), .channel = u'A', .port = u'B', .bit = 5},
    {.timer = TimerId::Classic(1), .channel = u'B', .port = u'B', .bit = 6},
    {.timer = TimerId::Classic(1), .channel = u'C', .port = u'B', .bit = 7},
    {.timer = TimerId::Classic(2), .channel = u'A', .port = u'B', .bit = 4},
    {.timer = TimerId::Classic(3), .channel = u'A', .port = u'E', .bit = 3},
    {.timer = TimerId::Classic(3), .channel = u'B', .port = u'E', .bit = 4},
    {.timer = TimerId::Classic(3), .channel = u'C', .port = u'E', .bit = 5},
};
// ATmega32U4: OC3B and OC3C are not bonded out.
inline constexpr OutputPin kMega32u4[] = {
    {.timer = TimerId::Classic(0), .channel = u'A', .port = u'B', .bit = 7},
    {.timer = TimerId::Classic(0), .channel = u'B', .port = u'D', .bit = 0},
    {.timer = TimerId::Classic(1), .channel = u'A', .port = u'B', .bit = 5},
    {.timer = TimerId::Classic(1), .channel = u'B', .port = u'B', .bit = 6},
    {.timer = TimerId::Classic(1), .channel = u'C', .port = u'B', .bit = 7},
    {.timer = TimerId::Classic(3), .channel = u'A', .port = u'C', .bit = 6},
};
// ATtiny2313/2313A/4313: Timer0's outputs sit on two ports.
inline constexpr OutputPin kTiny2313[] = {
    {.timer = TimerId::Classic(0), .channel = u'A', .port = u'B', .bit = 2},
    {.timer = TimerId::Classic(0), .channel = u'B', .port = u'D', .bit = 5},
    {.timer = TimerId::Classic(1), .channel = u'A', .port = u'B', .bit = 3},
    {.timer = TimerId::Classic(1), .channel = u'B', .port = u'B', .bit = 4},
};
// ATtiny24/44/84 (and A).
inline constexpr OutputPin kTiny84[] = {
    {.timer = TimerId::Classic(0), .channel = u'A', .port = u'B', .bit = 2},
    {.timer = TimerId::Classic(0), .channel = u'B', .port = u'A', .bit = 7},
    {.timer = TimerId::Classic(1), .channel = u'A', .port = u'A', .bit = 6},
    {.timer = TimerId::Classic(1), .channel = u'B', .port = u'A', .bit = 5},
};
// ATtiny25/45/85, Timer0.
inline constexpr OutputPin kTiny85[] = {
    {.timer = TimerId::Classic(0), .channel = u'A', .port = u'B', .bit = 0},
    {.timer = TimerId::Classic(0), .channel = u'B', .port = u'B', .bit = 1},
};
}  // namespace part_pins

}  // namespace kalvo
