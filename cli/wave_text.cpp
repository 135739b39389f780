#include "cli/wave_text.h"

#include "cli/json_text.h"
#include "cli/mcu_name.h"
#include "cli/table_text.h"
#include "core/text/json_object.h"
#include "core/text/timer_name.h"
#include "core/text/wave_mode_name.h"
#include "core/text/utf8.h"

namespace kalvo::cli {
namespace {

using kalvo::JsonArray;
using kalvo::JsonObject;

std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// A figure, null when not written (a row not feasible, a square wave's duty).
void AddFigure(JsonObject& object, std::string_view key, const std::u16string& value) {
  kalvo::cli::AddFigure(object, key, value, !value.empty());
}

void AddTextOrNull(JsonObject& object, std::string_view key, std::u16string_view value) {
  if (value.empty()) {
    object.Raw(key, "null");
  } else {
    object.Text(key, value);
  }
}

std::u16string ChannelText(const kalvo::OutputPin& pin) {
  return pin.channel == 0 ? std::u16string() : std::u16string(1, pin.channel);
}


// A classic timer by its number, a TCA or TCB by its name: "TCA0".
std::string TimerCell(const kalvo::TimerRow& timer) {
  return EncodeUtf8(kalvo::TimerName(u"", timer));
}

}  // namespace

std::string JsonWaveAnswer(const Options& options, const kalvo::WaveAnswer& answer) {
  const kalvo::WaveRow& chosen = answer.chosen;
  const kalvo::WaveMode mode = *options.wave;
  JsonObject result;
  result.Text("mcu", Ascii(McuName(*options.part)))
      .Text("mode", kalvo::NamesOf(mode).jsonName);
  AddTimer(result, *chosen.timer);
  if (options.proof) {
    AddProofClaim(result,
                  options.part->WaveProof(chosen.timer->id, options.timerClock, mode,
                                          chosen.pin->channel));
  }
  result.Text("pin", kalvo::PortPinName(*chosen.pin))
      .Text("signal", kalvo::PinSignalName(*chosen.pin));
  AddTextOrNull(result, "channel", ChannelText(*chosen.pin));
  if (options.board != nullptr) {
    const kalvo::BoardPin* boardPin = options.board->Pin(chosen.pin->timer, chosen.pin->channel);
    AddTextOrNull(result, "board_pin", boardPin ? std::u16string(boardPin->name) : u"");
  }
  result.Number("clock", answer.clock);
  if (options.timerClock != kalvo::ClockSource::kSystem) {
    result.Number("timer_clock", answer.timerClock);
  }
  result.Text("target", options.targetText)
      .Whole("prescaler", chosen.prescaler)
      .Whole("top", chosen.top);
  AddTextOrNull(result, "top_register", kalvo::TopRegister(chosen));
  if (kalvo::HasDuty(chosen)) {
    result.Text("duty_register", kalvo::DutyRegister(chosen))
        .Whole("duty_value", kalvo::DutyValue(chosen, answer.dutyHigh))
        .Whole("duty_high_steps", answer.dutyHigh);
    AddFigure(result, "achieved_duty_percent", answer.dutyPercent);
    result.Whole("duty_steps", chosen.Steps());
  } else {
    result.Raw("duty_register", "null").Raw("duty_value", "null").Raw("duty_high_steps", "null");
    AddFigure(result, "achieved_duty_percent", {});
    result.Raw("duty_steps", "null");
  }
  AddFigure(result, "achieved_frequency_hz", answer.achievedFrequency);
  AddFigure(result, "achieved_period_s", answer.achievedPeriod);
  AddFigure(result, "error_ppm", answer.errorPpm);
  if (options.code) result.Text("text", answer.code);
  if (options.table) {
    JsonArray table;
    for (const kalvo::WaveAnswerRow& answerRow : answer.rows) {
      const kalvo::WaveRow& row = answerRow.plan;
      JsonObject entry;
      AddTimer(entry, *row.timer);
      entry.Text("pin", kalvo::PortPinName(*row.pin));
      AddTextOrNull(entry, "channel", ChannelText(*row.pin));
      entry.Whole("prescaler", row.prescaler).Flag("feasible", row.feasible).Flag("chosen", row.chosen);
      if (row.feasible) {
        entry.Whole("top", row.top);
        if (kalvo::HasDuty(row)) {
          entry.Whole("duty_steps", row.Steps());
        } else {
          entry.Raw("duty_steps", "null");
        }
      } else {
        entry.Raw("top", "null").Raw("duty_steps", "null");
      }
      AddFigure(entry, "achieved_frequency_hz", answerRow.words.frequency);
      AddFigure(entry, "error_ppm", answerRow.words.errorPpm);
      table.Add(entry.Close());
    }
    result.Raw("table", table.Close());
  }
  return result.Close() + "\n";
}

std::string WaveTableText(const kalvo::WaveAnswer& answer) {
  std::vector<std::vector<std::string>> cells = {{"timer", "pin", "prescaler", "TOP", "frequency/Hz",
                                                  "error/ppm", "duty steps", "feasible",
                                                  "chosen"}};
  for (const kalvo::WaveAnswerRow& answerRow : answer.rows) {
    const kalvo::WaveRow& row = answerRow.plan;
    const auto value = [&row](std::string text) { return row.feasible ? text : "-"; };
    cells.push_back({TimerCell(*row.timer),
                     EncodeUtf8(kalvo::PinSignalName(*row.pin)), std::to_string(row.prescaler),
                     value(std::to_string(row.top)), value(EncodeUtf8(answerRow.words.frequency)),
                     value(EncodeUtf8(answerRow.words.errorPpm)),
                     value(kalvo::HasDuty(row) ? std::to_string(row.Steps()) : "-"),
                     row.feasible ? "yes" : "no", row.chosen ? "yes" : "no"});
  }
  return AlignedColumns(cells);
}

}  // namespace kalvo::cli
