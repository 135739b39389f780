#include "core/answer/question_reader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/answer/capture_reading.h"
#include "core/answer/field_reading.h"
#include "core/answer/output_lists.h"
#include "core/answer/question_fields.h"
#include "core/answer/question_rules.h"
#include "core/hardware/offered.h"
#include "core/text/number_text.h"
#include "core/text/placeholders.h"
#include "core/text/quoted.h"
#include "core/text/timer_name.h"
#include "core/text/utf8.h"
#include "core/text/wave_mode_name.h"

namespace kalvo {
namespace {

constexpr std::array<std::u16string_view, 26> kPlaceholders = {
    u"part",   u"board",     u"core",    u"timer",   u"proof",     u"clock",       u"period_box",
    u"period", u"frequency", u"number",  u"unit",      u"postscale",   u"square_wave",
    u"pwm",    u"duty",      u"pulse",   u"pulse_range", u"channel",   u"pin",
    u"pll",    u"timer_clock",
    u"capture", u"range", u"edge", u"noise_canceler",
    u"language",
};
static_assert(kPlaceholders.size() == static_cast<std::size_t>(Field::kLanguage) + 1,
              "a placeholder for every field");

using namespace reading;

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
    case Field::kCore:
      return ReadCoreField(value, texts).refusal;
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
      return CheckListField(field, value, texts);
    case Field::kPulse:
      return ReadPulseField(value, texts).refusal;
    case Field::kPulseRange:
      return ReadPulseRangeField(value, texts).refusal;
    case Field::kChannel:
      return CheckListField(field, value, texts);
    case Field::kPin: {
      // Read again against the part and board with the question.
      std::optional<Refusal> refusal;
      Decoded(field, value, texts, refusal);
      return refusal;
    }
    case Field::kTimerClock:
      return ReadTimerClockField(value, texts).refusal;
    case Field::kCapture:
      return ReadCaptureField(value, texts).refusal;
    case Field::kRange:
      return CheckRangeField(value, texts);
    case Field::kEdge:
      return ReadEdgeField(value, texts).refusal;
    case Field::kNoiseCanceler:
      return std::nullopt;
    case Field::kLanguage:
      return ReadLanguageField(value, texts).refusal;
  }
  return std::nullopt;
}

Refusal GivenTwice(Field field, const ReadingTexts& texts) {
  const bool wave = field == Field::kSquareWave || field == Field::kPwm;
  return AboutFields(field, Fixed(wave ? texts.waveTwice : texts.targetTwice));
}

namespace {

// A board carries one part: the part named must be it, or the board's is taken.
std::optional<Refusal> BoardPartRule(const QuestionFields& fields, Question& question,
                                     const ReadingTexts& texts) {
  if (question.board == nullptr) return std::nullopt;
  const AvrPart* part = PartOnBoard(*question.board, fields.part ? question.part : nullptr);
  if (part == nullptr) {
    const PlaceholderValue values[] = {
        {u"board_name", question.board->name},
        {u"board_part", question.board->partName},
        {u"part", question.part->name}};
    return AboutFields(Field::kBoard, Filled(texts.boardHasOtherPart, values));
  }
  question.part = part;
  return std::nullopt;
}

// A measurement's question, its part, board, timer and proof read.
QuestionReading ReadCaptureQuestion(const QuestionFields& fields, Question question,
                                    const ReadingTexts& texts) {
  std::optional<Refusal> refusal;
  const auto refused = [&refusal] { return QuestionReading{std::nullopt, std::move(refusal)}; };
  if ((refusal = ReadCaptureFields(fields, question, texts))) return refused();
  if ((refusal = BoardPartRule(fields, question, texts))) return refused();
  if (fields.pin) {
    const std::u16string pinText = DecodeUtf8(*fields.pin).value_or(u"");
    // A board's capture pin by the name it prints, else as a wave's pin is read.
    const BoardInputPin* named =
        question.board != nullptr ? BoardInputPinNamed(*question.board, pinText) : nullptr;
    if (named != nullptr) {
      question.pin = named->pin;
    } else {
      PortPin pin;
      if (!Take(ReadPinField(*fields.pin, *question.part, question.board, texts), pin, refusal)) {
        return refused();
      }
      question.pin = pin;
    }
    question.pinText = pinText;
  }
  if (!fields.clock) {
    refusal = AboutFields(Field::kClock, Fixed(texts.missing));
    return refused();
  }
  if (!Take(ReadClockField(*fields.clock, /*strictly=*/true, texts), question.clockText, refusal)) {
    return refused();
  }
  return {std::move(question), std::nullopt};
}

}  // namespace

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
  const ArduinoCore* core = nullptr;
  if (fields.core && !Take(ReadCoreField(*fields.core, texts), core, refusal)) return refused();
  if (fields.timer && !Take(ReadTimerField(*fields.timer, texts), question.timer, refusal)) {
    return refused();
  }
  if (fields.proof) {
    Proof proof{};
    if (!Take(ReadProofField(*fields.proof, texts), proof, refusal)) return refused();
    question.proof = proof;
  }
  if (fields.capture) return ReadCaptureQuestion(fields, std::move(question), texts);
  if ((refusal = WithoutCaptureRule(fields, texts))) return refused();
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
  const bool outputList = fields.duty && IsList(*fields.duty);
  if (fields.duty && !outputList &&
      !Take(ReadDutyField(*fields.duty, texts), question.duty, refusal)) {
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
  if (fields.channel && !outputList && !IsList(*fields.channel) &&
      !Take(ReadChannelField(*fields.channel, texts), question.channel, refusal)) {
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
  if ((refusal = BoardPartRule(fields, question, texts))) return refused();
  // A pin is named as a board prints it, never as a core's part.
  const Board* board = question.board;
  if (core != nullptr) {
    if ((refusal = CoreRule(fields, *core, *question.part, texts))) return refused();
    question.board = core->On(*question.part);
  }
  if ((refusal = ReadOutputLists(fields, question, texts))) return refused();
  if (fields.pin && !outputList) {
    PortPin pin;
    if (!Take(ReadPinField(*fields.pin, *question.part, board, texts), pin, refusal)) {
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

CaptureQuestion CaptureQuestionOf(const Question& question) {
  CaptureQuestion asked;
  asked.part = question.part;
  asked.board = question.board;
  asked.timer = question.timer;
  asked.leastProof = question.proof;
  asked.pin = question.pin;
  asked.pinText = question.pinText;
  asked.clockText = question.clockText;
  asked.kind = *question.capture;
  asked.from = question.rangeFrom;
  asked.to = question.rangeTo;
  asked.rangeText = question.rangeText;
  asked.fallingEdge = question.fallingEdge;
  asked.noiseCanceler = question.noiseCanceler;
  asked.texts = &TextsFor(question.language);
  asked.captureTexts = &CaptureTextsFor(question.language);
  return asked;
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
  asked.duties = question.duties;
  asked.outputChannels = question.outputChannels;
  asked.outputPins = question.outputPins;
  asked.texts = &TextsFor(question.language);
  asked.waveTexts = &WaveTextsFor(question.language);
  return asked;
}

}  // namespace kalvo
