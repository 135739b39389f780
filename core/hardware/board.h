#pragma once
// Boards that name a part's pins their own way, as printed beside the
// headers: the Arduino numbers of the output-compare pins.

#include <cstdint>
#include <string_view>

#include "core/hardware/ascii_name.h"
#include "core/hardware/avr_part.h"

namespace kalvo {

struct BoardPin {
  TimerId timer;
  char16_t channel = u'A';
  std::u16string_view name;  // as printed on the board, e.g. u"D9"
  // The pin the board wires the output to, with its route, where that is
  // not the part's default pin (the Nano Every's TCA0 on port B); nullptr
  // for the part's own.
  const OutputPin* routed = nullptr;
};

// What a board's Arduino core does with one of its timers: what a fragment
// that takes the timer over costs the sketch.
enum class CoreUse : std::uint8_t {
  kMillis,  // millis() and micros(): the core defines the timer's handler
  kPwm,     // analogWrite() on `pins`
  kTone,    // tone()
  kServo,   // the Servo library
  kClock,   // the clock of other timers' PWM
};
struct CoreTimerUse {
  TimerId timer;
  CoreUse use = CoreUse::kMillis;
  std::u16string_view pins;  // kPwm, kClock: the PWM pins, as printed on the board
};

// What taking a timer over costs a sketch on a board, from the least: the
// choice between settings of equal error takes the cheapest timer.
enum class CoreCost : std::uint8_t {
  kFree,     // the core leaves it alone
  kLibrary,  // tone() or the Servo library
  kPwmPins,  // analogWrite() on some pins, or their PWM's clock
  kMillis,   // millis() and delay(): the timer, or the clock it counts
};

// A pin the board prints that a timer measures a signal on (a classic
// timer's ICPn), with its port pin.
struct BoardInputPin {
  PortPin pin;
  std::u16string_view name;  // u"D8"
};

struct Board {
  // The board's name, e.g. u"uno"; for an Arduino core that serves a
  // family (arduino_cores.h), the core's, with no part and no pins.
  std::u16string_view name;
  std::u16string_view partName;  // as in kAvrParts
  std::span<const BoardPin> pins;
  // The timer the board's core keeps for millis() and delay(), which
  // firmware that reconfigures it breaks.
  TimerId coreTimer;
  // Every use the core makes of the timers, the millis() timer's included.
  std::span<const CoreTimerUse> coreUses;
  // A note for each use in the header of an interrupt or a wave on the
  // timer: the Nano Every's, whose fragments have carried them since it
  // came; the others' header says the millis() timer's use of Timer0 only
  // in a wave's.
  bool notesInHeader = false;
  // The timer whose clock coreTimer counts, where that is another timer's:
  // setting it up changes millis(); nullptr where coreTimer has its own.
  const TimerId* coreTimerClock = nullptr;
  // The capture inputs it brings out, by the names it prints.
  std::span<const BoardInputPin> inputPins = {};

  // The name the board prints for the port pin `pin` of a capture input,
  // or empty.
  [[nodiscard]] constexpr std::u16string_view CapturePinName(PortPin pin) const noexcept {
    for (const BoardInputPin& input : inputPins) {
      if (input.pin == pin) return input.name;
    }
    return {};
  }

  // What taking `timer` over costs a sketch on this board.
  [[nodiscard]] constexpr CoreCost CostOf(TimerId timer) const noexcept {
    if (timer == coreTimer || (coreTimerClock != nullptr && *coreTimerClock == timer)) {
      return CoreCost::kMillis;
    }
    CoreCost cost = CoreCost::kFree;
    for (const CoreTimerUse& use : coreUses) {
      if (use.timer != timer) continue;
      const CoreCost useCost = use.use == CoreUse::kMillis ? CoreCost::kMillis
                               : use.use == CoreUse::kPwm || use.use == CoreUse::kClock
                                   ? CoreCost::kPwmPins
                                   : CoreCost::kLibrary;
      if (useCost > cost) cost = useCost;
    }
    return cost;
  }

  [[nodiscard]] const BoardPin* Pin(TimerId timer, char16_t channel) const noexcept {
    for (const BoardPin& pin : pins) {
      if (pin.timer == timer && pin.channel == channel) return &pin;
    }
    return nullptr;
  }

  // Whether a wave on that output reaches a pin of the board's: one it
  // prints, or any pin of the part where it prints none (a core's).
  [[nodiscard]] bool BringsOut(TimerId timer, char16_t channel) const noexcept {
    return pins.empty() || Pin(timer, channel) != nullptr;
  }
};

// The board's pin of that name, ASCII case ignored: u"D9", or u"9" for
// the digital pin D9; nullptr for a name the board does not print.
[[nodiscard]] constexpr bool PrintedAs(std::u16string_view printed, std::u16string_view name) noexcept {
  return EqualIgnoringAsciiCase(printed, name) ||
         (printed.size() == name.size() + 1 && printed[0] == u'D' && printed.substr(1) == name);
}
[[nodiscard]] constexpr const BoardPin* BoardPinNamed(const Board& board,
                                                      std::u16string_view name) noexcept {
  for (const BoardPin& pin : board.pins) {
    if (PrintedAs(pin.name, name)) return &pin;
  }
  return nullptr;
}
// The same among the capture pins it prints (Board::inputPins).
[[nodiscard]] constexpr const BoardInputPin* BoardInputPinNamed(const Board& board,
                                                                std::u16string_view name) noexcept {
  for (const BoardInputPin& pin : board.inputPins) {
    if (PrintedAs(pin.name, name)) return &pin;
  }
  return nullptr;
}

// The pin an output drives on `part`, as `board` (may be nullptr) routes
// it; nullptr where it has none.
[[nodiscard]] inline const OutputPin* OutputPinOn(const AvrPart& part, const Board* board,
                                                  TimerId timer, char16_t channel) noexcept {
  if (board != nullptr) {
    const BoardPin* boardPin = board->Pin(timer, channel);
    if (boardPin != nullptr && boardPin->routed != nullptr) return boardPin->routed;
  }
  return part.Pin(timer, channel);
}

// Walks every output `timer` has on `part`: each channel on the pin the
// board (may be nullptr) wires it to, or the part's own, then each route of
// the part's to an alternative pin (`alternative` true). `visit(pin,
// alternative)` returns true to stop there; the pin it stopped at, or
// nullptr.
template <typename Visit>
const OutputPin* FindOutput(const AvrPart& part, const Board* board, TimerId timer, Visit visit) {
  for (const OutputPin& partPin : part.pins) {
    if (partPin.timer != timer) continue;
    const OutputPin* pin = OutputPinOn(part, board, timer, partPin.channel);
    if (pin != nullptr && visit(*pin, false)) return pin;
  }
  for (const OutputPin& pin : part.alternativePins) {
    if (pin.timer == timer && visit(pin, true)) return &pin;
  }
  return nullptr;
}

namespace board_pins {
// ATmega328P.
inline constexpr BoardPin kUno[] = {
    {.timer = TimerId::Classic(0), .channel = u'A', .name = u"D6"},
    {.timer = TimerId::Classic(0), .channel = u'B', .name = u"D5"},
    {.timer = TimerId::Classic(1), .channel = u'A', .name = u"D9"},
    {.timer = TimerId::Classic(1), .channel = u'B', .name = u"D10"},
    {.timer = TimerId::Classic(2), .channel = u'A', .name = u"D11"},
    {.timer = TimerId::Classic(2), .channel = u'B', .name = u"D3"},
};
// ATmega2560.
inline constexpr BoardPin kMega[] = {
    {.timer = TimerId::Classic(0), .channel = u'A', .name = u"D13"},
    {.timer = TimerId::Classic(0), .channel = u'B', .name = u"D4"},
    {.timer = TimerId::Classic(1), .channel = u'A', .name = u"D11"},
    {.timer = TimerId::Classic(1), .channel = u'B', .name = u"D12"},
    {.timer = TimerId::Classic(1), .channel = u'C', .name = u"D13"},
    {.timer = TimerId::Classic(2), .channel = u'A', .name = u"D10"},
    {.timer = TimerId::Classic(2), .channel = u'B', .name = u"D9"},
    {.timer = TimerId::Classic(3), .channel = u'A', .name = u"D5"},
    {.timer = TimerId::Classic(3), .channel = u'B', .name = u"D2"},
    {.timer = TimerId::Classic(3), .channel = u'C', .name = u"D3"},
    {.timer = TimerId::Classic(4), .channel = u'A', .name = u"D6"},
    {.timer = TimerId::Classic(4), .channel = u'B', .name = u"D7"},
    {.timer = TimerId::Classic(4), .channel = u'C', .name = u"D8"},
    {.timer = TimerId::Classic(5), .channel = u'A', .name = u"D46"},
    {.timer = TimerId::Classic(5), .channel = u'B', .name = u"D45"},
    {.timer = TimerId::Classic(5), .channel = u'C', .name = u"D44"},
};
// ATmega32U4: OC4A on PC7 is D13, OC4B shares PB6 (D10) with OC1B, OC4D
// on PD7 is D6.
inline constexpr BoardPin kLeonardo[] = {
    {.timer = TimerId::Classic(0), .channel = u'A', .name = u"D11"},
    {.timer = TimerId::Classic(0), .channel = u'B', .name = u"D3"},
    {.timer = TimerId::Classic(1), .channel = u'A', .name = u"D9"},
    {.timer = TimerId::Classic(1), .channel = u'B', .name = u"D10"},
    {.timer = TimerId::Classic(1), .channel = u'C', .name = u"D11"},
    {.timer = TimerId::Classic(3), .channel = u'A', .name = u"D5"},
    {.timer = TimerId::Classic(4), .channel = u'A', .name = u"D13"},
    {.timer = TimerId::Classic(4), .channel = u'B', .name = u"D10"},
    {.timer = TimerId::Classic(4), .channel = u'D', .name = u"D6"},
};
// ATmega4809, as the Arduino megaAVR core routes it: TCA0 on port B, TCB0
// and TCB1 on PF4 and PF5.
inline constexpr BoardPin kNanoEvery[] = {
    {.timer = TimerId::Tca(0), .channel = u'0', .name = u"D9",
     .routed = &part_pins::kNanoEveryRouted[0]},
    {.timer = TimerId::Tca(0), .channel = u'1', .name = u"D10",
     .routed = &part_pins::kNanoEveryRouted[1]},
    {.timer = TimerId::Tca(0), .channel = u'2', .name = u"D5",
     .routed = &part_pins::kNanoEveryRouted[2]},
    {.timer = TimerId::Tcb(0), .channel = 0, .name = u"D6",
     .routed = &part_pins::kNanoEveryRouted[3]},
    {.timer = TimerId::Tcb(1), .channel = 0, .name = u"D3",
     .routed = &part_pins::kNanoEveryRouted[4]},
};
}  // namespace board_pins

namespace board_core_uses {
// ArduinoCore-avr (its init() in wiring, the variants' timer tables, its
// tone()) and the Servo library's AVR timer table, on the Uno and Nano:
// Timer0 counts millis() and runs analogWrite() on D5 and D6, Timer1 on D9
// and D10 and the Servo library, Timer2 on D3 and D11 and tone().
inline constexpr CoreTimerUse kUno[] = {
    {.timer = TimerId::Classic(0), .use = CoreUse::kMillis, .pins = {}},
    {.timer = TimerId::Classic(0), .use = CoreUse::kPwm, .pins = u"D5, D6"},
    {.timer = TimerId::Classic(1), .use = CoreUse::kPwm, .pins = u"D9, D10"},
    {.timer = TimerId::Classic(1), .use = CoreUse::kServo, .pins = {}},
    {.timer = TimerId::Classic(2), .use = CoreUse::kPwm, .pins = u"D3, D11"},
    {.timer = TimerId::Classic(2), .use = CoreUse::kTone, .pins = {}},
};
// The same on the Mega 2560, whose Servo library seizes Timer5 for its
// first 12 servos (then Timer1, Timer3 and Timer4, 12 each).
inline constexpr CoreTimerUse kMega[] = {
    {.timer = TimerId::Classic(0), .use = CoreUse::kMillis, .pins = {}},
    {.timer = TimerId::Classic(0), .use = CoreUse::kPwm, .pins = u"D4, D13"},
    {.timer = TimerId::Classic(1), .use = CoreUse::kPwm, .pins = u"D11, D12"},
    {.timer = TimerId::Classic(2), .use = CoreUse::kPwm, .pins = u"D9, D10"},
    {.timer = TimerId::Classic(2), .use = CoreUse::kTone, .pins = {}},
    {.timer = TimerId::Classic(3), .use = CoreUse::kPwm, .pins = u"D2, D3, D5"},
    {.timer = TimerId::Classic(4), .use = CoreUse::kPwm, .pins = u"D6, D7, D8"},
    {.timer = TimerId::Classic(5), .use = CoreUse::kPwm, .pins = u"D44, D45, D46"},
    {.timer = TimerId::Classic(5), .use = CoreUse::kServo, .pins = {}},
};
// The same on the Leonardo and Micro (ATmega32U4), whose tone() takes
// Timer3 and whose Servo library takes Timer1.
inline constexpr CoreTimerUse kLeonardo[] = {
    {.timer = TimerId::Classic(0), .use = CoreUse::kMillis, .pins = {}},
    {.timer = TimerId::Classic(0), .use = CoreUse::kPwm, .pins = u"D3, D11"},
    {.timer = TimerId::Classic(1), .use = CoreUse::kPwm, .pins = u"D9, D10"},
    {.timer = TimerId::Classic(1), .use = CoreUse::kServo, .pins = {}},
    {.timer = TimerId::Classic(3), .use = CoreUse::kPwm, .pins = u"D5"},
    {.timer = TimerId::Classic(3), .use = CoreUse::kTone, .pins = {}},
    {.timer = TimerId::Classic(4), .use = CoreUse::kPwm, .pins = u"D6, D13"},
};
// The Arduino Nano Every's core (arduino:megaavr): TCB3 counts millis(); TCA0
// runs analogWrite() on D5, D9 and D10 (routed to port B) and clocks the
// TCBs' PWM; TCB0 and TCB1 put out PWM on D6 and D3; tone() takes TCB1 and
// the Servo library TCB2.
inline constexpr CoreTimerUse kNanoEvery[] = {
    {.timer = TimerId::Tcb(3), .use = CoreUse::kMillis, .pins = {}},
    {.timer = TimerId::Tca(0), .use = CoreUse::kPwm, .pins = u"D5, D9, D10"},
    {.timer = TimerId::Tca(0), .use = CoreUse::kClock, .pins = u"D3, D6"},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kPwm, .pins = u"D6"},
    {.timer = TimerId::Tcb(1), .use = CoreUse::kPwm, .pins = u"D3"},
    {.timer = TimerId::Tcb(1), .use = CoreUse::kTone, .pins = {}},
    {.timer = TimerId::Tcb(2), .use = CoreUse::kServo, .pins = {}},
};
// TCB3 counts millis() on TCA0's clock.
inline constexpr TimerId kNanoEveryCoreTimerClock = TimerId::Tca(0);
}  // namespace board_core_uses

// The capture pins each board brings out (its variant's pin table): ICP1
// on the Uno's and Nano's D8 (PB0); ICP4 and ICP5 on the Mega's D49 (PL0)
// and D48 (PL1).
namespace board_input_pins {
inline constexpr BoardInputPin kUno[] = {{.pin = {u'B', 0}, .name = u"D8"}};
inline constexpr BoardInputPin kMega[] = {{.pin = {u'L', 0}, .name = u"D49"},
                                          {.pin = {u'L', 1}, .name = u"D48"}};
}  // namespace board_input_pins

inline constexpr Board kBoards[] = {
    {.name = u"uno", .partName = u"ATmega328P", .pins = board_pins::kUno,
     .coreTimer = TimerId::Classic(0), .coreUses = board_core_uses::kUno,
     .inputPins = board_input_pins::kUno},
    {.name = u"nano", .partName = u"ATmega328P", .pins = board_pins::kUno,
     .coreTimer = TimerId::Classic(0), .coreUses = board_core_uses::kUno,
     .inputPins = board_input_pins::kUno},
    {.name = u"mega", .partName = u"ATmega2560", .pins = board_pins::kMega,
     .coreTimer = TimerId::Classic(0), .coreUses = board_core_uses::kMega,
     .inputPins = board_input_pins::kMega},
    {.name = u"leonardo", .partName = u"ATmega32U4", .pins = board_pins::kLeonardo,
     .coreTimer = TimerId::Classic(0), .coreUses = board_core_uses::kLeonardo},
    {.name = u"micro", .partName = u"ATmega32U4", .pins = board_pins::kLeonardo,
     .coreTimer = TimerId::Classic(0), .coreUses = board_core_uses::kLeonardo},
    {.name = u"nano-every", .partName = u"ATmega4809", .pins = board_pins::kNanoEvery,
     .coreTimer = TimerId::Tcb(3), .coreUses = board_core_uses::kNanoEvery,
     .notesInHeader = true, .coreTimerClock = &board_core_uses::kNanoEveryCoreTimerClock},
};

// The board `name` (ASCII case ignored), or nullptr.
[[nodiscard]] const Board* FindBoard(std::u16string_view name) noexcept;

}  // namespace kalvo
