#include "core/hardware/avr_part.h"

#include "core/hardware/ascii_name.h"
#include "core/hardware/board.h"

namespace kalvo {

const AvrPart* FindAvrPart(std::u16string_view name) noexcept {
  for (const AvrPart& part : kAvrParts) {
    if (EqualIgnoringAsciiCase(part.name, name)) return &part;
  }
  return nullptr;
}

const Board* FindBoard(std::u16string_view name) noexcept {
  for (const Board& board : kBoards) {
    if (EqualIgnoringAsciiCase(board.name, name)) return &board;
  }
  return nullptr;
}

}  // namespace kalvo
