#include "core/answer/field_reading.h"

#include <algorithm>
#include <vector>

#include "core/answer/question_fields.h"
#include "core/hardware/offered.h"
#include "core/text/number_text.h"
#include "core/text/placeholders.h"
#include "core/text/quoted.h"
#include "core/text/timer_name.h"
#include "core/text/utf8.h"
#include "core/text/wave_mode_name.h"

namespace kalvo::reading {

Refusal AboutValue(Field field, std::string_view value, std::u16string reason) {
  return {field, true, EscapedText(value), std::move(reason)};
}
Refusal AboutFields(Field field, std::u16string reason) {
  return {field, false, {}, std::move(reason)};
}

// "A, B or C", in the texts' words.
std::u16string ChoiceList(std::span<const std::u16string> choices, const ReadingTexts& texts) {
  std::u16string list;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i != 0) list += i + 1 == choices.size() ? texts.listOr : texts.listComma;
    list += choices[i];
  }
  return list;
}

// "0 1 2": a part's timers by their keys.
std::u16string Keys(std::span<const TimerRow* const> timers) {
  std::u16string text;
  for (const TimerRow* timer : timers) {
    if (!text.empty()) text += u' ';
    text += TimerKey(*timer);
  }
  return text;
}

namespace {

std::u16string Boards(const ReadingTexts& texts) {
  std::vector<std::u16string> names;
  for (const Board& board : kBoards) names.emplace_back(board.name);
  return ChoiceList(names, texts);
}

std::u16string Cores(const ReadingTexts& texts) {
  std::vector<std::u16string> names;
  for (const ArduinoCore& core : kArduinoCores) names.emplace_back(core.name);
  return ChoiceList(names, texts);
}

std::u16string Channels(const ReadingTexts& texts) {
  std::vector<std::u16string> names;
  for (const char16_t channel : kOfferedChannels) names.emplace_back(1, channel);
  return ChoiceList(names, texts);
}

std::u16string Units(const ReadingTexts& texts) {
  std::vector<std::u16string> names;
  for (const TargetUnitRow& unit : kTargetUnits) names.emplace_back(unit.name);
  return ChoiceList(names, texts);
}

}  // namespace

std::u16string Fixed(std::u16string_view reason) { return std::u16string(reason); }


std::optional<std::u16string> Decoded(Field field, std::string_view raw, const ReadingTexts& texts,
                                      std::optional<Refusal>& refusal) {
  std::optional<std::u16string> text = DecodeUtf8(raw);
  if (!text) refusal = AboutValue(field, raw, Fixed(texts.notUtf8));
  return text;
}

Read<const AvrPart*> ReadPartField(std::string_view raw, const ReadingTexts& texts) {
  Read<const AvrPart*> read;
  const auto text = Decoded(Field::kPart, raw, texts, read.refusal);
  if (!text) return read;
  if (const AvrPart* part = FindAvrPart(*text)) {
    read.value = part;
  } else {
    read.refusal = AboutValue(Field::kPart, raw, Fixed(texts.unknownPart));
  }
  return read;
}

Read<const Board*> ReadBoardField(std::string_view raw, const ReadingTexts& texts) {
  Read<const Board*> read;
  const auto text = Decoded(Field::kBoard, raw, texts, read.refusal);
  if (!text) return read;
  if (const Board* board = FindBoard(*text)) {
    read.value = board;
  } else {
    const std::u16string boards = Boards(texts);
    const PlaceholderValue values[] = {{u"boards", boards}};
    read.refusal = AboutValue(Field::kBoard, raw, Filled(texts.unknownBoard, values));
  }
  return read;
}

Read<const ArduinoCore*> ReadCoreField(std::string_view raw, const ReadingTexts& texts) {
  Read<const ArduinoCore*> read;
  const auto text = Decoded(Field::kCore, raw, texts, read.refusal);
  if (!text) return read;
  if (const ArduinoCore* core = FindArduinoCore(*text)) {
    read.value = core;
  } else {
    const std::u16string cores = Cores(texts);
    const PlaceholderValue values[] = {{u"cores", cores}};
    read.refusal = AboutValue(Field::kCore, raw, Filled(texts.unknownCore, values));
  }
  return read;
}

Read<TimerChoice> ReadTimerField(std::string_view raw, const ReadingTexts& texts) {
  Read<TimerChoice> read;
  const auto text = Decoded(Field::kTimer, raw, texts, read.refusal);
  if (!text) return read;
  read.value = ReadTimerChoice(*text);
  if (!read.value) {
    const std::u16string timers = TimerKeyRuns(kOfferedTimers, texts.listComma, texts.runTo);
    const PlaceholderValue values[] = {{u"timers", timers}};
    read.refusal = AboutValue(Field::kTimer, raw, Filled(texts.unknownTimer, values));
  }
  return read;
}

namespace {

// A field of a few fixed words: the value of the one it is, or `reason`.
template <typename T, std::size_t N>
Read<T> ReadWord(Field field, std::string_view raw, const std::pair<std::string_view, T> (&words)[N],
                 std::u16string_view reason) {
  Read<T> read;
  for (const auto& [word, value] : words) {
    if (raw == word) {
      read.value = value;
      return read;
    }
  }
  read.refusal = AboutValue(field, raw, Fixed(reason));
  return read;
}

}  // namespace

Read<Proof> ReadProofField(std::string_view raw, const ReadingTexts& texts) {
  static constexpr std::pair<std::string_view, Proof> kWords[] = {
      {"simulated", Proof::kSimulated}, {"compiled", Proof::kCompiled}};
  return ReadWord(Field::kProof, raw, kWords, texts.badProof);
}

Read<ClockNamed> ReadTimerClockField(std::string_view raw, const ReadingTexts& texts) {
  Read<ClockNamed> read;
  const auto text = Decoded(Field::kTimerClock, raw, texts, read.refusal);
  if (!text) return read;
  if (const auto choice = ReadTimerClockChoice(*text)) {
    read.value = ClockNamed{std::u16string(choice->name), choice->hz};
  } else {
    read.refusal = AboutValue(Field::kTimerClock, raw, Fixed(texts.badTimerClock));
  }
  return read;
}

Read<Language> ReadLanguageField(std::string_view raw, const ReadingTexts& texts) {
  static constexpr std::pair<std::string_view, Language> kWords[] = {
      {"zh", Language::kChinese}, {"en", Language::kEnglish}};
  return ReadWord(Field::kLanguage, raw, kWords, texts.badLanguage);
}

// The PERIOD box goes into the handler's comment line, where a line break
// would end the comment and leave the rest as code.
Read<std::u16string> ReadPeriodBoxField(std::string_view raw, const ReadingTexts& texts) {
  Read<std::u16string> read;
  auto text = Decoded(Field::kPeriodBox, raw, texts, read.refusal);
  if (!text) return read;
  if (HoldsControlCharacter(*text)) {
    read.refusal = AboutValue(Field::kPeriodBox, raw, Fixed(texts.controlInPeriodBox));
  } else {
    read.value = std::move(*text);
  }
  return read;
}

Read<TargetRead> ReadTargetField(Field field, std::string_view raw, const TargetUnitRow* unit,
                                 const ReadingTexts& texts) {
  Read<TargetRead> read;
  auto text = Decoded(field, raw, texts, read.refusal);
  if (!text) return read;
  const bool period = unit != nullptr ? unit->kind == TargetKind::kPeriod : field == Field::kPeriod;
  const ParsedTarget parsed = unit != nullptr ? ParseTargetNumber(*text, *unit)
                              : period        ? ParsePeriod(*text)
                                              : ParseFrequency(*text);
  if (parsed.status == TargetStatus::kMalformed || parsed.status == TargetStatus::kTooLarge) {
    read.refusal = AboutValue(field, raw, Fixed(period ? texts.badPeriod : texts.badFrequency));
  } else {
    read.value = TargetRead{parsed, std::move(*text)};
  }
  return read;
}

Read<const TargetUnitRow*> ReadUnitField(std::string_view raw, const ReadingTexts& texts) {
  Read<const TargetUnitRow*> read;
  const auto text = Decoded(Field::kUnit, raw, texts, read.refusal);
  if (!text) return read;
  if (const TargetUnitRow* unit = FindTargetUnit(*text)) {
    read.value = unit;
  } else {
    const std::u16string units = Units(texts);
    const PlaceholderValue values[] = {{u"units", units}};
    read.refusal = AboutValue(Field::kUnit, raw, Filled(texts.unknownUnit, values));
  }
  return read;
}

// --output takes a square wave's mode, --pwm a PWM's.
Read<WaveMode> ReadWaveField(Field field, std::string_view raw, const ReadingTexts& texts) {
  Read<WaveMode> read;
  const bool pwm = field == Field::kPwm;
  const std::u16string_view reason = pwm ? texts.badPwm : texts.badSquareWave;
  const auto text = DecodeUtf8(raw);
  const auto mode = text ? WaveModeOfOption(*text) : std::nullopt;
  if (!mode || NamesOf(*mode).pwm != pwm) {
    read.refusal = AboutValue(field, raw, Fixed(reason));
  } else {
    read.value = *mode;
  }
  return read;
}

Read<Duty> ReadDutyField(std::string_view raw, const ReadingTexts& texts) {
  Read<Duty> read;
  const auto text = Decoded(Field::kDuty, raw, texts, read.refusal);
  if (!text) return read;
  read.value = ParseDuty(*text);
  if (!read.value) read.refusal = AboutValue(Field::kDuty, raw, Fixed(texts.badDuty));
  return read;
}

// A pulse is read as a period is, but none is a pulse too: a pin never
// high.
Read<ParsedTarget> ReadPulseField(std::string_view raw, const ReadingTexts& texts) {
  Read<ParsedTarget> read;
  const auto text = Decoded(Field::kPulse, raw, texts, read.refusal);
  if (!text) return read;
  const ParsedTarget pulse = ParsePeriod(*text);
  if (ReadsAsPulse(pulse)) {
    read.value = pulse;
  } else {
    read.refusal = AboutValue(Field::kPulse, raw, Fixed(texts.badPulse));
  }
  return read;
}

Read<PulseRange> ReadPulseRangeField(std::string_view raw, const ReadingTexts& texts) {
  Read<PulseRange> read;
  const auto text = Decoded(Field::kPulseRange, raw, texts, read.refusal);
  if (!text) return read;
  const PulseRangeReading range = ReadPulseRange(*text);
  switch (range.status) {
    case PulseRangeStatus::kOk:
      read.value = range.range;
      return read;
    case PulseRangeStatus::kMalformed:
      read.refusal = AboutValue(Field::kPulseRange, raw, Fixed(texts.badPulseRange));
      return read;
    case PulseRangeStatus::kBackwards:
      read.refusal = AboutValue(Field::kPulseRange, raw, Fixed(texts.pulseRangeBackwards));
      return read;
    case PulseRangeStatus::kEmpty:
      break;
  }
  read.refusal = AboutValue(Field::kPulseRange, raw, Fixed(texts.pulseRangeEmpty));
  return read;
}

Read<char16_t> ReadChannelField(std::string_view raw, const ReadingTexts& texts) {
  Read<char16_t> read;
  const auto text = DecodeUtf8(raw);
  read.value = text ? ReadChannel(*text) : std::nullopt;
  if (!read.value) {
    const std::u16string channels = Channels(texts);
    const PlaceholderValue values[] = {{u"channels", channels}};
    read.refusal = AboutValue(Field::kChannel, raw, Filled(texts.badChannel, values));
  }
  return read;
}

// A pin is a port pin (u"PB1"), or with a board a pin it prints (u"D9",
// u"9"), which is the port pin the board wires that output to.
Read<PortPin> ReadPinField(std::string_view raw, const AvrPart& part, const Board* board,
                           const ReadingTexts& texts) {
  Read<PortPin> read;
  const auto text = Decoded(Field::kPin, raw, texts, read.refusal);
  if (!text) return read;
  if (board != nullptr) {
    if (const BoardPin* named = BoardPinNamed(*board, *text)) {
      if (const OutputPin* pin = OutputPinOn(part, board, named->timer, named->channel)) {
        read.value = pin->Port();
        return read;
      }
    }
    // A digital pin of the board that no timer's output reaches.
    const std::u16string_view digits =
        !text->empty() && ((*text)[0] == u'D' || (*text)[0] == u'd') ? std::u16string_view(*text).substr(1)
                                                                   : std::u16string_view(*text);
    if (!digits.empty() && std::all_of(digits.begin(), digits.end(),
                                       [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
      std::vector<std::u16string> names;
      for (const BoardPin& pin : board->pins) {
        if (std::find(names.begin(), names.end(), pin.name) == names.end()) names.emplace_back(pin.name);
      }
      const std::u16string pins = ChoiceList(names, texts);
      const PlaceholderValue values[] = {{u"pins", pins}};
      read.refusal = AboutValue(Field::kPin, raw, Filled(texts.boardPinWithoutTimer, values));
      return read;
    }
  }
  read.value = ParsePortPin(*text);
  if (!read.value) {
    read.refusal = AboutValue(Field::kPin, raw,
                              Fixed(board != nullptr ? texts.badBoardPin : texts.badPin));
  }
  return read;
}

// CLOCK beside a question for the planner is read strictly, as a frequency
// is, rather than as the dialog's box stops at the first character that is
// no digit: u"16MHz" is 16000000 Hz, u"16 MHz" is refused. A zero or
// negative clock gets the answer's own message, as the box's does.
Read<std::u16string> ReadClockField(std::string_view raw, bool strictly, const ReadingTexts& texts) {
  Read<std::u16string> read;
  auto text = Decoded(Field::kClock, raw, texts, read.refusal);
  if (!text || !strictly) {
    read.value = std::move(text);
    return read;
  }
  const ClockReading clock = ReadClock(*text);
  if (clock.status == TargetStatus::kMalformed || clock.status == TargetStatus::kTooLarge) {
    read.refusal = AboutValue(Field::kClock, raw, Fixed(texts.badClock));
    return read;
  }
  read.value.emplace();
  AppendDecimal(*read.value, clock.hz);
  return read;
}

}  // namespace kalvo::reading
