#pragma once
// The name by which avr-gcc and the command line know a part.

#include <string>

#include "core/hardware/avr_part.h"

namespace kalvo::cli {

// The part as avr-gcc's -mmcu spells it: ATmega328P -> "atmega328p".
[[nodiscard]] std::string McuName(const kalvo::AvrPart& part);

}  // namespace kalvo::cli
