#pragma once
// How a timer is named, the one way for every front end and every text: a
// classic timer by the word the text puts before it and its number,
// "Timer1" or "定时器1"; a TCA or TCB by the datasheet's name of its
// instance alone, "TCB0". Its key, what a front end's timer choice takes,
// is the number or the name in small letters: "1", "tcb0".

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/hardware/ascii_name.h"
#include "core/hardware/offered.h"
#include "core/hardware/timer_row.h"
#include "core/text/number_text.h"

namespace kalvo {

// Appends the name of `timer` after `word` to `text`: AppendTimerName(text,
// u"Timer", timer 1) appends u"Timer1"; a TCA or TCB appends its label and
// no word.
inline void AppendTimerName(std::u16string& text, std::u16string_view word,
                            const TimerRow& timer) {
  if (!timer.label.empty()) {
    text += timer.label;
    return;
  }
  text += word;
  AppendDecimal(text, timer.id.instance);
}

// The name of `timer` after `word`: u"Timer1", u"TCA0"; with no word, the
// number alone, u"1".
[[nodiscard]] inline std::u16string TimerName(std::u16string_view word, const TimerRow& timer) {
  std::u16string name;
  AppendTimerName(name, word, timer);
  return name;
}

// The same for a timer known by its id only, which the part at hand may
// lack: TimerName(u"Timer", TimerId::Tca(1)) is u"TCA1", from the row of
// kOfferedTimers. An id no part has is named by its number after `word`.
[[nodiscard]] inline std::u16string TimerName(std::u16string_view word, TimerId id) {
  if (const TimerRow* timer = OfferedTimer(id)) return TimerName(word, *timer);
  std::u16string name(word);
  AppendDecimal(name, id.instance);
  return name;
}

// Is `timer` named by its number alone when the text has no word before
// it (u"1"), rather than by its label (u"TCA0")?
[[nodiscard]] constexpr bool NamedByNumber(const TimerRow& timer) noexcept {
  return timer.label.empty();
}

// The number or the instance alone, after a text that ends in a colon:
// "//Timer: 1", "//Timer: TCA0".
template <typename Out>
Out& AppendTimerName(Out& out, const TimerRow& timer) {
  return out << TimerName(u"", timer);
}

// A proof level as the front ends write it: u"simulated", u"compiled".
[[nodiscard]] constexpr std::u16string_view ProofName(Proof proof) noexcept {
  return proof == Proof::kSimulated ? u"simulated" : u"compiled";
}

// The timer as a front end's timer choice names it: u"1", u"tca0".
inline std::u16string TimerKey(const TimerRow& timer) {
  std::u16string key = TimerName(u"", timer);
  for (char16_t& c : key) c = ToLowerAscii(c);
  return key;
}

// The keys of `timers`, sorted as kOfferedTimers is, in runs: three or more
// of one kind numbered one after the other as "first to last", two as
// "first, last": u"0 to 5, tca0, tca1, tcb0 to tcb4" with u", " and u" to ".
inline std::u16string TimerKeyRuns(std::span<const TimerRow* const> timers,
                                   std::u16string_view comma, std::u16string_view to) {
  std::u16string text;
  std::size_t start = 0;
  while (start < timers.size()) {
    std::size_t end = start + 1;
    while (end < timers.size() && timers[end]->id.kind == timers[start]->id.kind &&
           timers[end]->id.instance == timers[end - 1]->id.instance + 1) {
      ++end;
    }
    if (!text.empty()) text += comma;
    text += TimerKey(*timers[start]);
    if (end - start == 2) (text += comma) += TimerKey(*timers[start + 1]);
    if (end - start > 2) (text += to) += TimerKey(*timers[end - 1]);
    start = end;
  }
  return text;
}

// Is `key`, in either case, the key of `timer`? Reads it without building
// the key, so that reading a choice cannot fail.
[[nodiscard]] constexpr bool IsTimerKey(const TimerRow& timer, std::u16string_view key) noexcept {
  if (!NamedByNumber(timer)) return EqualIgnoringAsciiCase(timer.label, key);
  // The number's digits, from the last.
  unsigned number = timer.id.instance;
  std::size_t end = key.size();
  do {
    if (end == 0 || key[end - 1] != u'0' + number % 10) return false;
    --end;
    number /= 10;
  } while (number != 0);
  return end == 0;
}

// The timer `key` names, in either case, among those some part has
// (kOfferedTimers): u"2" is Timer/Counter2, u"TCB3" is TCB3. Nothing for
// what names no such timer.
[[nodiscard]] constexpr std::optional<TimerId> ParseTimerKey(std::u16string_view key) noexcept {
  for (const TimerRow* timer : kOfferedTimers) {
    if (IsTimerKey(*timer, key)) return timer->id;
  }
  return std::nullopt;
}

}  // namespace kalvo
