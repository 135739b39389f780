#pragma once
// How a timer is named in the texts: a classic timer by the word the text
// puts before it and its number, "Timer1" or "定时器1"; a TCA or TCB by the
// datasheet's name of its instance alone, "TCB0".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/hardware/ascii_name.h"
#include "core/hardware/timer_row.h"
#include "core/text/number_text.h"

namespace kalvo {

inline void AppendTimerName(std::u16string& text, std::u16string_view word,
                            const TimerRow& timer) {
  if (!timer.label.empty()) {
    text += timer.label;
    return;
  }
  text += word;
  AppendDecimal(text, timer.id.instance);
}

// The number or the instance alone, after a text that ends in a colon:
// "//Timer: 1", "//Timer: TCA0".
template <typename Out>
Out& AppendTimerName(Out& out, const TimerRow& timer) {
  if (timer.label.empty()) return out.Decimal(timer.id.instance);
  return out << timer.label;
}

// A proof level as the front ends write it: u"simulated", u"compiled".
[[nodiscard]] constexpr std::u16string_view ProofName(Proof proof) noexcept {
  return proof == Proof::kSimulated ? u"simulated" : u"compiled";
}

// The timer as a front end's timer choice names it: u"1", u"tca0".
inline std::u16string TimerKey(const TimerRow& timer) {
  std::u16string key;
  if (timer.label.empty()) {
    AppendDecimal(key, timer.id.instance);
    return key;
  }
  for (const char16_t c : timer.label) key += ToLowerAscii(c);
  return key;
}

// The timer `key` names, in either case: u"2" is Timer/Counter2, u"TCB3"
// is TCB3. Nothing for what names no timer Kalvo has.
inline std::optional<TimerId> ParseTimerKey(std::u16string_view key) {
  if (key.size() == 1 && key[0] >= u'0' && key[0] <= u'5') {
    return TimerId::Classic(static_cast<std::uint8_t>(key[0] - u'0'));
  }
  if (key.size() != 4 || !EqualIgnoringAsciiCase(key.substr(0, 2), u"tc")) return std::nullopt;
  const char16_t kind = ToLowerAscii(key[2]);
  const auto digit = static_cast<std::uint8_t>(key[3] - u'0');
  if (kind == u'a' && key[3] >= u'0' && digit <= 1) return TimerId::Tca(digit);
  if (kind == u'b' && key[3] >= u'0' && digit <= 4) return TimerId::Tcb(digit);
  return std::nullopt;
}

}  // namespace kalvo
