#pragma once
// The one writer of the set-up form (setup_step.h): a list of steps made
// the lines of C that KalvoInit() and a handler hold, for one timer and one
// answer. "  TCA0.SINGLE.PER=0x3E7F;", "  TCCR1B=_BV(WGM12)|_BV(CS12);".

#include <cstdint>
#include <span>
#include <string_view>

#include "core/hardware/output_pin.h"
#include "core/hardware/timer_row.h"
#include "core/text/fragment_text.h"

namespace kalvo {

// One output of a wave that drives several channels of one timer at once,
// each at its own duty: what a channel's steps write for it.
struct ChannelValues {
  const OutputPin* pin = nullptr;
  std::uint32_t duty = 0;
  bool heldLow = false;
};

// The answer's values the steps may write.
struct SetupValues {
  std::uint32_t top = 0;
  std::uint32_t prescaler = 0;
  std::uint32_t duty = 0;          // a wave's compare value for its duty
  const OutputPin* pin = nullptr;  // a wave's pin; its channel stands for '#'
  // A PWM at 0 % whose compare output stays off the pin, held low
  // (StepKind::kPinHeldLow, kCompareClear), and the comment above the line
  // that holds it.
  bool heldLow = false;
  std::u16string_view heldLowComment;
  // The system clock in Hz, for a delay counted in its cycles.
  std::uint32_t systemClock = 0;
  // Several outputs at once, in the order asked; empty: the one of `pin`,
  // `duty` and `heldLow`. A step about the channel (a pin's line, the
  // channel's compare register, its compare output bit, a name with '#') is
  // then written once for each, with that output's values.
  std::span<const ChannelValues> channels;
};

// Each statement of `steps` on a line of its own, indented by two spaces.
// Example: Write(u".CCMP"), Top(ValueFormat::kHex) on TCB0 with TOP 15999
// writes "  TCB0.CCMP=0x3E7F;". A pin's step needs values.pin; a step
// `timer` cannot name (a clock select it lacks) writes nothing there.
// With values.channels, "  OCR1A=159;" and "  OCR1B=479;" for the channel
// compare step, and "_BV(COM1A1)|_BV(COM1B1)" for the compare output term.
void AppendSetupSteps(FragmentText& out, const TimerRow& timer, std::span<const SetupStep> steps,
                      const SetupValues& values);

}  // namespace kalvo
