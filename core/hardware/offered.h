#pragma once
// What the parts of kAvrParts offer together, derived from their rows at
// compile time: every timer some part has and every channel some output pin
// has. The lists the front ends show (--timer's keys, the channel choices)
// come from here, so a part added with a new timer or pin is offered at once.

#include <array>
#include <cstddef>

#include "core/hardware/avr_part.h"

namespace kalvo {
namespace offered_detail {

// Classic timers, then TCA, then TCB; each kind by instance.
[[nodiscard]] constexpr bool TimerBefore(TimerId a, TimerId b) noexcept {
  return a.kind != b.kind ? a.kind < b.kind : a.instance < b.instance;
}

// The classic OCnx letters, then TCA's WOn digits; each in order.
[[nodiscard]] constexpr bool ChannelBefore(char16_t a, char16_t b) noexcept {
  const bool aDigit = a >= u'0' && a <= u'9';
  const bool bDigit = b >= u'0' && b <= u'9';
  return aDigit != bDigit ? bDigit : a < b;
}

// Room for every timer row and every pin of every part: more than the
// distinct ones can need.
[[nodiscard]] constexpr std::size_t TimerRowsOfEveryPart() noexcept {
  std::size_t rows = 0;
  for (const AvrPart& part : kAvrParts) rows += part.timers.size() + part.clockTimers.size();
  return rows;
}
[[nodiscard]] constexpr std::size_t PinsOfEveryPart() noexcept {
  std::size_t pins = 0;
  for (const AvrPart& part : kAvrParts) pins += part.pins.size();
  return pins;
}

// The row of each timer some part has, the first row met for each id.
struct TimerSet {
  std::array<const TimerRow*, TimerRowsOfEveryPart()> rows{};
  std::size_t size = 0;
};
constexpr void AddTimer(TimerSet& set, const TimerRow* timer) noexcept {
  std::size_t at = 0;
  while (at < set.size && set.rows[at]->id != timer->id) ++at;
  if (at < set.size) return;
  // Kept sorted as it grows: insert before the first that comes after.
  at = set.size;
  while (at > 0 && TimerBefore(timer->id, set.rows[at - 1]->id)) {
    set.rows[at] = set.rows[at - 1];
    --at;
  }
  set.rows[at] = timer;
  ++set.size;
}
[[nodiscard]] constexpr TimerSet AllTimers() noexcept {
  TimerSet set;
  for (const AvrPart& part : kAvrParts) {
    for (const TimerRow* timer : part.clockTimers) AddTimer(set, timer);
    for (const TimerRow* timer : part.timers) AddTimer(set, timer);
  }
  return set;
}

// The channels of every output pin; 0, a timer's single output, is no
// choice a user makes.
struct ChannelSet {
  std::array<char16_t, PinsOfEveryPart()> channels{};
  std::size_t size = 0;
};
[[nodiscard]] constexpr ChannelSet AllChannels() noexcept {
  ChannelSet set;
  for (const AvrPart& part : kAvrParts) {
    for (const OutputPin& pin : part.pins) {
      if (pin.channel == 0) continue;
      std::size_t at = 0;
      while (at < set.size && set.channels[at] != pin.channel) ++at;
      if (at < set.size) continue;
      at = set.size;
      while (at > 0 && ChannelBefore(pin.channel, set.channels[at - 1])) {
        set.channels[at] = set.channels[at - 1];
        --at;
      }
      set.channels[at] = pin.channel;
      ++set.size;
    }
  }
  return set;
}

template <std::size_t N, typename T, std::size_t Capacity>
[[nodiscard]] constexpr std::array<T, N> Prefix(const std::array<T, Capacity>& all) noexcept {
  static_assert(N <= Capacity);
  std::array<T, N> prefix{};
  for (std::size_t i = 0; i < N; ++i) prefix[i] = all[i];
  return prefix;
}

// Every row of one timer has its label: a timer's key and name read it.
[[nodiscard]] constexpr bool OneLabelPerTimer() noexcept {
  const TimerSet set = AllTimers();
  for (const AvrPart& part : kAvrParts) {
    for (const TimerRow* timer : part.timers) {
      for (std::size_t i = 0; i < set.size; ++i) {
        if (set.rows[i]->id == timer->id && set.rows[i]->label != timer->label) return false;
      }
    }
  }
  return true;
}
static_assert(OneLabelPerTimer(), "give every row of one timer the same label");

}  // namespace offered_detail

// Every timer some part has, one row for each, classic timers first, then
// TCA and TCB, each by instance, then the periodic clocks: Timer0 to
// Timer5, TCA0, TCA1, TCB0 to TCB4, RTC, PIT, WDT.
inline constexpr auto kOfferedTimers =
    offered_detail::Prefix<offered_detail::AllTimers().size>(offered_detail::AllTimers().rows);

// Every channel some output pin has, in the order a user is offered them:
// the classic OCnx letters, then TCA's WOn digits: A, B, C, D, 0, 1, 2.
inline constexpr auto kOfferedChannels = offered_detail::Prefix<offered_detail::AllChannels().size>(
    offered_detail::AllChannels().channels);

// The row of timer `id` as kOfferedTimers lists it; nullptr when no part has it.
[[nodiscard]] constexpr const TimerRow* OfferedTimer(TimerId id) noexcept {
  for (const TimerRow* timer : kOfferedTimers) {
    if (timer->id == id) return timer;
  }
  return nullptr;
}

namespace offered_detail {
// Whether some timer of some part makes its square wave on `channel`, as
// it answers to it (TimerRow::ChannelAnswering).
[[nodiscard]] constexpr bool SomeSquareWaveOn(char16_t channel) noexcept {
  for (const AvrPart& part : kAvrParts) {
    for (const TimerRow* timer : part.timers) {
      if (timer->Wave(WaveMode::kToggle, timer->ChannelAnswering(channel)) != nullptr) return true;
    }
  }
  return false;
}
[[nodiscard]] constexpr std::array<bool, kOfferedChannels.size()> SquareWaveChannels() noexcept {
  std::array<bool, kOfferedChannels.size()> square{};
  for (std::size_t i = 0; i < square.size(); ++i) square[i] = SomeSquareWaveOn(kOfferedChannels[i]);
  return square;
}
inline constexpr std::array<bool, kOfferedChannels.size()> kSquareWaveChannels =
    SquareWaveChannels();
}  // namespace offered_detail

// Whether some timer of some part makes its square wave on the offered
// channel `channel`: OCnA, where TOP is, TCA's WO0, and a one-output
// timer's one pin, which answers to A and 0.
[[nodiscard]] constexpr bool SquareWaveChannel(char16_t channel) noexcept {
  for (std::size_t i = 0; i < kOfferedChannels.size(); ++i) {
    if (kOfferedChannels[i] == channel) return offered_detail::kSquareWaveChannels[i];
  }
  return false;
}
static_assert(SquareWaveChannel(u'A') && SquareWaveChannel(u'0'),
              "the square wave is on OCnA and WO0, where TOP is");

}  // namespace kalvo
