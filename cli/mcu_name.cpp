#include "cli/mcu_name.h"

#include "core/hardware/ascii_name.h"
#include "core/text/utf8.h"

namespace kalvo::cli {

std::string McuName(const kalvo::AvrPart& part) {
  std::u16string name(part.name);
  for (char16_t& c : name) c = kalvo::ToLowerAscii(c);
  return EncodeUtf8(name);
}

}  // namespace kalvo::cli
