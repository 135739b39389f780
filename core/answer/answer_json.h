#pragma once
// An answer as one JSON object, for every front end that hands one over as
// JSON: the members kalvo-cli's --json has always written, in their order.
// A front end may add members of its own after them, to the answer and to
// each row of its table.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/answer/capture_answer.h"
#include "core/answer/timer_answer.h"
#include "core/answer/wave_answer.h"
#include "core/hardware/board.h"
#include "core/hardware/proof.h"
#include "core/text/json_object.h"

namespace kalvo {

// The writers of the dialog's figures (kDialogJson, below).
struct DialogJson;

// What the answer's JSON tells of the question besides the answer itself.
struct AnswerJsonQuestion {
  const AvrPart* part = &kDefaultPart;
  // The least proof asked for. Asked, "proof" is always written; unasked,
  // an interrupt's is written only for a timer no simulator runs, and a
  // wave's not at all.
  std::optional<Proof> proof;
  // The target as the user typed it (u"1ms", u"38kHz"), written as
  // "target"; unset, the question had the PERIOD box, written as "period"
  // in whole milliseconds.
  std::optional<std::u16string> target;
  // The dialog's question (TimerQuestion::dialogLimits): the figures in the
  // dialog's units, ms and three decimals (DialogFiguresOf), by
  // &kDialogJson; null for any other. A pointer rather than a flag, so that
  // a front end that never asks it (the web page) links none of it.
  const DialogJson* dialog = nullptr;
  bool code = true;    // "text": the fragment
  bool table = false;  // "table": every (timer, prescaler) tried, the answer's rows
  // A wave's:
  WaveMode mode = WaveMode::kToggle;
  // "takes_over" when set, and a wave's "board_pin".
  const Board* board = nullptr;
  // Another than the system's: "timer_clock", the Hz the timer counts.
  ClockSource timerClock = ClockSource::kSystem;
  JsonCharset charset = JsonCharset::kUtf8;
};

// A front end's own members for one row of "table", after the row's.
using TimerRowMembers = std::function<void(JsonObject& row, const AnswerRow& answerRow)>;
using WaveRowMembers = std::function<void(JsonObject& row, const WaveAnswerRow& answerRow)>;

// The dialog's members: its figures, in the answer and in each row, and
// its table.
struct DialogJson {
  void (*figures)(JsonObject& object, const PlanRow& row, const TimerAnswer& answer);
  std::string (*table)(const AnswerJsonQuestion& question, const TimerAnswer& answer,
                       const TimerRowMembers& rowMembers);
};
extern const DialogJson kDialogJson;

// The answer to an interrupt question that has no message, not yet closed.
// The dialog's question: mcu, proof, clock, period, prescaler, top, ticks,
// error_cycles, error_ppm, achieved_period_ms (exact decimals, ms), then
// "text" and "table" (one object per prescaler, null for the figures of a
// row that is not feasible). Any other: mcu, timer (the number of a classic
// timer, 1, or the name of a newer one, "TCA0"), proof, clock, target or
// period, prescaler, top, ticks, postscale, then error_cycles, error_ppm,
// achieved_period_s and achieved_frequency_hz as JSON numbers, each with its
// exact decimal beside it as a string (error_cycles_text, ...), "text" and
// "table". Example: ATmega8, Timer1, 1 ms at 16 MHz, the dialog's ->
// {"mcu":"atmega8","clock":16000000,"period":1,"prescaler":1,
// "top":15999,"ticks":16000,"error_cycles":0.000,...
[[nodiscard]] JsonObject TimerAnswerJson(const AnswerJsonQuestion& question,
                                         const TimerAnswer& answer,
                                         const TimerRowMembers& rowMembers = {});

// The answer to a wave question that has no message, not yet closed: mcu,
// mode ("toggle", "fast_pwm", "phase_pwm"), timer, proof, pin, signal,
// channel (null for a single output), board_pin, clock, timer_clock,
// target, prescaler, top, top_register (null for a fixed TOP),
// duty_register, duty_value, duty_high_steps, achieved_duty_percent and
// duty_steps (null without a duty), then the achieved frequency and period
// and the error in ppm, as numbers with their texts; asked for a pulse,
// pulse_s and pulse_s_text, and with a range pulse_range {from, to, steps,
// step_us}; then takes_over, "text" and "table".
// Example: ATmega8, toggle, 38 kHz at 16 MHz -> {"mcu":"atmega8",
// "mode":"toggle","timer":1,"pin":"PB1","signal":"OC1A","channel":"A",...
[[nodiscard]] JsonObject WaveAnswerJson(const AnswerJsonQuestion& question,
                                        const WaveAnswer& answer,
                                        const WaveRowMembers& rowMembers = {});

// The answer to a measurement that has no message, not yet closed: mcu,
// mode ("capture"), capture ("period", "freq", "pulse"), timer, proof,
// pin, signal ("ICP1"; null for a TCB), event_channel (a TCB's; null for
// ICPn), board_pin, clock, prescaler, count_bits (16 or 32), then tick_s,
// fast_end_ticks, slow_end_ticks, longest_s and shortest_s as numbers with
// their texts, handler_cycles, takes_over on a board, and "text".
[[nodiscard]] JsonObject CaptureAnswerJson(const AnswerJsonQuestion& question,
                                           const CaptureAnswer& answer, CaptureKind kind);

// A message instead of an answer: {"error":{"text":..,"caption":..}}; the
// text may hold several lines. Example: (u"Bad", u"Oops") ->
// {"error":{"text":"Bad","caption":"Oops"}}
[[nodiscard]] std::string MessageJson(std::u16string_view text, std::u16string_view caption,
                                      JsonCharset charset = JsonCharset::kUtf8);

}  // namespace kalvo
