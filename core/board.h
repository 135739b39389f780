#pragma once
// Boards that name a part's pins their own way, as printed beside the
// headers: the Arduino numbers of the output-compare pins.

#include <cstdint>
#include <string_view>

#include "core/avr_part.h"

namespace kalvo {

struct BoardPin {
  std::uint8_t timer = 0;
  char16_t channel = u'A';
  std::u16string_view name;  // as printed on the board, e.g. u"D9"
};

struct Board {
  std::u16string_view name;      // for --board, e.g. u"uno"
  std::u16string_view partName;  // as in kAvrParts
  RowList<BoardPin> pins;
  // The timer the board's core keeps for millis() and delay(), which
  // firmware that reconfigures it breaks.
  std::uint8_t coreTimer = 0;

  [[nodiscard]] const BoardPin* Pin(unsigned timer, char16_t channel) const noexcept {
    for (const BoardPin& pin : pins) {
      if (pin.timer == timer && pin.channel == channel) return &pin;
    }
    return nullptr;
  }
};

namespace board_pins {
// ATmega328P.
inline constexpr BoardPin kUno[] = {
    {.timer = 0, .channel = u'A', .name = u"D6"},  {.timer = 0, .channel = u'B', .name = u"D5"},
    {.timer = 1, .channel = u'A', .name = u"D9"},  {.timer = 1, .channel = u'B', .name = u"D10"},
    {.timer = 2, .channel = u'A', .name = u"D11"}, {.timer = 2, .channel = u'B', .name = u"D3"},
};
// ATmega2560.
inline constexpr BoardPin kMega[] = {
    {.timer = 0, .channel = u'A', .name = u"D13"}, {.timer = 0, .channel = u'B', .name = u"D4"},
    {.timer = 1, .channel = u'A', .name = u"D11"}, {.timer = 1, .channel = u'B', .name = u"D12"},
    {.timer = 1, .channel = u'C', .name = u"D13"}, {.timer = 2, .channel = u'A', .name = u"D10"},
    {.timer = 2, .channel = u'B', .name = u"D9"},  {.timer = 3, .channel = u'A', .name = u"D5"},
    {.timer = 3, .channel = u'B', .name = u"D2"},  {.timer = 3, .channel = u'C', .name = u"D3"},
    {.timer = 4, .channel = u'A', .name = u"D6"},  {.timer = 4, .channel = u'B', .name = u"D7"},
    {.timer = 4, .channel = u'C', .name = u"D8"},  {.timer = 5, .channel = u'A', .name = u"D46"},
    {.timer = 5, .channel = u'B', .name = u"D45"}, {.timer = 5, .channel = u'C', .name = u"D44"},
};
// ATmega32U4.
inline constexpr BoardPin kLeonardo[] = {
    {.timer = 0, .channel = u'A', .name = u"D11"}, {.timer = 0, .channel = u'B', .name = u"D3"},
    {.timer = 1, .channel = u'A', .name = u"D9"},  {.timer = 1, .channel = u'B', .name = u"D10"},
    {.timer = 1, .channel = u'C', .name = u"D11"}, {.timer = 3, .channel = u'A', .name = u"D5"},
};
}  // namespace board_pins

inline constexpr Board kBoards[] = {
    {.name = u"uno", .partName = u"ATmega328P", .pins = board_pins::kUno},
    {.name = u"nano", .partName = u"ATmega328P", .pins = board_pins::kUno},
    {.name = u"mega", .partName = u"ATmega2560", .pins = board_pins::kMega},
    {.name = u"leonardo", .partName = u"ATmega32U4", .pins = board_pins::kLeonardo},
    {.name = u"micro", .partName = u"ATmega32U4", .pins = board_pins::kLeonardo},
};

// The board `name` (ASCII case ignored), or nullptr.
[[nodiscard]] const Board* FindBoard(std::u16string_view name) noexcept;

}  // namespace kalvo
