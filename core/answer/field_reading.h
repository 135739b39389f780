#pragma once
// Each field of a question read alone, as the reader of a question
// (question_reader.h) reads it: its value, or the refusal that quotes it.
// A reader decodes its field's UTF-8 first; what a value means against the
// other fields is for the rules (question_rules.h).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/answer/question_reader.h"

namespace kalvo::reading {

// One field read: its value, or why not.
template <typename T>
struct Read {
  std::optional<T> value;
  std::optional<Refusal> refusal;
};

// A refusal of one field's value, which a front end quotes before the
// reason; and one of fields together.
[[nodiscard]] Refusal AboutValue(Field field, std::string_view value, std::u16string reason);
[[nodiscard]] Refusal AboutFields(Field field, std::u16string reason);
[[nodiscard]] std::u16string Fixed(std::u16string_view reason);

// "A, B or C", in the texts' words; "0 1 2": timers by their keys.
[[nodiscard]] std::u16string ChoiceList(std::span<const std::u16string> choices,
                                        const ReadingTexts& texts);
[[nodiscard]] std::u16string Keys(std::span<const TimerRow* const> timers);

// `raw` decoded, or nothing with the refusal of invalid UTF-8 set.
std::optional<std::u16string> Decoded(Field field, std::string_view raw, const ReadingTexts& texts,
                                      std::optional<Refusal>& refusal);

// A clock's name and, for a clock on a pin, its frequency: u"tosc32k",
// u"extclk:32768Hz". Whether the timer has it is a rule between fields.
struct ClockNamed {
  std::u16string name;
  std::uint32_t hz = 0;
};

// A target given with its unit (kPeriod, kFrequency) or a number alone
// read in `unit`, and its text as given.
struct TargetRead {
  ParsedTarget parsed;
  std::u16string text;
};

[[nodiscard]] Read<const AvrPart*> ReadPartField(std::string_view raw, const ReadingTexts& texts);
[[nodiscard]] Read<const Board*> ReadBoardField(std::string_view raw, const ReadingTexts& texts);
[[nodiscard]] Read<const ArduinoCore*> ReadCoreField(std::string_view raw,
                                                     const ReadingTexts& texts);
[[nodiscard]] Read<TimerChoice> ReadTimerField(std::string_view raw, const ReadingTexts& texts);
[[nodiscard]] Read<Proof> ReadProofField(std::string_view raw, const ReadingTexts& texts);
[[nodiscard]] Read<ClockNamed> ReadTimerClockField(std::string_view raw, const ReadingTexts& texts);
[[nodiscard]] Read<Language> ReadLanguageField(std::string_view raw, const ReadingTexts& texts);
[[nodiscard]] Read<std::u16string> ReadPeriodBoxField(std::string_view raw,
                                                     const ReadingTexts& texts);
[[nodiscard]] Read<TargetRead> ReadTargetField(Field field, std::string_view raw,
                                               const TargetUnitRow* unit, const ReadingTexts& texts);
[[nodiscard]] Read<const TargetUnitRow*> ReadUnitField(std::string_view raw,
                                                      const ReadingTexts& texts);
[[nodiscard]] Read<WaveMode> ReadWaveField(Field field, std::string_view raw,
                                           const ReadingTexts& texts);
[[nodiscard]] Read<Duty> ReadDutyField(std::string_view raw, const ReadingTexts& texts);
[[nodiscard]] Read<ParsedTarget> ReadPulseField(std::string_view raw, const ReadingTexts& texts);
[[nodiscard]] Read<PulseRange> ReadPulseRangeField(std::string_view raw, const ReadingTexts& texts);
[[nodiscard]] Read<char16_t> ReadChannelField(std::string_view raw, const ReadingTexts& texts);
// Read against the part and the board: a board's pin is the port pin the
// board wires it to.
[[nodiscard]] Read<PortPin> ReadPinField(std::string_view raw, const AvrPart& part,
                                         const Board* board, const ReadingTexts& texts);
// Strictly, as a frequency is, or as the dialog's box reads it.
[[nodiscard]] Read<std::u16string> ReadClockField(std::string_view raw, bool strictly,
                                                  const ReadingTexts& texts);

}  // namespace kalvo::reading
