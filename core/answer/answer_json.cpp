#include "core/answer/answer_json.h"

#include "core/answer/dialog_figures.h"
#include "core/text/mcu_name.h"
#include "core/text/timer_name.h"
#include "core/text/utf8.h"
#include "core/text/wave_fragment.h"
#include "core/text/wave_mode_name.h"

namespace kalvo {
namespace {

// "timer": the number of a classic timer, 1, or a newer one's name,
// "TCA0": a number where the name is one, so that "timer" stays 1 and not
// "1".
void AddTimer(JsonObject& object, const TimerRow& timer) {
  const std::u16string name = TimerName(u"", timer);
  if (NamedByNumber(timer)) {
    object.Raw("timer", EncodeUtf8(name));
  } else {
    object.Text("timer", name);
  }
}

// "proof": "simulated" or "compiled", and after a simulated one
// "simulator": "simavr" or "avr8js".
void AddProofClaim(JsonObject& object, ProofClaim proof) {
  object.Text("proof", ProofName(proof.level));
  if (proof.Simulated()) object.Text("simulator", SimulatorName(proof.simulator));
}

// "KEY": the figure as a JSON number, and "KEY_text": the same digits as a
// string beside it, for readers whose numbers are doubles; both null when
// there is none (a row not feasible, a square wave's duty).
void AddFigure(JsonObject& object, std::string_view key, std::u16string_view value) {
  const std::string textKey = std::string(key) + "_text";
  if (value.empty()) {
    object.Raw(key, "null").Raw(textKey, "null");
    return;
  }
  object.Raw(key, EncodeUtf8(value)).Text(textKey, value);
}

// A row's figure, written only where the row is feasible.
void AddRowFigure(JsonObject& object, std::string_view key, std::u16string_view value,
                  bool feasible) {
  AddFigure(object, key, feasible ? value : std::u16string_view());
}

void AddTextOrNull(JsonObject& object, std::string_view key, std::u16string_view value) {
  if (value.empty()) {
    object.Raw(key, "null");
  } else {
    object.Text(key, value);
  }
}

// The produced period and its error in the dialog's units, ms and three
// decimals of a cycle and a ppm; exact decimals, null when not feasible.
void AddDialogFigures(JsonObject& object, const PlanRow& row, const TimerAnswer& answer) {
  if (!row.feasible) {
    object.Raw("error_cycles", "null").Raw("error_ppm", "null").Raw("achieved_period_ms", "null");
    return;
  }
  const DialogFigures figures = DialogFiguresOf(row, answer);
  object.Raw("error_cycles", figures.errorCycles)
      .Raw("error_ppm", figures.errorPpm)
      .Raw("achieved_period_ms", figures.periodMs);
}

// The dialog's table: one row per prescaler of Timer1.
std::string DialogTableJson(const AnswerJsonQuestion& question, const TimerAnswer& answer,
                            const TimerRowMembers& rowMembers) {
  JsonArray table;
  for (const AnswerRow& answerRow : answer.rows) {
    const PlanRow& row = answerRow.plan;
    JsonObject entry(question.charset);
    entry.Whole("prescaler", row.prescaler)
        .Whole("ticks", row.ticks)
        .Flag("feasible", row.feasible)
        .Flag("chosen", row.chosen);
    if (row.feasible) {
      entry.Whole("top", row.Top());
    } else {
      entry.Raw("top", "null");
    }
    AddDialogFigures(entry, row, answer);
    if (rowMembers) rowMembers(entry, answerRow);
    table.Add(entry.Close());
  }
  return table.Close();
}

std::string TimerTableJson(const AnswerJsonQuestion& question, const TimerAnswer& answer,
                           const TimerRowMembers& rowMembers) {
  JsonArray table;
  for (const AnswerRow& answerRow : answer.rows) {
    const PlanRow& row = answerRow.plan;
    const RowWords& words = answerRow.words;
    JsonObject entry(question.charset);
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
    AddRowFigure(entry, "error_cycles", words.errorCycles, row.feasible);
    AddRowFigure(entry, "error_ppm", words.errorPpm, row.feasible);
    AddRowFigure(entry, "achieved_period_s", words.period, row.feasible);
    if (rowMembers) rowMembers(entry, answerRow);
    table.Add(entry.Close());
  }
  return table.Close();
}

std::u16string ChannelText(const OutputPin& pin) {
  return pin.channel == 0 ? std::u16string() : std::u16string(1, pin.channel);
}

std::string WaveTableJson(const AnswerJsonQuestion& question, const WaveAnswer& answer,
                          const WaveRowMembers& rowMembers) {
  JsonArray table;
  for (const WaveAnswerRow& answerRow : answer.rows) {
    const WaveRow& row = answerRow.plan;
    JsonObject entry(question.charset);
    AddTimer(entry, *row.timer);
    entry.Text("pin", PortPinName(*row.pin));
    AddTextOrNull(entry, "channel", ChannelText(*row.pin));
    entry.Whole("prescaler", row.prescaler)
        .Flag("feasible", row.feasible)
        .Flag("chosen", row.chosen);
    if (row.feasible) {
      entry.Whole("top", row.top);
      if (HasDuty(row)) {
        entry.Whole("duty_steps", row.Steps());
      } else {
        entry.Raw("duty_steps", "null");
      }
    } else {
      entry.Raw("top", "null").Raw("duty_steps", "null");
    }
    AddFigure(entry, "achieved_frequency_hz", answerRow.words.frequency);
    AddFigure(entry, "error_ppm", answerRow.words.errorPpm);
    if (rowMembers) rowMembers(entry, answerRow);
    table.Add(entry.Close());
  }
  return table.Close();
}

// "takes_over", on a board: each use its core makes of the chosen timer,
// [{"use": "pwm", "pins": "D9, D10"}, {"use": "servo", "pins": null}];
// "millis_clock" where the timer clocks the millis() timer.
void AddTakesOver(JsonObject& object, const Board& board, const TimerRow& timer,
                  JsonCharset charset) {
  JsonArray uses;
  const auto add = [&uses, charset](std::u16string_view use, std::u16string_view pins) {
    JsonObject entry(charset);
    entry.Text("use", use);
    if (pins.empty()) {
      entry.Raw("pins", "null");
    } else {
      entry.Text("pins", pins);
    }
    uses.Add(entry.Close());
  };
  if (board.coreTimerClock != nullptr && *board.coreTimerClock == timer.id) {
    add(u"millis_clock", {});
  }
  for (const CoreTimerUse& use : board.coreUses) {
    if (use.timer != timer.id) continue;
    switch (use.use) {
      case CoreUse::kMillis: add(u"millis", {}); break;
      case CoreUse::kPwm: add(u"pwm", use.pins); break;
      case CoreUse::kClock: add(u"pwm_clock", use.pins); break;
      case CoreUse::kTone: add(u"tone", {}); break;
      case CoreUse::kServo: add(u"servo", {}); break;
    }
  }
  object.Raw("takes_over", uses.Close());
}

// A PWM asked for by its pulse: "pulse_s" and "pulse_s_text", the pulse
// the setting makes; with a range, "pulse_range": {"from": "1ms", "to":
// "2ms", "steps": 2000, "step_us": 0.5}, its ends as read.
void AddPulse(JsonObject& object, const PulseFigures& pulse, JsonCharset charset) {
  AddFigure(object, "pulse_s", pulse.seconds);
  if (!pulse.range) return;
  const auto written = [](const ParsedTarget& end) {
    std::u16string text = end.number;
    for (const TargetUnitRow& row : kTargetUnits) {
      if (row.unit == end.unit) text += row.name;
    }
    return text;
  };
  JsonObject range(charset);
  range.Text("from", written(pulse.range->from))
      .Text("to", written(pulse.range->to))
      .Whole("steps", pulse.rangeSteps)
      .Raw("step_us", EncodeUtf8(pulse.stepMicroseconds));
  object.Raw("pulse_range", range.Close());
}

}  // namespace

const DialogJson kDialogJson{.figures = AddDialogFigures, .table = DialogTableJson};

JsonObject TimerAnswerJson(const AnswerJsonQuestion& question, const TimerAnswer& answer,
                           const TimerRowMembers& rowMembers) {
  const PlanRow& chosen = answer.chosen;
  JsonObject result(question.charset);
  result.Text("mcu", McuName(*question.part));
  // The dialog's question is always Timer1's: its answer names no timer.
  if (!question.dialog) AddTimer(result, *chosen.timer);
  const ProofClaim proof = question.part->InterruptProof(
      chosen.timer->id,
      answer.timerClock != nullptr ? answer.timerClock->source : ClockSource::kSystem);
  if (question.proof || !proof.Simulated()) AddProofClaim(result, proof);
  result.Number("clock", answer.clock);
  // The clock the timer counts, where it is not CLOCK: its Hz, as a
  // wave's PLL gives it, and its name on the part.
  if (answer.timerClock != nullptr) {
    result.Whole("timer_clock", answer.timerClockHz).Text("timer_clock_name", answer.timerClock->name);
  }
  if (question.target) {
    result.Text("target", *question.target);
  } else {
    result.Number("period", answer.periodMs);
  }
  result.Whole("prescaler", chosen.prescaler)
      .Whole("top", chosen.Top())
      .Whole("ticks", chosen.ticks);
  if (question.dialog) {
    question.dialog->figures(result, chosen, answer);
  } else {
    result.Whole("postscale", chosen.postscale);
    AddFigure(result, "error_cycles", answer.errorCycles);
    AddFigure(result, "error_ppm", answer.errorPpm);
    AddFigure(result, "achieved_period_s", answer.achievedPeriod);
    AddFigure(result, "achieved_frequency_hz", answer.achievedFrequency);
  }
  if (question.board != nullptr) AddTakesOver(result, *question.board, *chosen.timer, question.charset);
  if (question.code) result.Text("text", answer.code);
  if (question.table) {
    result.Raw("table", question.dialog ? question.dialog->table(question, answer, rowMembers)
                                        : TimerTableJson(question, answer, rowMembers));
  }
  return result;
}

// "channels": each of several outputs set at once, in the order asked:
// [{"channel": "A", "pin": "PB1", "signal": "OC1A", "duty_register":
// "OCR1A", "compare": 159, "duty_high_steps": 160, "duty": 25.000000,
// "duty_text": "25.000000"}, ...], "board_pin" after "signal" on a board.
std::string OutputsJson(const AnswerJsonQuestion& question, const WaveAnswer& answer) {
  JsonArray outputs;
  for (const OutputFigures& output : answer.outputs) {
    WaveRow row = answer.chosen;
    row.pin = output.pin;
    JsonObject entry(question.charset);
    AddTextOrNull(entry, "channel", ChannelText(*output.pin));
    entry.Text("pin", PortPinName(*output.pin)).Text("signal", PinSignalName(*output.pin));
    if (question.board != nullptr) {
      const BoardPin* boardPin = question.board->Pin(output.pin->timer, output.pin->channel);
      AddTextOrNull(entry, "board_pin", boardPin ? boardPin->name : u"");
    }
    entry.Text("duty_register", DutyRegister(row))
        .Whole("compare", DutyValue(row, output.dutyHigh))
        .Whole("duty_high_steps", output.dutyHigh);
    AddFigure(entry, "duty", output.dutyPercent);
    outputs.Add(entry.Close());
  }
  return outputs.Close();
}

JsonObject WaveAnswerJson(const AnswerJsonQuestion& question, const WaveAnswer& answer,
                          const WaveRowMembers& rowMembers) {
  const WaveRow& chosen = answer.chosen;
  JsonObject result(question.charset);
  result.Text("mcu", McuName(*question.part)).Text("mode", NamesOf(question.mode).jsonName);
  AddTimer(result, *chosen.timer);
  if (question.proof) {
    AddProofClaim(result, WaveProofOf(*question.part, chosen, question.timerClock, question.mode));
  }
  result.Text("pin", PortPinName(*chosen.pin)).Text("signal", PinSignalName(*chosen.pin));
  AddTextOrNull(result, "channel", ChannelText(*chosen.pin));
  if (question.board != nullptr && !question.board->pins.empty()) {
    const BoardPin* boardPin = question.board->Pin(chosen.pin->timer, chosen.pin->channel);
    AddTextOrNull(result, "board_pin", boardPin ? boardPin->name : u"");
  }
  result.Number("clock", answer.clock);
  if (question.timerClock != ClockSource::kSystem) {
    result.Number("timer_clock", answer.timerClock);
  }
  result.Text("target", question.target.value_or(u""))
      .Whole("prescaler", chosen.prescaler)
      .Whole("top", chosen.top);
  AddTextOrNull(result, "top_register", TopRegister(chosen));
  if (HasDuty(chosen)) {
    result.Text("duty_register", DutyRegister(chosen))
        .Whole("duty_value", DutyValue(chosen, answer.dutyHigh))
        .Whole("duty_high_steps", answer.dutyHigh);
    AddFigure(result, "achieved_duty_percent", answer.dutyPercent);
    result.Whole("duty_steps", chosen.Steps());
    if (!answer.outputs.empty()) result.Raw("channels", OutputsJson(question, answer));
  } else {
    result.Raw("duty_register", "null").Raw("duty_value", "null").Raw("duty_high_steps", "null");
    AddFigure(result, "achieved_duty_percent", {});
    result.Raw("duty_steps", "null");
  }
  AddFigure(result, "achieved_frequency_hz", answer.achievedFrequency);
  AddFigure(result, "achieved_period_s", answer.achievedPeriod);
  AddFigure(result, "error_ppm", answer.errorPpm);
  if (answer.pulse) AddPulse(result, *answer.pulse, question.charset);
  if (question.board != nullptr) AddTakesOver(result, *question.board, *chosen.timer, question.charset);
  if (question.code) result.Text("text", answer.code);
  if (question.table) result.Raw("table", WaveTableJson(question, answer, rowMembers));
  return result;
}

JsonObject CaptureAnswerJson(const AnswerJsonQuestion& question, const CaptureAnswer& answer,
                             CaptureKind kind) {
  JsonObject result(question.charset);
  const CaptureSetting& setting = answer.setting;
  const std::u16string pin = PortPinName(answer.input.pin);
  result.Text("mcu", McuName(*question.part)).Text("mode", u"capture");
  result.Text("capture", kind == CaptureKind::kFrequency ? u"freq"
                         : kind == CaptureKind::kPulse   ? u"pulse"
                                                         : u"period");
  AddTimer(result, *setting.timer);
  AddProofClaim(result, answer.proof);
  result.Text("pin", pin);
  if (answer.input.design == CaptureDesign::kInputCapture) {
    std::u16string signal = u"ICP";
    AppendDecimal(signal, answer.input.timer.instance);
    result.Text("signal", signal).Raw("event_channel", "null");
  } else {
    result.Raw("signal", "null").Number("event_channel", answer.eventChannel->channel);
  }
  const std::u16string_view boardPin =
      question.board != nullptr ? question.board->CapturePinName(answer.input.pin) : std::u16string_view{};
  AddTextOrNull(result, "board_pin", boardPin);
  result.Number("clock", answer.clock)
      .Whole("prescaler", setting.Divisor())
      .Number("count_bits", setting.extended ? 32 : 16);
  const auto figure = [&result](std::string_view key, const Fraction& value, int decimals) {
    AddFigure(result, key, RatioText(value.num, value.den, decimals));
  };
  figure("tick_s", answer.tickSeconds, 12);
  figure("fast_end_ticks", answer.fastTicks, 3);
  figure("slow_end_ticks", answer.slowTicks, 3);
  figure("longest_s", answer.longestSeconds, 9);
  figure("shortest_s", answer.shortestSeconds, 9);
  result.Whole("handler_cycles", setting.HandlerCycles());
  if (question.board != nullptr) AddTakesOver(result, *question.board, *setting.timer, question.charset);
  if (question.code) result.Text("text", answer.code);
  return result;
}

std::string MessageJson(std::u16string_view text, std::u16string_view caption,
                        JsonCharset charset) {
  const std::string error = JsonObject(charset).Text("text", text).Text("caption", caption).Close();
  return JsonObject(charset).Raw("error", error).Close();
}

}  // namespace kalvo
