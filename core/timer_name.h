#pragma once
// How a timer is named in the texts: a classic timer by the word the text
// puts before it and its number, "Timer1" or "定时器1"; a TCA or TCB by the
// datasheet's name of its instance alone, "TCB0".

#include <string>
#include <string_view>

#include "core/ctc_timer.h"
#include "core/number_text.h"

namespace kalvo {

inline void AppendTimerName(std::u16string& text, std::u16string_view word,
                            const CtcTimer& timer) {
  if (!timer.label.empty()) {
    text += timer.label;
    return;
  }
  text += word;
  AppendDecimal(text, timer.number);
}

// The number or the instance alone, after a text that ends in a colon:
// "//Timer: 1", "//Timer: TCA0".
template <typename Out>
Out& AppendTimerName(Out& out, const CtcTimer& timer) {
  if (timer.label.empty()) return out.Decimal(timer.number);
  return out << timer.label;
}

}  // namespace kalvo
