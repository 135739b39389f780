#include "cli/json_text.h"

#include "cli/dialog_figures.h"
#include "cli/mcu_name.h"
#include "core/text/json_object.h"
#include "core/text/number_text.h"
#include "core/text/timer_name.h"
#include "core/text/utf8.h"

namespace kalvo::cli {
namespace {

using kalvo::JsonArray;
using kalvo::JsonObject;

// The -mmcu name, ASCII, as a JSON text takes it.
std::u16string McuNameText(const kalvo::AvrPart& part) {
  const std::string name = McuName(part);
  return std::u16string(name.begin(), name.end());
}

// The produced period and its error in the dialog's units, ms and three
// decimals of a cycle and a ppm; exact decimals, null when not feasible.
void AddPrescalerFigures(JsonObject& object, const kalvo::PlanRow& row,
                         const kalvo::TimerAnswer& answer) {
  if (!row.feasible) {
    object.Raw("error_cycles", "null").Raw("error_ppm", "null").Raw("achieved_period_ms", "null");
    return;
  }
  const DialogFigures figures = DialogFiguresOf(row, answer);
  object.Raw("error_cycles", figures.errorCycles)
      .Raw("error_ppm", figures.errorPpm)
      .Raw("achieved_period_ms", figures.periodMs);
}

}  // namespace

void AddTimer(JsonObject& object, const kalvo::TimerRow& timer) {
  const std::u16string name = kalvo::TimerName(u"", timer);
  // A number where the name is one, so that "timer" stays 1 and not "1".
  if (kalvo::NamedByNumber(timer)) {
    object.Raw("timer", EncodeUtf8(name));
  } else {
    object.Text("timer", name);
  }
}

void AddProofClaim(JsonObject& object, kalvo::ProofClaim proof) {
  object.Text("proof", kalvo::ProofName(proof.level));
  if (proof.Simulated()) object.Text("simulator", kalvo::SimulatorName(proof.simulator));
}

void AddProof(JsonObject& object, const Options& options, const kalvo::TimerRow& timer,
              kalvo::ClockSource clock) {
  const kalvo::ProofClaim proof = options.part->InterruptProof(timer.id, clock);
  if (!options.proof && proof.Simulated()) return;
  AddProofClaim(object, proof);
}

void AddFigure(JsonObject& object, std::string_view key, const std::u16string& value, bool valid) {
  const std::string textKey = std::string(key) + "_text";
  if (!valid) {
    object.Raw(key, "null").Raw(textKey, "null");
    return;
  }
  object.Raw(key, EncodeUtf8(value)).Text(textKey, value);
}

std::string JsonMessage(std::u16string_view text, std::u16string_view caption) {
  const std::string error = JsonObject().Text("text", text).Text("caption", caption).Close();
  return JsonObject().Raw("error", error).Close() + "\n";
}

std::string JsonPrescalerAnswer(const Options& options, const kalvo::TimerAnswer& answer) {
  const kalvo::PlanRow& chosen = answer.chosen;
  JsonObject result;
  result.Text("mcu", McuNameText(*options.part));
  AddProof(result, options, *chosen.timer);
  result.Number("clock", answer.clock)
      .Number("period", answer.periodMs)
      .Whole("prescaler", chosen.prescaler)
      .Whole("top", chosen.Top())
      .Whole("ticks", chosen.ticks);
  AddPrescalerFigures(result, chosen, answer);
  if (options.code) result.Text("text", answer.code);
  if (options.table) {
    JsonArray table;
    for (const kalvo::AnswerRow& answerRow : answer.rows) {
      const kalvo::PlanRow& row = answerRow.plan;
      JsonObject entry;
      entry.Whole("prescaler", row.prescaler)
          .Whole("ticks", row.ticks)
          .Flag("feasible", row.feasible)
          .Flag("chosen", row.chosen);
      if (row.feasible) {
        entry.Whole("top", row.Top());
      } else {
        entry.Raw("top", "null");
      }
      AddPrescalerFigures(entry, row, answer);
      table.Add(entry.Close());
    }
    result.Raw("table", table.Close());
  }
  return result.Close() + "\n";
}

std::string JsonAnswer(const Options& options, const kalvo::TimerAnswer& answer) {
  const kalvo::PlanRow& chosen = answer.chosen;
  JsonObject result;
  result.Text("mcu", McuNameText(*options.part));
  AddTimer(result, *chosen.timer);
  AddProof(result, options, *chosen.timer,
           answer.timerClock != nullptr ? answer.timerClock->source : kalvo::ClockSource::kSystem);
  result.Number("clock", answer.clock);
  // The clock the timer counts, where it is not CLOCK: its Hz, as a
  // wave's PLL gives it, and its name on the part.
  if (answer.timerClock != nullptr) {
    result.Whole("timer_clock", answer.timerClockHz)
        .Text("timer_clock_name", answer.timerClock->name);
  }
  if (options.target) {
    result.Text("target", options.targetText);
  } else {
    result.Number("period", answer.periodMs);
  }
  result.Whole("prescaler", chosen.prescaler)
      .Whole("top", chosen.Top())
      .Whole("ticks", chosen.ticks)
      .Whole("postscale", chosen.postscale);
  AddFigure(result, "error_cycles", answer.errorCycles, true);
  AddFigure(result, "error_ppm", answer.errorPpm, true);
  AddFigure(result, "achieved_period_s", answer.achievedPeriod, true);
  AddFigure(result, "achieved_frequency_hz", answer.achievedFrequency, true);
  if (options.code) result.Text("text", answer.code);
  if (options.table) {
    JsonArray table;
    for (const kalvo::AnswerRow& answerRow : answer.rows) {
      const kalvo::PlanRow& row = answerRow.plan;
      const kalvo::RowWords& words = answerRow.words;
      JsonObject entry;
      AddTimer(entry, *row.timer);
      entry.Whole("prescaler", row.prescaler)
          .Whole("ticks", row.ticks)
          .Flag("feasible", row.feasible)
          .Flag("chosen", row.chosen);
      if (row.feasible) {
        entry.Whole("top", row.Top()).Whole("postscale", row.postscale);
      } else {
        entry.Raw("top", "null").Raw("postscale", "null");
      }
      AddFigure(entry, "error_cycles", words.errorCycles, row.feasible);
      AddFigure(entry, "error_ppm", words.errorPpm, row.feasible);
      AddFigure(entry, "achieved_period_s", words.period, row.feasible);
      table.Add(entry.Close());
    }
    result.Raw("table", table.Close());
  }
  return result.Close() + "\n";
}

}  // namespace kalvo::cli
