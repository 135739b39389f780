#pragma once
// The name by which avr-gcc knows a part, as the part lists and an
// answer's "mcu" write it.

#include <string>

#include "core/hardware/ascii_name.h"
#include "core/hardware/avr_part.h"

namespace kalvo {

// The part as avr-gcc's -mmcu spells it: ATmega328P -> u"atmega328p".
[[nodiscard]] inline std::u16string McuName(const AvrPart& part) {
  std::u16string name(part.name);
  for (char16_t& c : name) c = ToLowerAscii(c);
  return name;
}

}  // namespace kalvo
