#include "core/answer/capture_reading.h"

#include <utility>

#include "core/hardware/ascii_name.h"
#include "core/text/utf8.h"

namespace kalvo::reading {
namespace {

struct CaptureName {
  std::u16string_view name;
  CaptureKind kind;
};
constexpr CaptureName kCaptureNames[] = {
    {u"period", CaptureKind::kPeriod},
    {u"freq", CaptureKind::kFrequency},
    {u"pulse", CaptureKind::kPulse},
};

// The fields of a wave or an interrupt a measurement has no use for, in
// Field's order.
std::optional<Field> FieldNotForCapture(const QuestionFields& fields) {
  if (fields.periodBox) return Field::kPeriodBox;
  if (fields.period) return Field::kPeriod;
  if (fields.frequency) return Field::kFrequency;
  if (fields.number) return Field::kNumber;
  if (fields.postscale) return Field::kPostscale;
  if (fields.squareWave) return Field::kSquareWave;
  if (fields.pwm) return Field::kPwm;
  if (fields.duty) return Field::kDuty;
  if (fields.pulse) return Field::kPulse;
  if (fields.pulseRange) return Field::kPulseRange;
  if (fields.channel) return Field::kChannel;
  if (fields.pll) return Field::kPll;
  if (fields.timerClock) return Field::kTimerClock;
  return std::nullopt;
}

}  // namespace

Read<CaptureKind> ReadCaptureField(std::string_view raw, const ReadingTexts& texts) {
  Read<CaptureKind> read;
  const auto text = Decoded(Field::kCapture, raw, texts, read.refusal);
  if (!text) return read;
  for (const CaptureName& name : kCaptureNames) {
    if (EqualIgnoringAsciiCase(name.name, *text)) {
      read.value = name.kind;
      return read;
    }
  }
  read.refusal = AboutValue(Field::kCapture, raw, Fixed(texts.badCapture));
  return read;
}

Read<bool> ReadEdgeField(std::string_view raw, const ReadingTexts& texts) {
  Read<bool> read;
  const auto text = Decoded(Field::kEdge, raw, texts, read.refusal);
  if (!text) return read;
  if (EqualIgnoringAsciiCase(u"rising", *text)) read.value = false;
  if (EqualIgnoringAsciiCase(u"falling", *text)) read.value = true;
  if (!read.value) read.refusal = AboutValue(Field::kEdge, raw, Fixed(texts.badEdge));
  return read;
}

std::optional<Refusal> CheckRangeField(std::string_view raw, const ReadingTexts& texts) {
  std::optional<Refusal> refusal;
  const auto text = Decoded(Field::kRange, raw, texts, refusal);
  if (!text) return refusal;
  const CaptureRangeReading periods = ReadCaptureRange(*text, CaptureKind::kPeriod);
  const CaptureRangeReading frequencies = ReadCaptureRange(*text, CaptureKind::kFrequency);
  if (periods.status == CaptureRangeStatus::kMalformed &&
      frequencies.status == CaptureRangeStatus::kMalformed) {
    return AboutValue(Field::kRange, raw, Fixed(texts.badRange));
  }
  if (periods.status == CaptureRangeStatus::kBackwards ||
      frequencies.status == CaptureRangeStatus::kBackwards) {
    return AboutValue(Field::kRange, raw, Fixed(texts.rangeBackwards));
  }
  return std::nullopt;
}

std::optional<Refusal> WithoutCaptureRule(const QuestionFields& fields, const ReadingTexts& texts) {
  const std::optional<Field> field = fields.range           ? std::optional(Field::kRange)
                                     : fields.edge          ? std::optional(Field::kEdge)
                                     : fields.noiseCanceler ? std::optional(Field::kNoiseCanceler)
                                                            : std::nullopt;
  if (!field) return std::nullopt;
  return AboutFields(*field, Fixed(texts.withoutCapture));
}

std::optional<Refusal> ReadCaptureFields(const QuestionFields& fields, Question& question,
                                         const ReadingTexts& texts) {
  Read<CaptureKind> kind = ReadCaptureField(*fields.capture, texts);
  if (kind.refusal) return kind.refusal;
  question.capture = *kind.value;
  if (const std::optional<Field> other = FieldNotForCapture(fields)) {
    return AboutFields(*other, Fixed(texts.withCapture));
  }
  if (!fields.range) return AboutFields(Field::kRange, Fixed(texts.missing));
  const auto rangeText = Decoded(Field::kRange, *fields.range, texts, kind.refusal);
  if (!rangeText) return kind.refusal;
  const CaptureRangeReading range = ReadCaptureRange(*rangeText, *question.capture);
  switch (range.status) {
    case CaptureRangeStatus::kOk:
      break;
    case CaptureRangeStatus::kMalformed:
      return AboutValue(Field::kRange, *fields.range, Fixed(texts.badRange));
    case CaptureRangeStatus::kOtherKind:
      return AboutFields(Field::kRange, Fixed(texts.rangeOtherKind));
    case CaptureRangeStatus::kBackwards:
      return AboutValue(Field::kRange, *fields.range, Fixed(texts.rangeBackwards));
  }
  question.rangeFrom = range.from;
  question.rangeTo = range.to;
  question.rangeText = *rangeText;
  if (fields.edge) {
    Read<bool> edge = ReadEdgeField(*fields.edge, texts);
    if (edge.refusal) return edge.refusal;
    question.fallingEdge = *edge.value;
  }
  question.noiseCanceler = fields.noiseCanceler;
  return std::nullopt;
}

}  // namespace kalvo::reading
