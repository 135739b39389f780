#pragma once
// A second, deliberately separate model of the timer choice: every timer of
// a few parts written down again from their datasheets, and a brute-force
// search over every software count K. It shares no code with core/, so the
// planner and the model can be checked against each other.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace timer_reference {

__extension__ typedef unsigned __int128 Wide;

struct Timer {
  unsigned number;
  unsigned bits;
  std::vector<std::uint32_t> divisors;  // smallest first
  bool simulated = true;  // a simulator runs it on the parts it models
  // The fewest ticks one period may last. The ATmega32U4's Timer4 takes
  // any OCR4C below 3 as 3, so its periods are at least 4 ticks.
  std::uint64_t least = 1;
};

struct Part {
  std::string_view name;       // -mmcu spelling
  std::vector<Timer> timers;   // in the order --timer any prefers them
};

// Datasheet facts: Timer0 and the 16-bit timers divide by 1, 8, 64, 256 and
// 1024; the timer that can run from a watch crystal (Timer2, or Timer0 on
// the ATmega128) also by 32 and 128.
inline const std::vector<std::uint32_t> kSync = {1, 8, 64, 256, 1024};
inline const std::vector<std::uint32_t> kAsync = {1, 8, 32, 64, 128, 256, 1024};
// Timer1 of the ATtiny25/45/85 and Timer4 of the ATmega32U4, the high-speed
// timers: every power of two from 1 to 16384.
inline const std::vector<std::uint32_t> kHighSpeed = {1,   2,   4,    8,    16,   32,   64,  128,
                                                      256, 512, 1024, 2048, 4096, 8192, 16384};
// TCA divides CLK_PER by 1 to 1024 (no 32, no 128); TCB by 1 or 2.
inline const std::vector<std::uint32_t> kTca = {1, 2, 4, 8, 16, 64, 256, 1024};
inline const std::vector<std::uint32_t> kTcb = {1, 2};
// TCAn and TCBn by numbers of this model's own: 10 + n and 20 + n.
constexpr unsigned Tca(unsigned n) { return 10 + n; }
constexpr unsigned Tcb(unsigned n) { return 20 + n; }

inline const std::vector<Part>& Parts() {
  static const std::vector<Part> parts = {
      {"atmega8", {{1, 16, kSync}, {2, 8, kAsync}}},
      // The timers a simulator runs first, then those proven by compiling.
      {"atmega16", {{1, 16, kSync}, {2, 8, kAsync}, {0, 8, kSync, false}}},
      {"atmega128", {{1, 16, kSync}, {3, 16, kSync}, {2, 8, kSync}, {0, 8, kAsync}}},
      {"atmega328p", {{1, 16, kSync}, {2, 8, kAsync}, {0, 8, kSync}}},
      {"atmega2560",
       {{1, 16, kSync}, {3, 16, kSync}, {4, 16, kSync}, {5, 16, kSync}, {2, 8, kAsync},
        {0, 8, kSync}}},
      // Timer4: ten bits, TOP (OCR4C) at least 3.
      {"atmega32u4", {{1, 16, kSync}, {3, 16, kSync}, {0, 8, kSync}, {4, 10, kHighSpeed, false, 4}}},
      {"attiny2313", {{1, 16, kSync}, {0, 8, kSync}}},
      {"attiny84", {{1, 16, kSync}, {0, 8, kSync}}},
      // The ATtiny85's Timer1 runs in avr8js, so it comes first.
      {"attiny85", {{1, 8, kHighSpeed}, {0, 8, kSync}}},
      {"attiny45", {{0, 8, kSync}, {1, 8, kHighSpeed, false}}},
      {"atmega4809",
       {{Tca(0), 16, kTca, false}, {Tcb(0), 16, kTcb, false}, {Tcb(1), 16, kTcb, false},
        {Tcb(2), 16, kTcb, false}, {Tcb(3), 16, kTcb, false}}},
      {"avr128da64",
       {{Tca(0), 16, kTca, false}, {Tca(1), 16, kTca, false}, {Tcb(0), 16, kTcb, false},
        {Tcb(1), 16, kTcb, false}, {Tcb(2), 16, kTcb, false}, {Tcb(3), 16, kTcb, false},
        {Tcb(4), 16, kTcb, false}}},
      {"avr16eb32", {{Tcb(0), 16, kTcb, false}, {Tcb(1), 16, kTcb, false}}},
      // The ATmega328PB: the ATmega328P's timers and two more 16-bit ones,
      // Timer3 and Timer4, none run by a simulator. Last, so that the
      // fuzzers' seeds keep naming the parts they were written for.
      {"atmega328pb",
       {{1, 16, kSync, false}, {3, 16, kSync, false}, {4, 16, kSync, false},
        {2, 8, kAsync, false}, {0, 8, kSync, false}}},
  };
  return parts;
}

// The wanted period: num / den system cycles.
struct Wanted {
  Wide num;
  Wide den;
};

struct Choice {
  unsigned timer = 0;
  std::uint32_t prescaler = 0;
  std::uint64_t ticks = 0;  // TOP + 1
  std::uint32_t count = 1;  // K
  Wide distance = 0;        // |num - K x ticks x prescaler x den|
};

inline Wide Distance(const Wanted& w, Wide cycles) {
  const Wide made = cycles * w.den;
  return made > w.num ? made - w.num : w.num - made;
}

// The whole number of units of `unit` cycles nearest to the wanted period,
// the lower one on an exact half: compare the two neighbours directly.
inline Wide Nearest(const Wanted& w, Wide unit) {
  const Wide lower = w.num / (unit * w.den);
  return Distance(w, (lower + 1) * unit) < Distance(w, lower * unit) ? lower + 1 : lower;
}

// Lexicographic: smaller distance, then smaller K; the caller's loop order
// (timer preference, then smaller prescaler) settles the rest.
inline bool Before(const Choice& a, const Choice& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.count < b.count;
}

// The best setting of `timers`, or nothing. Without counts, ticks must be
// the nearest whole number and least .. 2^bits. With counts, every K of
// 1..65535 is tried with its nearest tick count held to least .. 2^bits,
// once the target is within reach (nearest ticks least .. 65535 x 2^bits);
// with K > 1 an interrupt may come no oftener than every 256 system cycles.
inline std::optional<Choice> Best(const std::vector<Timer>& timers, const Wanted& w, bool counts) {
  std::optional<Choice> best;
  for (const Timer& timer : timers) {
    const std::uint64_t most = std::uint64_t{1} << timer.bits;
    for (std::uint32_t divisor : timer.divisors) {
      std::optional<Choice> here;
      const Wide whole = Nearest(w, divisor);
      if (!counts) {
        if (whole >= timer.least && whole <= most) {
          here = Choice{timer.number, divisor, static_cast<std::uint64_t>(whole), 1,
                        Distance(w, whole * divisor)};
        }
      } else if (whole >= timer.least && whole <= Wide{65535} * most) {
        for (std::uint32_t k = 1; k <= 65535; ++k) {
          Wide ticks = Nearest(w, Wide{divisor} * k);
          if (ticks < timer.least) ticks = timer.least;
          if (ticks > most) ticks = most;
          if (k > 1 && ticks * divisor < 256) ticks = (256 + divisor - 1) / divisor;
          const Choice c{timer.number, divisor, static_cast<std::uint64_t>(ticks), k,
                         Distance(w, ticks * divisor * k)};
          if (!here || Before(c, *here)) here = c;
        }
      }
      if (here && (!best || Before(*here, *best))) best = here;
    }
  }
  return best;
}

}  // namespace timer_reference
