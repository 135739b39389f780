#pragma once
// Several PWM outputs of one timer at once, each at its own duty (an RGB
// LED, a motor bridge): they share the timer's one TOP and prescaler, so
// they must share the one setting of the mode that holds TOP elsewhere
// than in any of their compare registers. A 16-bit classic timer's PWM
// keeps TOP in ICRn for every channel; an 8-bit timer's PWM with a
// variable TOP keeps it in OCRnA, so channel A cannot join channel B there.

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "core/hardware/avr_part.h"
#include "core/hardware/board.h"
#include "core/hardware/wave_setting.h"

namespace kalvo {

// The most outputs of one timer a wave sets at once.
inline constexpr std::size_t kMaxWaveOutputs = 4;

struct SharedOutputs {
  const WaveSetting* setting = nullptr;
  std::array<const OutputPin*, kMaxWaveOutputs> pins{};
  std::size_t count = 0;

  [[nodiscard]] std::span<const OutputPin* const> Pins() const noexcept {
    return {pins.data(), count};
  }
};

// What is asked of the outputs: how many, and either their channels or
// their pins in order, or neither (the timer's first `count` channels, in
// the part's order of its pins, that share the first one's setting).
struct OutputsAsked {
  std::size_t count = 0;
  std::span<const char16_t> channels;
  std::span<const PortPin> pins;
};

// The outputs of `timer` that make `mode` together from one setting, on
// the pins `board` (may be nullptr) wires them to; nothing where one has
// no pin, lacks the mode, or needs a setting of its own. Example:
// ATmega328P, Timer1, fast PWM, channels A and B -> ICR1's setting on PB1
// and PB2; Timer2, the same -> nothing (OCR2A holds channel B's TOP).
[[nodiscard]] std::optional<SharedOutputs> OutputsSharingSetting(const AvrPart& part,
                                                                 const Board* board,
                                                                 const TimerRow& timer,
                                                                 WaveMode mode,
                                                                 const OutputsAsked& asked);

// Of the channels asked, the one whose compare register holds another's
// TOP in `mode` (channel A of an 8-bit timer beside B), or 0 for none.
[[nodiscard]] char16_t ChannelHoldingTop(const TimerRow& timer, WaveMode mode,
                                         std::span<const char16_t> channels) noexcept;

// How many channels of `timer` on `part` make `mode` at all.
[[nodiscard]] std::size_t ChannelsWithMode(const AvrPart& part, const TimerRow& timer,
                                           WaveMode mode) noexcept;

}  // namespace kalvo
