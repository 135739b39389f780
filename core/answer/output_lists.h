#pragma once
// PWM on several outputs of one timer at once, each at its own duty: the
// lists of duties, channels and pins as a question gives them ("25,75",
// "A,B", "PB1,PB2" or a board's "9,10"), read into the question, and the
// rules between them. One output stays the single fields' question.

#include <optional>
#include <string_view>
#include <vector>

#include "core/answer/question_reader.h"

namespace kalvo::reading {

// Whether a field's value is a list, several values apart by commas.
[[nodiscard]] bool IsList(std::string_view value) noexcept;

// The values of a list, in order: "25,75" -> "25", "75"; an empty one
// where two commas meet.
[[nodiscard]] std::vector<std::string_view> ListItems(std::string_view value);

// Each value of a duty or a channel list read alone, as CheckField reads
// one; nothing when all read.
[[nodiscard]] std::optional<Refusal> CheckListField(Field field, std::string_view value,
                                                    const ReadingTexts& texts);

// Reads a list of duties and the channels or pins given with it into
// `question` (its part and board already read), or refuses: a list of
// channels or pins without one of duties, both lists, lengths that
// differ, an output named twice, more duties than the timer (or any timer
// tried) has outputs for the mode, pins no one timer drives together.
[[nodiscard]] std::optional<Refusal> ReadOutputLists(const QuestionFields& fields,
                                                     Question& question,
                                                     const ReadingTexts& texts);

}  // namespace kalvo::reading
