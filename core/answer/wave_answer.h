#pragma once
// A question about a wave on a pin, as a front end asks it, and the whole
// answer: a message, or the chosen setting with its figures, the fragment
// and, when asked for, every (timer, prescaler) tried.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/hardware/board.h"
#include "core/plan/duty.h"
#include "core/plan/pulse.h"
#include "core/answer/timer_answer.h"
#include "core/text/wave_fragment.h"
#include "core/plan/wave_plan.h"
#include "core/text/wave_texts.h"

namespace kalvo {

struct WaveQuestion {
  const AvrPart* part = &kDefaultPart;
  const Board* board = nullptr;
  // kDefault tries every timer, as kAny does, and names the one chosen:
  // a pin question has no classic Timer1 of its own.
  TimerChoice timer;
  // The least proof of a timer kAny and kDefault try, as for an interrupt
  // (TimerQuestion::leastProof); unset, the part's DefaultLeastProof, so a
  // part simavr runs keeps to those timers unless the compiled ones are
  // asked for.
  std::optional<Proof> leastProof;
  std::u16string_view clockText;  // read as the dialog's box reads it
  ParsedTarget target;            // the wave's frequency or period
  WaveMode mode = WaveMode::kToggle;
  char16_t channel = 0;  // 0: each timer's default (DefaultChannel)
  bool channelAsked = false;
  // The pin asked for: every timer and channel whose output is on it is
  // tried (with `channel` asked, that channel's); `pinText` as given.
  std::optional<PortPin> pin;
  std::u16string_view pinText;
  Duty duty;  // PWM
  // PWM asked for by its high time, in place of the duty; with a range of
  // pulses, the choice between equal errors takes the finest step first.
  std::optional<ParsedTarget> pulse;
  std::optional<PulseRange> pulseRange;
  // The clock the wave's timer counts: the system clock, or one of a
  // timer's own (the PLL of the ATtiny25/45/85's Timer1, TimerRow::clocks).
  // Asked for its own, only the timers that have it are tried, named or
  // not, and CLOCK stays the system clock.
  ClockSource timerClock = ClockSource::kSystem;
  // PWM on several outputs of the one timer at once, each at its own duty
  // (two or more), in place of `duty`, `channel` and `pin`: the duties and,
  // in the same order, the channels or the pins asked; neither, the
  // timer's first channels that share one setting (OutputsSharingSetting).
  std::span<const Duty> duties;
  std::span<const char16_t> outputChannels;
  std::span<const PortPin> outputPins;
  bool keepRows = false;
  const Texts* texts = &kChineseTexts;
  const WaveTexts* waveTexts = &kChineseWaveTexts;
  std::u16string_view lineEnd = kLf;
};

// One row tried, with its words; the numbers empty when not feasible.
struct WaveRowWords {
  std::u16string frequency;  // Hz
  std::u16string errorPpm;
};

struct WaveAnswerRow {
  WaveRow plan;
  WaveRowWords words;
};

struct WaveAnswer {
  // When set there is nothing below but the clock, target and rows.
  std::optional<AnswerMessage> message;
  std::int32_t clock = 0;
  // The clock the timer counts, in Hz: the system clock, or the PLL's;
  // the target is in its cycles.
  std::uint32_t timerClock = 0;
  Target target;
  WaveRow chosen;
  std::uint64_t dutyHigh = 0;  // PWM: the steps the pin is high
  std::vector<WaveAnswerRow> rows;
  std::u16string achievedFrequency;  // Hz, FrequencyDecimals
  std::u16string achievedPeriod;     // s, 9 decimals
  std::u16string errorPpm;           // relative to the wanted frequency, 6 decimals
  std::u16string dutyPercent;        // 6 decimals
  std::u16string dutyBits;           // log2 of the steps, 2 decimals
  std::optional<PulseFigures> pulse;  // asked for a pulse
  // Asked for several outputs: each, in the order asked; the figures above
  // are the first one's.
  std::vector<OutputFigures> outputs;
  std::u16string code;
};

// Example: ATmega328P, toggle, u"16000000", 38 kHz -> Timer1, prescaler 1,
// TOP 210.
[[nodiscard]] WaveAnswer AnswerWave(const WaveQuestion& question);

}  // namespace kalvo
