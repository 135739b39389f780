#include "web/page_answer.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/avr_part.h"
#include "core/exact_decimal.h"
#include "core/number_text.h"
#include "core/target.h"
#include "core/timer_answer.h"
#include "web/json_text.h"

namespace kalvo::web {
namespace {

// The units the form offers, by the names it sends.
struct UnitChoice {
  std::u16string_view name;
  TargetKind kind;
  TargetUnit unit;
};

constexpr UnitChoice kUnitChoices[] = {
    {u"s", TargetKind::kPeriod, TargetUnit::kSeconds},
    {u"ms", TargetKind::kPeriod, TargetUnit::kMilliseconds},
    {u"us", TargetKind::kPeriod, TargetUnit::kMicroseconds},
    {u"Hz", TargetKind::kFrequency, TargetUnit::kHertz},
    {u"kHz", TargetKind::kFrequency, TargetUnit::kKilohertz},
    {u"MHz", TargetKind::kFrequency, TargetUnit::kMegahertz},
};

const UnitChoice* FindUnit(std::u16string_view name) {
  for (const UnitChoice& choice : kUnitChoices) {
    if (choice.name == name) return &choice;
  }
  return nullptr;
}

std::string Invalid(std::u16string_view what) {
  return JsonObject().Text("invalid", what).Close();
}

std::string MessageJson(std::u16string_view caption, std::u16string_view text) {
  return JsonObject()
      .Raw("message", JsonObject().Text("caption", caption).Text("text", text).Close())
      .Close();
}

std::u16string Decimal(std::int64_t value) {
  std::u16string text;
  AppendDecimal(text, value);
  return text;
}

// Tick counts of rows that are not feasible can pass 2^63.
std::u16string Whole(std::uint64_t value) {
  std::u16string text;
  AppendRatio(text, value, 1, 0);
  return text;
}

std::u16string Ratio(Uint128 num, Uint128 den, int decimals) {
  std::u16string text;
  AppendRatio(text, num, den, decimals);
  return text;
}

// The core writes CR LF for the Windows edit box; the page, like kalvo-cli, LF.
std::u16string WithLf(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    out += text[i];
  }
  return out;
}

std::string RowsJson(const TimerAnswer& answer) {
  std::string json = "[";
  for (std::size_t i = 0; i < answer.plan.rowCount; ++i) {
    const PlanRow& row = answer.plan.rows[i];
    const RowWords& words = answer.rows[i];
    if (i != 0) json += ',';
    json += JsonObject()
                .Text("timer", Decimal(row.timer->number))
                .Text("prescaler", Decimal(row.prescaler))
                .Text("ticks", Whole(row.ticks))
                .Text("count", row.feasible ? Decimal(row.postscale) : u"")
                .Text("top", words.top)
                .Text("period", words.period)
                .Text("errorCycles", words.errorCycles)
                .Text("errorPpm", words.errorPpm)
                .Flag("feasible", row.feasible)
                .Flag("chosen", row.chosen)
                .Close();
  }
  return json + "]";
}

// Numbers for the timing picture's geometry only; every figure it writes
// comes as text. The wanted cycles may be a fraction: decimals in a string.
std::string PictureJson(const TimerAnswer& answer, const PlanRow& chosen) {
  const Target& target = answer.target;
  return JsonObject()
      .Flag("exact", chosen.errorScaled == 0)
      .Number("bits", chosen.timer->bits)
      .Number("top", chosen.Top())
      .Number("count", chosen.postscale)
      .Text("cycles", Whole(chosen.Cycles()))
      .Text("wantedCycles", Ratio(target.cycles, target.denominator, 6))
      .Close();
}

std::string AnswerJson(const TimerAnswer& answer, std::u16string_view wanted) {
  if (answer.message) return MessageJson(answer.message->caption, answer.message->text);
  const PlanRow& chosen = *answer.plan.Chosen();
  const RowWords& words = answer.rows[*answer.plan.chosen];
  return JsonObject()
      .Text("code", WithLf(answer.code))
      .Raw("chosen", JsonObject()
                         .Text("timer", Decimal(chosen.timer->number))
                         .Text("prescaler", Decimal(chosen.prescaler))
                         .Text("top", words.top)
                         .Text("count", Decimal(chosen.postscale))
                         .Text("ticks", Whole(chosen.ticks))
                         .Close())
      .Text("errorCycles", answer.errorCycles)
      .Text("errorPpm", answer.errorPpm)
      .Text("achievedPeriod", answer.achievedPeriod)
      .Text("achievedFrequency", answer.achievedFrequency)
      .Text("wanted", wanted)
      .Raw("rows", RowsJson(answer))
      .Raw("picture", PictureJson(answer, chosen))
      .Close();
}

}  // namespace

std::string PageAnswerJson(const PageInputs& inputs) {
  const std::optional<AvrPart> part = FindAvrPart(inputs.part);
  if (!part) return Invalid(u"part");
  const UnitChoice* unit = FindUnit(inputs.unit);
  if (unit == nullptr) return Invalid(u"unit");

  const Texts& texts = TextsFor(inputs.language);
  TimerQuestion question;
  question.part = &*part;
  question.texts = &texts;
  if (inputs.timer == u"any") {
    question.anyTimer = true;
  } else if (inputs.timer.size() == 1 && part->Timer(inputs.timer[0] - u'0') != nullptr) {
    question.timer = static_cast<std::uint8_t>(inputs.timer[0] - u'0');
  } else {
    return Invalid(u"timer");
  }
  question.clockText = inputs.clock;
  question.postscale = inputs.postscale;

  // The number and the chosen unit are read as one text, as kalvo-cli reads
  // --period 2.5ms; a number that ends in a unit of its own ("1u" beside
  // "s") would change the unit, so it counts as malformed.
  const std::u16string targetText = inputs.number + std::u16string(unit->name);
  const bool period = unit->kind == TargetKind::kPeriod;
  const ParsedTarget parsed = period ? ParsePeriod(targetText) : ParseFrequency(targetText);
  if (parsed.status == TargetStatus::kMalformed || parsed.status == TargetStatus::kTooLarge ||
      parsed.unit != unit->unit) {
    return MessageJson(texts.badInputCaption, period ? texts.badPeriod : texts.badFrequency);
  }
  question.target = parsed;

  std::u16string wanted(parsed.number);
  wanted += UnitWord(texts, parsed.unit);
  return AnswerJson(AnswerTimer(question), wanted);
}

std::string PartListJson() {
  std::string json = "[";
  for (const AvrPart& part : kAvrParts) {
    if (json.size() > 1) json += ',';
    std::string timers = "[";
    for (const CtcTimer* timer : part.timers) {
      if (timers.size() > 1) timers += ',';
      timers += JsonObject().Number("number", timer->number).Number("bits", timer->bits).Close();
    }
    json += JsonObject().Text("name", part.name).Raw("timers", timers + "]").Close();
  }
  return json + "]";
}

}  // namespace kalvo::web
