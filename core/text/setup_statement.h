#pragma once
// One statement of a TCA's, a TCB's or the ATmega32U4 Timer4's set-up, as
// KalvoInit() writes it: "  TCA0.SINGLE.PER=639;", "  OCR4C=0xE7;". The
// interrupt's fragment and the wave's both write theirs here.

#include <cstdint>

#include "core/hardware/output_pin.h"
#include "core/hardware/timer_row.h"
#include "core/text/fragment_text.h"

namespace kalvo {

// What the statements of one fragment may write.
struct StatementValues {
  std::uint32_t top = 0;
  std::uint32_t prescaler = 0;
  std::uint32_t duty = 0;          // a wave's compare value for its duty
  const OutputPin* pin = nullptr;  // a wave's pin; its channel stands for '#'
  // A fast PWM at 0 % whose compare output stays off the pin, held low
  // (SetupValue::kPinHeldLow, kCompareOutput), and the comment above the
  // line that holds it.
  bool heldLow = false;
  std::u16string_view heldLowComment;
  // The system clock in Hz, for a wait counted in its cycles
  // (SetupValue::kPllSettleDelay).
  std::uint32_t systemClock = 0;
};

void AppendSetupStatement(FragmentText& out, const TimerRow& timer,
                          const SetupStatement& statement, const StatementValues& values);

// A classic part's pin made an output: "  DDRC|=_BV(DDC7);".
void AppendPinDirection(FragmentText& out, const OutputPin& pin);
// A fast PWM's pin held low at 0 %: `comment` on its line, then
// "  PORTC&=~_BV(PC7);".
void AppendPinHeldLow(FragmentText& out, const OutputPin& pin, std::u16string_view comment);

}  // namespace kalvo
