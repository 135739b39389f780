#pragma once
// Which timer, prescaler and TOP put a wave of a wanted frequency on an
// output-compare pin: a square wave (CTC, the pin toggling on every match)
// or PWM, fast or phase-correct. The rule is the smallest error in
// frequency, decided exactly; between equal errors the smaller prescaler,
// which gives the finer duty steps, then the earlier timer; on a board the
// timer that costs its core least goes before the prescaler, and asked for
// a range of pulses (finestStep) the finest step before that. The wave's
// formula for the one search of pair_search.h.
//
// One period of the wave lasts prescaler x factor x steps system cycles:
//   square wave         factor 2, steps TOP + 1 (the pin toggles twice)
//   fast PWM            factor 1, steps TOP + 1
//   phase-correct PWM   factor 2, steps TOP (the counter runs up and down)

#include <cstdint>
#include <optional>
#include <vector>

#include "core/hardware/avr_part.h"
#include "core/hardware/board.h"
#include "core/plan/pair_search.h"
#include "core/plan/shared_outputs.h"
#include "core/plan/target.h"
#include "core/plan/wide_int.h"

namespace kalvo {

// How one timer makes one mode on one channel: its setting, and the TOP
// range and period formula that follow from it.
struct WaveShape {
  const WaveSetting* setting = nullptr;
  std::uint32_t minTop = 0;
  std::uint32_t maxTop = 0;  // equal to minTop for a fixed TOP
  std::uint32_t factor = 1;
  std::uint32_t stepsOverTop = 1;  // steps = TOP + stepsOverTop
};

// The shape of `setting`. Example: a 16-bit timer's fast PWM -> TOP 3 ..
// 0xFFFF in ICRn, factor 1, steps TOP + 1. A square wave made as PWM at
// half duty (TCB) has factor 1.
[[nodiscard]] WaveShape ShapeOf(const WaveSetting& setting) noexcept;

struct WaveRequest {
  const AvrPart* part = nullptr;
  const Board* board = nullptr;  // its routes decide the pins it wires (OutputPinOn)
  std::span<const TimerRow* const> timers;  // in the order that decides equal errors
  WaveMode mode = WaveMode::kToggle;
  char16_t channel = 0;  // 0: each timer's default (TimerRow::DefaultChannel)
  bool channelAsked = false;  // true: `channel` as asked for, kept to timers that have it
  // A pin asked for: each timer on the channel whose output is there (the
  // asked channel only, with channelAsked); unset: the channel's own pin.
  std::optional<PortPin> pin;
  Target target;  // one period of the wave, in system cycles
  // Between equal errors, the finest step of the duty first (FinerPulseStep),
  // on a pin the board brings out: a range of pulses is to be swept finely.
  bool finestStep = false;
  bool keepRows = false;
  // Several outputs at once (OutputsSharingSetting), in place of `channel`
  // and `pin`: each timer tried on the outputs that share one setting.
  std::optional<OutputsAsked> outputs;
};

// One (timer, prescaler) pair tried on its channel, with its best TOP.
struct WaveRow {
  const TimerRow* timer = nullptr;
  const OutputPin* pin = nullptr;
  WaveShape shape;
  std::uint32_t prescaler = 0;
  bool feasible = false;  // the best step count lies within the shape's TOP range
  bool chosen = false;
  std::uint32_t top = 0;
  // |target.cycles - cycles x target.denominator|, valid when feasible. The
  // error relative to the wanted frequency, |target - cycles| / cycles, is
  // error / (cycles x target.denominator).
  Uint128 error = 0;
  // Asked for several outputs at once: all of them, `pin` the first.
  SharedOutputs outputs;

  // The steps of one period: TOP + 1, or TOP in phase-correct PWM, where
  // they are also the duty's steps.
  [[nodiscard]] std::uint64_t Steps() const noexcept {
    return std::uint64_t{top} + shape.stepsOverTop;
  }
  // System cycles in one period of the wave.
  [[nodiscard]] std::uint64_t Cycles() const noexcept {
    return std::uint64_t{prescaler} * shape.factor * Steps();
  }
};

// anyTimerFits: some requested timer has the channel on a pin.
using WavePlan = SearchResult<WaveRow>;

// Example: ATmega328P, every timer, toggle, 16 MHz, 38 kHz -> Timer1,
// prescaler 1, TOP 210: 37914.69 Hz.
[[nodiscard]] WavePlan PlanWave(const WaveRequest& request);

// The best TOP of one timer, channel and prescaler: one row of the search,
// open to the tests. `pin` may be nullptr.
[[nodiscard]] WaveRow PlanWavePrescaler(const TimerRow& timer, const OutputPin* pin,
                                        const WaveShape& shape, std::uint32_t prescaler,
                                        const Target& target) noexcept;

// Is `a` the smaller frequency error? Both feasible, against one target.
[[nodiscard]] bool SmallerWaveError(const WaveRow& a, const WaveRow& b) noexcept;

}  // namespace kalvo
