#pragma once
// "//Note: TCB3 counts millis() in the Arduino core, ...": what a board's
// Arduino core does with the timer a fragment takes over, one line a use.

#include <string>
#include <string_view>
#include <vector>

#include "core/hardware/board.h"
#include "core/text/fragment_text.h"
#include "core/text/texts.h"

namespace kalvo {

// `millis` words the core's millis() timer: an interrupt's fragment will
// not link beside the core's handler, a wave's stops the count.
void AppendCoreNotes(FragmentText& out, const Texts& texts, const Board& board,
                     const TimerRow& timer, std::u16string_view millis);

// "//Takes over: analogWrite() on D9, D10; Servo (Timer1)": every use the
// board's core makes of `timer`, which a fragment that sets it up takes
// from the sketch, or that it takes nothing.
void AppendTakesOver(FragmentText& out, const Texts& texts, const Board& board,
                     const TimerRow& timer);

// The same uses, each in its own words (for a list of them).
[[nodiscard]] std::vector<std::u16string> TakenUses(const Texts& texts, const Board& board,
                                                    TimerId timer);

}  // namespace kalvo
