#include "web/page_answer.h"

#include <cstdint>
#include <string_view>

#include "core/avr_part.h"
#include "core/json_object.h"
#include "core/number_text.h"
#include "core/target.h"
#include "core/timer_answer.h"

namespace kalvo::web {
namespace {

// The page's own words in its answers: what the core leaves to the front
// end. The postscale hint names the page's checkbox, whose label shows the
// option it stands for.
struct PageTexts {
  std::u16string_view badPeriod;
  std::u16string_view badFrequency;
  std::u16string_view postscaleHint;
  // After "interrupts too fast": the page's square-wave mode is labelled
  // with the option it stands for, so the words are kalvo-cli's.
  std::u16string_view pinHint;
};

constexpr PageTexts kChinesePageTexts{
    .badPeriod =
        u"周期应为十进制数加单位 s、ms(默认)或 us,如 2.5ms、250us、10s,以秒计最多九位小数",
    .badFrequency = u"频率应为十进制数加单位 Hz(默认)、kHz 或 MHz,如 38kHz、44100、0.5Hz",
    .postscaleHint = u"加 --postscale 在中断中软件计数,可达更长的周期",
    .pinHint = u"要在引脚上输出此频率,用 --output toggle:硬件翻转OCnA引脚,无需CPU",
};

constexpr PageTexts kEnglishPageTexts{
    .badPeriod = u"A period is a decimal number with s, ms (the default) or us, such as 2.5ms, "
                 u"250us or 10s, with at most nine digits after the point in seconds",
    .badFrequency = u"A frequency is a decimal number with Hz (the default), kHz or MHz, such as "
                    u"38kHz, 44100 or 0.5Hz",
    .postscaleHint = u"--postscale counts interrupts in software and reaches longer periods",
    .pinHint = u"For this frequency on a pin, --output toggle lets the hardware toggle OCnA "
               u"without the CPU",
};

JsonObject Json() { return JsonObject(JsonCharset::kAscii); }

std::string Invalid(std::u16string_view what) { return Json().Text("invalid", what).Close(); }

std::string MessageJson(std::u16string_view caption, std::u16string_view text) {
  return Json().Raw("message", Json().Text("caption", caption).Text("text", text).Close()).Close();
}

std::u16string Decimal(std::int64_t value) {
  std::u16string text;
  AppendDecimal(text, value);
  return text;
}

// Tick counts of rows that are not feasible can pass 2^63.
std::u16string Whole(std::uint64_t value) {
  std::u16string text;
  AppendWhole(text, value);
  return text;
}

std::string RowsJson(const TimerAnswer& answer) {
  JsonArray rows;
  for (const AnswerRow& answerRow : answer.rows) {
    const PlanRow& row = answerRow.plan;
    const RowWords& words = answerRow.words;
    rows.Add(Json()
                 .Text("timer", Decimal(row.timer->number))
                 .Text("prescaler", Decimal(row.prescaler))
                 .Text("ticks", Whole(row.ticks))
                 .Text("postscale", row.feasible ? Decimal(row.postscale) : u"")
                 .Text("top", words.top)
                 .Text("period", words.period)
                 .Text("errorCycles", words.errorCycles)
                 .Text("errorPpm", words.errorPpm)
                 .Flag("feasible", row.feasible)
                 .Flag("chosen", row.chosen)
                 .Close());
  }
  return rows.Close();
}

// Numbers for the timing picture's geometry only; every figure it writes
// comes as text. The wanted cycles may be a fraction: decimals in a string.
std::string PictureJson(const TimerAnswer& answer) {
  const PlanRow& chosen = answer.chosen;
  const Target& target = answer.target;
  return Json()
      .Flag("exact", chosen.errorScaled == 0)
      .Number("bits", chosen.timer->bits)
      .Number("top", chosen.Top())
      .Number("postscale", chosen.postscale)
      .Text("cycles", Whole(chosen.Cycles()))
      .Text("wantedCycles", RatioText(target.cycles, target.denominator, 6))
      .Close();
}

std::string AnswerJson(const TimerAnswer& answer, const PageTexts& pageTexts,
                       std::u16string_view wanted) {
  if (answer.message) {
    std::u16string text(answer.message->Text());
    if (answer.message->postscaleWouldReach) {
      text += u'\n';
      text += pageTexts.postscaleHint;
    }
    if (answer.message->tooFast) {
      text += u'\n';
      text += pageTexts.pinHint;
    }
    return MessageJson(answer.message->caption, text);
  }
  const PlanRow& chosen = answer.chosen;
  const std::u16string top = [&chosen] {
    std::u16string hex;
    AppendHex(hex, chosen.Top());
    return hex;
  }();
  return Json()
      .Text("code", answer.code)
      .Raw("chosen", Json()
                         .Text("timer", Decimal(chosen.timer->number))
                         .Text("prescaler", Decimal(chosen.prescaler))
                         .Text("top", top)
                         .Text("postscale", Decimal(chosen.postscale))
                         .Text("ticks", Whole(chosen.ticks))
                         .Close())
      .Text("errorCycles", answer.errorCycles)
      .Text("errorPpm", answer.errorPpm)
      .Text("achievedPeriod", answer.achievedPeriod)
      .Text("achievedFrequency", answer.achievedFrequency)
      .Text("wanted", wanted)
      .Raw("rows", RowsJson(answer))
      .Raw("picture", PictureJson(answer))
      .Close();
}

}  // namespace

std::string PageAnswerJson(const PageInputs& inputs) {
  const AvrPart* part = FindAvrPart(inputs.part);
  if (part == nullptr) return Invalid(u"part");
  const TargetUnitRow* unit = FindTargetUnit(inputs.unit);
  if (unit == nullptr) return Invalid(u"unit");

  const Texts& texts = TextsFor(inputs.language);
  const PageTexts& pageTexts =
      inputs.language == Language::kEnglish ? kEnglishPageTexts : kChinesePageTexts;
  TimerQuestion question;
  question.part = part;
  question.texts = &texts;
  if (inputs.timer == u"any") {
    question.timer = TimerChoice::Any();
  } else if (inputs.timer.size() == 1 && part->Timer(inputs.timer[0] - u'0') != nullptr) {
    question.timer = TimerChoice::Number(static_cast<std::uint8_t>(inputs.timer[0] - u'0'));
  } else {
    return Invalid(u"timer");
  }
  question.clockText = inputs.clock;
  question.postscale = inputs.postscale;
  question.keepRows = true;

  const ParsedTarget parsed = ParseTargetNumber(inputs.number, *unit);
  if (parsed.status == TargetStatus::kMalformed || parsed.status == TargetStatus::kTooLarge) {
    return MessageJson(texts.badInputCaption, unit->kind == TargetKind::kPeriod
                                                  ? pageTexts.badPeriod
                                                  : pageTexts.badFrequency);
  }
  std::u16string wanted = parsed.number;
  wanted += UnitWord(texts, parsed.unit);
  question.target = parsed;
  return AnswerJson(AnswerTimer(question), pageTexts, wanted);
}

std::string PartListJson() {
  JsonArray parts;
  for (const AvrPart& part : kAvrParts) {
    JsonArray timers;
    for (const CtcTimer* timer : part.timers) {
      timers.Add(Json().Number("number", timer->number).Number("bits", timer->bits).Close());
    }
    parts.Add(Json().Text("name", part.name).Raw("timers", timers.Close()).Close());
  }
  return parts.Close();
}

std::string UnitListJson() {
  JsonArray units;
  for (const TargetUnitRow& unit : kTargetUnits) {
    JsonArray spellings;
    std::string spelling;
    AppendJsonString(spelling, unit.name, JsonCharset::kAscii);
    spellings.Add(spelling);
    for (const std::u16string_view other : unit.otherSpellings) {
      if (other.empty()) continue;
      spelling.clear();
      AppendJsonString(spelling, other, JsonCharset::kAscii);
      spellings.Add(spelling);
    }
    units.Add(Json()
                  .Text("name", unit.name)
                  .Text("kind", unit.kind == TargetKind::kPeriod ? u"period" : u"frequency")
                  .Text("symbol", unit.symbol)
                  .Raw("spellings", spellings.Close())
                  .Flag("byDefault", unit.byDefault)
                  .Close());
  }
  return units.Close();
}

}  // namespace kalvo::web
