#pragma once
// The rules between a question's fields, once each is read
// (field_reading.h): each the refusal of the first field that breaks it, or
// nothing.

#include <optional>

#include "core/answer/question_reader.h"

namespace kalvo::reading {

// A wave's fields without a wave, and a wave without its target or with an
// interrupt's fields.
[[nodiscard]] std::optional<Refusal> WaveRule(const QuestionFields& fields,
                                              const Question& question, const ReadingTexts& texts);
// A pulse and its range against the wave and its period.
[[nodiscard]] std::optional<Refusal> PulseRule(const QuestionFields& fields,
                                               const Question& question, const ReadingTexts& texts);
// An Arduino core is given without a board, with a part it serves.
[[nodiscard]] std::optional<Refusal> CoreRule(const QuestionFields& fields,
                                              const ArduinoCore& core, const AvrPart& part,
                                              const ReadingTexts& texts);
// The one timer asked about must be the part's.
[[nodiscard]] std::optional<Refusal> MissingTimerRule(const Question& question,
                                                      const ReadingTexts& texts);
// Asked for simulated proof only, something a simulator runs must be left.
[[nodiscard]] std::optional<Refusal> ProofRule(const Question& question, const ReadingTexts& texts);
// An interrupt's timer clock must be one a timer asked about counts.
[[nodiscard]] std::optional<Refusal> TimerClockRule(const Question& question,
                                                    const ReadingTexts& texts);
// Asked for a pin and a channel: some timer of the part has the channel's
// output on the pin.
[[nodiscard]] bool ChannelReachesPin(const Question& question);

}  // namespace kalvo::reading
