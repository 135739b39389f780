#include "core/hardware/arduino_cores.h"

#include "core/hardware/ascii_name.h"

namespace kalvo {

const Board* ArduinoCore::On(const AvrPart& part) const noexcept {
  for (const CorePartGroup& group : groups) {
    for (const std::u16string_view name : group.parts) {
      if (name == part.name) return &group.uses;
    }
  }
  return nullptr;
}

const ArduinoCore* FindArduinoCore(std::u16string_view name) noexcept {
  for (const ArduinoCore& core : kArduinoCores) {
    if (EqualIgnoringAsciiCase(core.name, name)) return &core;
  }
  return nullptr;
}

}  // namespace kalvo
