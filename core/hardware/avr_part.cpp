#include "core/hardware/avr_part.h"

#include "core/hardware/board.h"

namespace kalvo {
namespace {

constexpr char16_t ToLowerAscii(char16_t c) noexcept {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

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
