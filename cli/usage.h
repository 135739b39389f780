#pragma once
// What kalvo-cli says about itself: the usage and the list of known parts.

#include <string>
#include <string_view>

namespace kalvo::cli {

// The --help text, with the known parts grouped by the register that holds
// OCIE1A.
[[nodiscard]] std::string UsageText();

// For --mcu with a name not in kalvo::kAvrParts: names it and lists the
// known parts.
[[nodiscard]] std::string UnknownPartText(std::string_view name);

// For --list-mcus: one part a line, its -mmcu name and its mask register,
// e.g. "atmega328p TIMSK1".
[[nodiscard]] std::string PartListText();

}  // namespace kalvo::cli
