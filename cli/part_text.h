#pragma once
// Parts and timers as kalvo-cli lists them: for --help and --list-mcus, and
// in the errors for a part or timer not known.

#include <string>
#include <string_view>

#include "core/avr_part.h"

namespace kalvo::cli {

// "1 2 0": the part's timers with a CTC mode, in the order --timer any
// tries them.
[[nodiscard]] std::string TimerNumbers(const kalvo::AvrPart& part);

// Every part, grouped by the timers it has, filled into lines of at most
// 78 characters under an indented heading per group.
[[nodiscard]] std::string KnownPartsText();

// For --mcu with a name not in kalvo::kAvrParts: names it and lists the
// known parts.
[[nodiscard]] std::string UnknownPartText(std::string_view name);

// For a --timer the part lacks (or Timer1 on a part without it): names the
// part's timers.
[[nodiscard]] std::string MissingTimerText(const kalvo::AvrPart& part, unsigned timer);

// For --list-mcus: one part a line, its -mmcu name, the register that holds
// Timer1's OCIE1A ("-" without Timer1), then its timers: "atmega328p TIMSK1 1 2 0".
[[nodiscard]] std::string PartListText();

}  // namespace kalvo::cli
