#pragma once
// The fields of a measurement read, and the rules between them and the
// others: a measurement takes a range in place of a target, a pin, an
// edge and the noise canceller, and none of a wave's or an interrupt's
// own fields.

#include <optional>
#include <string_view>

#include "core/answer/field_reading.h"
#include "core/answer/question_reader.h"

namespace kalvo::reading {

[[nodiscard]] Read<CaptureKind> ReadCaptureField(std::string_view raw, const ReadingTexts& texts);
// True for falling.
[[nodiscard]] Read<bool> ReadEdgeField(std::string_view raw, const ReadingTexts& texts);
// A range alone reads as two periods or two frequencies; which it must be
// is the measurement's to say (CaptureRule).
[[nodiscard]] std::optional<Refusal> CheckRangeField(std::string_view raw, const ReadingTexts& texts);

// A measurement's fields given without one.
[[nodiscard]] std::optional<Refusal> WithoutCaptureRule(const QuestionFields& fields,
                                                        const ReadingTexts& texts);

// The rest of a measurement's question, after its part, board, timer and
// proof: its kind, range, edge, noise canceller, pin and clock, refusing
// the first that does not hold.
[[nodiscard]] std::optional<Refusal> ReadCaptureFields(const QuestionFields& fields,
                                                       Question& question,
                                                       const ReadingTexts& texts);

}  // namespace kalvo::reading
