#include "core/answer/question_reader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/answer/question_fields.h"
#include "core/hardware/offered.h"
#include "core/text/number_text.h"
#include "core/text/placeholders.h"
#include "core/text/quoted.h"
#include "core/text/timer_name.h"
#include "core/text/utf8.h"
#include "core/text/wave_mode_name.h"

namespace kalvo {
namespace {

constexpr std::array<std::u16string_view, 21> kPlaceholders = {
    u"part",   u"board",     u"timer",   u"proof",     u"clock",       u"period_box",
    u"period", u"frequency", u"number",  u"unit",      u"postscale",   u"square_wave",
    u"pwm",    u"duty",      u"pulse",   u"pulse_range", u"channel",   u"pin",
    u"pll",    u"timer_clock",
    u"language",
};
static_assert(kPlaceholders.size() == static_cast<std::size_t>(Field::kLanguage) + 1,
              "a placeholder for every field");

using Values = std::span<const PlaceholderValue>;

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

std::u16string Boards(const ReadingTexts& texts) {
  std::vector<std::u16string> names;
  for (const Board& board : kBoards) names.emplace_back(board.name);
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

std::u16string Fixed(std::u16string_view reason) { return std::u16string(reason); }

// One field read: its value, or why not. Each reader decodes its field;
// a value of invalid UTF-8 is refused as such first.
template <typename T>
struct Read {
  std::optional<T> value;
  std::optional<Refusal> refusal;
};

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

Read<Proof> ReadProofField(std::string_view raw, const ReadingTexts& texts) {
  static constexpr std::pair<std::string_view, Proof> kWords[] = {
      {"simulated", Proof::kSimulated}, {"compiled", Proof::kCompiled}};
  return ReadWord(Field::kProof, raw, kWords, texts.badProof);
}

// A clock's name and, for a clock on a pin, its frequency: u"tosc32k",
// u"extclk:32768Hz". Whether the timer has it is a rule between fields.
struct ClockNamed {
  std::u16string name;
  std::uint32_t hz = 0;
};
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

// A target given with its unit (kPeriod, kFrequency) or a number alone
// read in `unit`.
struct TargetRead {
  ParsedTarget parsed;
  std::u16string text;
};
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

// Asked for a pin and a channel, the channel's output must be on that pin
// for some timer of the part.
bool ChannelReachesPin(const Question& question) {
  for (const TimerRow* timer : question.part->timers) {
    const OutputPin* pin = OutputPinOn(*question.part, question.board, timer->id,
                                       timer->ChannelAnswering(question.channel));
    if (pin != nullptr && pin->Port() == *question.pin) return true;
  }
  return false;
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

// The rules between the fields of a wave, or of an interrupt that names
// a wave's fields.
std::optional<Refusal> WaveRule(const QuestionFields& fields, const Question& question,
                                const ReadingTexts& texts) {
  if (!question.wave) {
    if (fields.duty) return AboutFields(Field::kDuty, Fixed(texts.dutyWithoutPwm));
    if (fields.pll) return AboutFields(Field::kPll, Fixed(texts.pllWithoutWave));
    if (fields.channel) return AboutFields(Field::kChannel, Fixed(texts.channelWithoutWave));
    if (fields.pin) return AboutFields(Field::kPin, Fixed(texts.pinWithoutWave));
    return std::nullopt;
  }
  const Field wave = fields.pwm ? Field::kPwm : Field::kSquareWave;
  if (!question.target) return AboutFields(wave, Fixed(texts.waveWithoutTarget));
  if (fields.timerClock) return AboutFields(Field::kTimerClock, Fixed(texts.timerClockWithWave));
  if (question.postscale) return AboutFields(Field::kPostscale, Fixed(texts.postscaleWithWave));
  if (fields.duty && *question.wave == WaveMode::kToggle) {
    return AboutFields(Field::kDuty, Fixed(texts.dutyWithSquareWave));
  }
  return std::nullopt;
}

// A pulse sets a PWM's high time in place of its duty, within one period
// of the wave; a range of pulses goes with the pulse.
std::optional<Refusal> PulseRule(const QuestionFields& fields, const Question& question,
                                 const ReadingTexts& texts) {
  if (fields.pulseRange && !fields.pulse) {
    return AboutFields(Field::kPulseRange, Fixed(texts.pulseRangeWithoutPulse));
  }
  if (!question.pulse) return std::nullopt;
  if (!fields.pwm) return AboutFields(Field::kPulse, Fixed(texts.pulseWithoutPwm));
  if (fields.duty) return AboutFields(Field::kPulse, Fixed(texts.pulseWithDuty));
  // A target of none or less gets the answer's own message.
  if (question.target->status != TargetStatus::kOk) return std::nullopt;
  if (LongerThanPeriod(question.pulse->nanoUnits, *question.target)) {
    return AboutFields(Field::kPulse, Fixed(texts.pulseLongerThanPeriod));
  }
  if (question.pulseRange &&
      LongerThanPeriod(question.pulseRange->to.nanoUnits, *question.target)) {
    return AboutFields(Field::kPulseRange, Fixed(texts.pulseRangePastPeriod));
  }
  return std::nullopt;
}

std::optional<Refusal> MissingTimerRule(const Question& question, const ReadingTexts& texts) {
  const AvrPart& part = *question.part;
  if (!AsksMissingTimer(part, question.timer, question.wave.has_value())) return std::nullopt;
  const LeftOutTimer* leftOut = part.LeftOut(question.timer.id);
  std::u16string_view reason = texts.missingTimer;
  if (leftOut != nullptr) {
    switch (leftOut->reason) {
      case LeftOutReason::kNoCtcMode:
        reason = texts.missingCtcTimer;
        break;
      case LeftOutReason::kResetOnlyWatchdog:
        reason = texts.resetOnlyWatchdog;
        break;
      case LeftOutReason::kResetOnlyWatchdogPit:
        reason = texts.resetOnlyWatchdogPit;
        break;
    }
  }
  const std::u16string timer = TimerName(texts.timerWord, question.timer.id);
  const std::u16string timers = Keys(part.timers);
  const PlaceholderValue values[] = {
      {u"part", part.name}, {u"timer", timer}, {u"timers", timers}};
  return AboutFields(Field::kTimer, Filled(reason, values));
}

// Asked for simulated proof only, a question must leave something a
// simulator runs: the one timer asked about, or some timer of the part.
std::optional<Refusal> ProofRule(const Question& question, const ReadingTexts& texts) {
  if (question.proof != Proof::kSimulated) return std::nullopt;
  const AvrPart& part = *question.part;
  if (question.timerClock == ClockSource::kPll) {
    return AboutFields(Field::kProof, Fixed(texts.pllCompiledOnly));
  }
  if (AsksOneTimer(question.timer, question.wave.has_value())) {
    const TimerRow& timer = *part.Timer(question.timer.id);
    const TimerClock* clock = timer.ClockNamed(question.timerClockName);
    if (part.InterruptProof(timer.id, clock != nullptr ? clock->source : ClockSource::kSystem)
            .Simulated()) {
      return std::nullopt;
    }
    const std::u16string name = TimerName(texts.timerWord, timer);
    const PlaceholderValue values[] = {{u"part", part.name},
                                                                          {u"timer", name}};
    return AboutFields(Field::kProof, Filled(texts.timerCompiledOnly, values));
  }
  if (TimersProvenAtLeast(part, Proof::kSimulated).empty()) {
    const PlaceholderValue values[] = {{u"part", part.name}};
    return AboutFields(Field::kProof, Filled(texts.partCompiledOnly, values));
  }
  return std::nullopt;
}

// "INT32K (the default), INT1K, TOSC32K or EXTCLK:HZ": the clocks `timer`
// counts by name, the first (its own default) marked, or the system clock
// and those; empty where it names none.
std::u16string ClockChoices(const TimerRow& timer, const ReadingTexts& texts) {
  std::vector<std::u16string> names;
  for (const TimerClock& clock : timer.clocks) {
    if (clock.name.empty()) continue;
    std::u16string name(clock.name);
    if (clock.source == ClockSource::kExternal) name += u":HZ";
    if (&clock == &timer.clocks.front()) name += texts.clockDefault;
    names.push_back(std::move(name));
  }
  if (names.empty()) return {};
  if (timer.clocks.front().name.empty()) names.insert(names.begin(), std::u16string(texts.systemClockChoice));
  return ChoiceList(names, texts);
}

// An interrupt's timer clock named must be one the timer asked about has,
// with a frequency where it is the user's; asked for any timer, one of the
// timers tried must have it.
std::optional<Refusal> TimerClockRule(const Question& question, const ReadingTexts& texts) {
  if (question.timerClockName.empty()) return std::nullopt;
  const TimerClockChoice choice{question.timerClockName, question.timerClockHz};
  const AvrPart& part = *question.part;
  if (AsksOneTimer(question.timer, false)) {
    const TimerRow& timer = *part.Timer(question.timer.id);
    if (ChosenTimerClock(timer, choice) != nullptr) return std::nullopt;
    const std::u16string name = TimerName(texts.timerWord, timer);
    const std::u16string clocks = ClockChoices(timer, texts);
    const PlaceholderValue values[] = {{u"timer", name}, {u"part", part.name}, {u"clocks", clocks}};
    return AboutFields(Field::kTimerClock,
                       Filled(clocks.empty() ? texts.timerCountsSystemClock : texts.timerCountsClocks,
                              values));
  }
  for (const TimerRow* timer : TimersProvenAtLeast(part, question.proof.value_or(DefaultLeastProof(part)))) {
    if (ChosenTimerClock(*timer, choice) != nullptr) return std::nullopt;
  }
  const PlaceholderValue values[] = {{u"part", part.name}};
  return AboutFields(Field::kTimerClock, Filled(texts.noTimerCountsClock, values));
}

// Takes the value of `read` into `out`, or its refusal into `refusal`:
// false once refused.
template <typename T, typename U>
bool Take(Read<T> read, U& out, std::optional<Refusal>& refusal) {
  if (read.refusal) {
    refusal = std::move(read.refusal);
    return false;
  }
  out = std::move(*read.value);
  return true;
}

}  // namespace

std::u16string_view FieldPlaceholder(Field field) noexcept {
  return kPlaceholders[static_cast<std::size_t>(field)];
}

std::u16string RefusalText(const Refusal& refusal, FieldLabels labels) {
  std::vector<PlaceholderValue> values;
  values.emplace_back(u"field", labels[static_cast<std::size_t>(refusal.field)]);
  for (std::size_t i = 0; i < kPlaceholders.size() && i < labels.size(); ++i) {
    values.emplace_back(kPlaceholders[i], labels[i]);
  }
  return Filled(refusal.reason, values);
}

std::optional<Refusal> CheckField(Field field, std::string_view value, const ReadingTexts& texts) {
  switch (field) {
    case Field::kPart:
      return ReadPartField(value, texts).refusal;
    case Field::kBoard:
      return ReadBoardField(value, texts).refusal;
    case Field::kTimer:
      return ReadTimerField(value, texts).refusal;
    case Field::kProof:
      return ReadProofField(value, texts).refusal;
    case Field::kClock:
      return ReadClockField(value, /*strictly=*/false, texts).refusal;
    case Field::kPeriodBox:
      return ReadPeriodBoxField(value, texts).refusal;
    case Field::kPeriod:
    case Field::kFrequency:
      return ReadTargetField(field, value, nullptr, texts).refusal;
    case Field::kNumber: {
      std::optional<Refusal> refusal;
      Decoded(field, value, texts, refusal);
      return refusal;
    }
    case Field::kUnit:
      return ReadUnitField(value, texts).refusal;
    case Field::kPostscale:
    case Field::kPll:
      return std::nullopt;
    case Field::kSquareWave:
    case Field::kPwm:
      return ReadWaveField(field, value, texts).refusal;
    case Field::kDuty:
      return ReadDutyField(value, texts).refusal;
    case Field::kPulse:
      return ReadPulseField(value, texts).refusal;
    case Field::kPulseRange:
      return ReadPulseRangeField(value, texts).refusal;
    case Field::kChannel:
      return ReadChannelField(value, texts).refusal;
    case Field::kPin: {
      // Read again against the part and board with the question.
      std::optional<Refusal> refusal;
      Decoded(field, value, texts, refusal);
      return refusal;
    }
    case Field::kTimerClock:
      return ReadTimerClockField(value, texts).refusal;
    case Field::kLanguage:
      return ReadLanguageField(value, texts).refusal;
  }
  return std::nullopt;
}

Refusal GivenTwice(Field field, const ReadingTexts& texts) {
  const bool wave = field == Field::kSquareWave || field == Field::kPwm;
  return AboutFields(field, Fixed(wave ? texts.waveTwice : texts.targetTwice));
}

QuestionReading ReadQuestion(const QuestionFields& fields, const ReadingTexts& texts) {
  Question question;
  std::optional<Refusal> refusal;
  const auto refused = [&refusal] { return QuestionReading{std::nullopt, std::move(refusal)}; };

  if (fields.language && !Take(ReadLanguageField(*fields.language, texts), question.language, refusal)) {
    return refused();
  }
  if (fields.part && !Take(ReadPartField(*fields.part, texts), question.part, refusal)) return refused();
  if (fields.board && !Take(ReadBoardField(*fields.board, texts), question.board, refusal)) {
    return refused();
  }
  if (fields.timer && !Take(ReadTimerField(*fields.timer, texts), question.timer, refusal)) {
    return refused();
  }
  if (fields.proof) {
    Proof proof{};
    if (!Take(ReadProofField(*fields.proof, texts), proof, refusal)) return refused();
    question.proof = proof;
  }
  if (fields.periodBox &&
      !Take(ReadPeriodBoxField(*fields.periodBox, texts), question.periodText, refusal)) {
    return refused();
  }
  if (fields.period && fields.frequency) {
    refusal = GivenTwice(Field::kPeriod, texts);
    return refused();
  }
  const TargetUnitRow* unit = nullptr;
  if (fields.number && fields.unit && !Take(ReadUnitField(*fields.unit, texts), unit, refusal)) {
    return refused();
  }
  const auto [targetField, targetRaw] =
      fields.period ? std::pair{Field::kPeriod, fields.period}
      : fields.frequency ? std::pair{Field::kFrequency, fields.frequency}
                         : std::pair{Field::kNumber, unit != nullptr ? fields.number : std::nullopt};
  if (targetRaw) {
    TargetRead target;
    if (!Take(ReadTargetField(targetField, *targetRaw, unit, texts), target, refusal)) {
      return refused();
    }
    question.target = target.parsed;
    question.targetText = std::move(target.text);
  }
  question.postscale = fields.postscale;
  if (fields.squareWave && fields.pwm) {
    refusal = GivenTwice(Field::kSquareWave, texts);
    return refused();
  }
  if (const auto& wave = fields.pwm ? fields.pwm : fields.squareWave) {
    WaveMode mode{};
    if (!Take(ReadWaveField(fields.pwm ? Field::kPwm : Field::kSquareWave, *wave, texts), mode,
              refusal)) {
      return refused();
    }
    question.wave = mode;
  }
  if (fields.duty && !Take(ReadDutyField(*fields.duty, texts), question.duty, refusal)) {
    return refused();
  }
  if (fields.pulse) {
    ParsedTarget pulse;
    if (!Take(ReadPulseField(*fields.pulse, texts), pulse, refusal)) return refused();
    question.pulse = pulse;
  }
  if (fields.pulseRange) {
    PulseRange range;
    if (!Take(ReadPulseRangeField(*fields.pulseRange, texts), range, refusal)) return refused();
    question.pulseRange = range;
  }
  if (fields.channel && !Take(ReadChannelField(*fields.channel, texts), question.channel, refusal)) {
    return refused();
  }
  if (fields.pll) question.timerClock = ClockSource::kPll;
  if (fields.timerClock) {
    ClockNamed clock;
    if (!Take(ReadTimerClockField(*fields.timerClock, texts), clock, refusal)) return refused();
    question.timerClockName = std::move(clock.name);
    question.timerClockHz = clock.hz;
  }

  // The rules between the fields.
  if ((refusal = WaveRule(fields, question, texts))) return refused();
  if ((refusal = PulseRule(fields, question, texts))) return refused();
  if (question.board != nullptr) {
    const AvrPart* part = PartOnBoard(*question.board, fields.part ? question.part : nullptr);
    if (part == nullptr) {
      const PlaceholderValue values[] = {
          {u"board_name", question.board->name},
          {u"board_part", question.board->partName},
          {u"part", question.part->name}};
      refusal = AboutFields(Field::kBoard, Filled(texts.boardHasOtherPart, values));
      return refused();
    }
    question.part = part;
  }
  if (fields.pin) {
    PortPin pin;
    if (!Take(ReadPinField(*fields.pin, *question.part, question.board, texts), pin, refusal)) {
      return refused();
    }
    question.pin = pin;
    question.pinText = DecodeUtf8(*fields.pin).value_or(u"");
    if (fields.channel && !ChannelReachesPin(question)) {
      const PlaceholderValue values[] = {{u"part", question.part->name}};
      refusal = AboutFields(Field::kPin, Filled(texts.pinNotChannels, values));
      return refused();
    }
  }
  if (!fields.clock) {
    refusal = AboutFields(Field::kClock, Fixed(texts.missing));
    return refused();
  }
  if (!question.target && !fields.periodBox) {
    refusal = AboutFields(Field::kPeriodBox, Fixed(texts.missing));
    return refused();
  }
  if (!Take(ReadClockField(*fields.clock, !question.Classic(), texts), question.clockText,
            refusal)) {
    return refused();
  }
  if (!question.wave) question.timer = InterruptTimers(*question.part, question.timer);
  if ((refusal = MissingTimerRule(question, texts))) return refused();
  if ((refusal = ProofRule(question, texts))) return refused();
  if ((refusal = TimerClockRule(question, texts))) return refused();
  return {std::move(question), std::nullopt};
}

TimerQuestion InterruptQuestionOf(const Question& question) {
  TimerQuestion asked;
  asked.part = question.part;
  asked.timer = question.timer;
  asked.leastProof = question.proof;
  asked.board = question.board;
  asked.clockText = question.clockText;
  asked.periodText = question.periodText;
  asked.target = question.target;
  asked.postscale = question.postscale;
  // The dialog's question gets the dialog's answer: TOP at most 0xFFFE.
  asked.dialogLimits = question.Classic();
  asked.timerClock = question.timerClockName;
  asked.externalClockHz = question.timerClockHz;
  asked.texts = &TextsFor(question.language);
  return asked;
}

WaveQuestion WaveQuestionOf(const Question& question) {
  WaveQuestion asked;
  asked.part = question.part;
  asked.board = question.board;
  asked.timer = question.timer;
  asked.leastProof = question.proof;
  asked.clockText = question.clockText;
  asked.target = *question.target;
  asked.mode = *question.wave;
  asked.channel = question.channel;
  asked.channelAsked = question.channel != 0;
  asked.pin = question.pin;
  asked.pinText = question.pinText;
  asked.duty = question.duty;
  asked.pulse = question.pulse;
  asked.pulseRange = question.pulseRange;
  asked.timerClock = question.timerClock;
  asked.texts = &TextsFor(question.language);
  asked.waveTexts = &WaveTextsFor(question.language);
  return asked;
}

}  // namespace kalvo
