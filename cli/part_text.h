#pragma once
// Parts and timers as kalvo-cli lists them: for --help and --list-mcus, and
// after the usage error for a part not known.

#include <string>
#include <string_view>

#include "core/hardware/avr_part.h"

namespace kalvo::cli {

// The timer as --timer takes it: "1", "tca0".
[[nodiscard]] std::string TimerOption(const kalvo::TimerRow& timer);

// For --help: the timers proven by compiling only, from the parts' proof
// claims: those no part has a simulator run, then, grouped by part, the
// others where a part's claims leave them out; wrapped as the help is.
[[nodiscard]] std::string CompiledOnlyText();

// "1 2 0": the timers --timer any tries when --proof is not given, in that
// order (on a part simavr runs, those it runs).
[[nodiscard]] std::string TimerNumbers(const kalvo::AvrPart& part);

// Every part, grouped by the timers it has, filled into lines of at most
// 78 characters under an indented heading per group.
[[nodiscard]] std::string KnownPartsText();

// For --list-mcus: one part a line, its -mmcu name, the register that holds
// Timer1's OCIE1A ("-" without Timer1), then its timers: "atmega328p TIMSK1 1 2 0".
[[nodiscard]] std::string PartListText();

// For --list-timers: one timer a line, the part's -mmcu name, the timer as
// --timer takes it and its interrupt's proof, with the simulator that
// measured it: "atmega16 0 compiled", "atmega328p 1 simulated simavr".
[[nodiscard]] std::string TimerListText();

// For --list-waves: one wave on its pin a line, the part's -mmcu name, the
// timer, the mode as --output/--pwm take it, the channel ("-" for a
// timer's single output), the port pin and its proof, as above:
// "atmega328p 1 phase A PB1 simulated avr8js".
[[nodiscard]] std::string WaveListText();

}  // namespace kalvo::cli
