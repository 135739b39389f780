#include "cli/mcu_name.h"

#include "core/text/utf8.h"

namespace kalvo::cli {

std::string McuName(const kalvo::AvrPart& part) {
  std::string name = EncodeUtf8(part.name);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

}  // namespace kalvo::cli
