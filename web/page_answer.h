#pragma once
// One answer for the page: its form's inputs in, everything the page shows
// out, as one JSON text.

#include <string>
#include <string_view>

#include "core/text/texts.h"

namespace kalvo::web {

// The form as the page holds it. An interrupt's answer reads `part` to
// `postscale` and the language; a wave's every field but `postscale`.
struct PageInputs {
  std::u16string part;   // a name from kAvrParts, e.g. u"ATmega328P"
  std::u16string timer;  // a timer of that part as TimerKey names it (u"1", u"tca0"), or u"any"
  std::u16string clock;  // the clock box, read as the dialog's box reads it
  // The target: the number as typed, and the unit chosen beside it, one of
  // u"s", u"ms", u"us" (a period) or u"Hz", u"kHz", u"MHz" (a frequency).
  std::u16string number;
  std::u16string unit;
  bool postscale = false;
  // A wave on a pin:
  std::u16string board;    // a name from kBoards, or empty; its part is `part`
  std::u16string mode;     // u"toggle", u"fast" or u"phase", as kalvo-cli's options
  std::u16string duty;     // PWM: percent, as --duty reads it; unread for a square wave
  std::u16string channel;  // one of ChannelListJson's values, or empty for the mode's default
  // A pin of PinListJson's instead of the channel (u"D9", u"PB1"), or empty.
  std::u16string pin;
  // PWM asked by its high time: a period as --pulse reads it (u"1.5ms"),
  // in place of the duty when given, and the pulses it sweeps, u"1ms:2ms".
  std::u16string pulse;
  std::u16string pulseRange;
  bool pll = false;        // the timer counts its PLL (WaveQuestion::timerClock), as --pll
  // An interrupt's: the clock its timer counts, as --timer-clock takes it
  // (u"TOSC32K", u"EXTCLK:32768"), or empty for the timer's first clock.
  std::u16string timerClock;
  // A measurement's: what it measures, u"period", u"freq" or u"pulse", as
  // --capture; the range as --range reads it, u"50Hz:20kHz"; u"falling"
  // for the falling edge (or empty); and the noise canceller. Its pin is
  // `pin`, one of CapturePinListJson's, or empty for any of the part's
  // input capture pins.
  std::u16string capture;
  std::u16string range;
  std::u16string edge;
  bool noiseCanceler = false;
  Language language = Language::kChinese;
};

// Asks the core once and writes the answer for the page, in ASCII (every
// other character as its \uXXXX):
//   {"error":{"text":..,"caption":..}} when there is nothing to compute, as
//     kalvo-cli --json writes it: a field the core's reader refuses, named
//     by the form's labels, or the answer's message with the page's own
//     hints (the one that a postscale would reach);
//   otherwise kalvo-cli's --json --table answer (TimerAnswerJson) to the
//     same question with the target as a link writes it (u"1ms"): mcu,
//     timer, clock, target, prescaler, top, ticks, postscale, the figures
//     (error_cycles_text, achieved_period_s_text, ...), "text": the fragment
//     with LF line ends, "table": every (timer, prescaler) tried; each row
//     with the page's own "key" (the timer select's, TimerKey's),
//     "ticks_text" (the tick count, which may pass a double's 2^53, as a
//     decimal text) and "top_hex" (empty when not feasible); then the
//     page's own members: "timer_name" (TimerName's, in the page's
//     language), "top_hex" (u"F9"; empty, as in the rows, for a timer
//     whose period is a divisor alone, the PIT's and the watchdog's, whose
//     picture's "bits" are 0), "wanted": the target as the fragment
//     writes it (u"1毫秒"), and "picture": what the timing picture draws
//     from beside top and postscale ({"exact", "bits", "cycles" and
//     "wanted_cycles": the achieved and wanted cycles per run as decimal
//     texts, the wanted one to 6 places});
//   {"invalid":"part"|"timer"|"unit"} for a part, timer or unit the form
//     never offers (the page keeps its selects to what the core knows).
// Example: ATmega328P, u"2", u"16000000", u"1", u"ms" -> prescaler 64,
// top 249, top_hex u"F9", error_cycles_text u"0.000000".
[[nodiscard]] std::string PageAnswerJson(const PageInputs& inputs);

// Asks AnswerWave once and writes the answer for the page:
//   {"error":{"text":..,"caption":..}} as PageAnswerJson does;
//   otherwise kalvo-cli's --json --table answer (WaveAnswerJson) to the
//     same question: mcu, mode, timer, pin (u"PB1"), signal (u"OC1A"),
//     channel, "board_pin" with a board (u"D9", or null), clock,
//     "timer_clock" asked for the PLL (the Hz the timer counts, left out
//     otherwise), target, prescaler, top, top_register and duty_register
//     (null for a fixed TOP, or for the square wave), the duty and the
//     figures (achieved_duty_percent_text, null for the square wave, ...),
//     "text" and "table", each row with the page's own "key" and "signal";
//     then the page's own members: "timer_name", "top_hex", "duty_bits"
//     (empty for the square wave), "wanted", and "picture": {"mode",
//     "cycles" (cycles of the timer's clock per period, as a decimal
//     text), "steps", "high": the pin is high for `high` of the `steps` of
//     each period};
//   {"invalid":"part"|"board"|"timer"|"unit"|"mode"|"channel"|"pin"} for
//     what the form never sends.
// Example: ATmega328P, board u"uno", u"any", u"16000000", u"25", u"kHz",
// u"fast", u"25" -> signal u"OC1A", board_pin u"D9", picture steps u"640",
// high u"160".
[[nodiscard]] std::string PageWaveAnswerJson(const PageInputs& inputs);

// Asks AnswerCapture once and writes the answer for the page:
//   {"error":{"text":..,"caption":..}} as PageAnswerJson does;
//   otherwise kalvo-cli's --json answer (CaptureAnswerJson) to the same
//     question: mcu, mode ("capture"), capture, timer, proof, pin, signal
//     (u"ICP1", null for a TCB), event_channel, board_pin, clock,
//     prescaler, count_bits, the figures (tick_s_text, fast_end_ticks,
//     slow_end_ticks, longest_s, shortest_s, each with its text),
//     handler_cycles, takes_over on a board, and "text"; then the page's
//     own members: "timer_name", the durations and ticks as the
//     fragment's header writes them ("tick_text": u"62.5 ns",
//     "fast_ticks_text": u"800", "slow_ticks_text", "longest_text",
//     "shortest_text") and the range's ends as a link writes them
//     ("fast_end": u"20kHz", "slow_end": u"50Hz");
//   {"invalid":"part"|"board"|"timer"|"capture"|"edge"|"pin"} for what the
//     form never sends.
// Example: ATmega328P, u"1", u"16000000", u"period", u"50Hz:20kHz" ->
// prescaler 1, count_bits 32, fast_end_ticks_text u"800.000".
[[nodiscard]] std::string PageCaptureAnswerJson(const PageInputs& inputs);

// The page's one door into the core: the form as one flat JSON object (its
// fields by the names of PageInputs, "postscale" and "pll" true or false,
// "language"
// "en" or "zh"), answered as PageAnswerJson does when its
// "mode" is "interrupt", as PageCaptureAnswerJson does when it is
// "measure" and as PageWaveAnswerJson does otherwise;
// {"invalid":"question"} for text that is no such object. A field left out
// reads as empty.
[[nodiscard]] std::string PageQuestionJson(std::u16string_view json);

// The same door for a measurement alone: the form as PageQuestionJson
// reads it, answered as PageCaptureAnswerJson does whatever its "mode".
// The page asks a measurement here: the wasm compiles each function when
// first called, and with the measurement's code apart from
// PageQuestionJson's, a link asking an interrupt or a wave does not wait
// for it to compile (the capture answer is a fifth of the core's code).
[[nodiscard]] std::string PageMeasureQuestionJson(std::u16string_view json);

// The channels a wave can ask for, kOfferedChannels in their order, each
// with what the page shows for it: [{"value":"A","label":"A"},...,
// {"value":"0","label":"WO0"},...].
[[nodiscard]] std::string ChannelListJson();

// The pins a wave can be asked on, for the page's pin select: on the board
// called `board` (FindBoard's match) the pins it prints, in its order, and
// otherwise the port pins of the part called `part`, in its order; each
// once, with the modes (as kalvo-cli's options name them) in which some
// timer's output reaches it, and the port pin it is:
// (u"ATmega328P", u"uno") -> [{"value":"D6","port":"PD6","modes":["toggle",
//   "fast","phase"]},...]; (u"ATmega328P", u"") -> [{"value":"PD6",
//   "port":"PD6",...},...]. A pin no timer's wave reaches is left out. null
// for a name no part or board has.
[[nodiscard]] std::string PinListJson(std::u16string_view part, std::u16string_view board);

// The pins a measurement can be asked on, for the page's pin select
// (CapturePinsOf): on the board called `board` by the name it prints where
// it prints one, otherwise by the port pin; "needed" true where the part
// measures only through the event system, so a pin must be chosen:
// (u"ATmega328P", u"uno") -> {"pins":[{"value":"D8","port":"PB0"}],
// "needed":false}; (u"ATmega4809", u"") -> {"pins":[{"value":"PA0",
// "port":"PA0"},...],"needed":true}. null for a name no part or board has.
[[nodiscard]] std::string CapturePinListJson(std::u16string_view part, std::u16string_view board);

// The boards, in kBoards order, each with its name as its maker writes it:
// [{"name":"uno","label":"Arduino Uno","part":"ATmega328P"},...].
[[nodiscard]] std::string BoardListJson();

// The names of the parts, in kAvrParts order: ["ATmega8","ATmega8A",...].
[[nodiscard]] std::string PartNamesJson();

// The timers of the part called `name` (FindAvrPart's match), in its order,
// then its periodic clocks (AvrPart::clockTimers: the RTC, the PIT, the
// watchdog), which count for an interrupt only ("periodic" true); a
// timer's key is TimerKey's, its names TimerName's in each of the page's
// languages, its proof ProofName's, pll true where its waves can count its
// PLL (TimerRow::clocks), which the page offers only for such a part,
// "capture" true where it measures a signal (TimerCaptures; left out
// otherwise), and
// "clocks" the clocks an interrupt's choice of timer clock can name, the
// timer's default first: each by its name (TimerClock::name; empty for the
// system clock) and "external" true for a clock on a pin, whose frequency
// the user gives; left out where there is only one:
// u"ATmega8" -> [{"key":"1","names":{"zh":"定时器1","en":"Timer1"},
//   "bits":16,"proof":"simulated","pll":false},...,{"key":"2",...,
//   "clocks":[{"name":"","external":false},{"name":"TOSC32K",
//   "external":false}]},{"key":"wdt",...,"periodic":true}]. null for a
// name no part has. One part at a time: every part's timers at once are 56 KB of
// JSON, which took longer than a link's first answer.
[[nodiscard]] std::string PartTimersJson(std::u16string_view name);

// The units of a target, from the core's table (kTargetUnits), in the order
// the page offers them: [{"name":"s","kind":"period","symbol":"s",
// "spellings":["s"],"byDefault":false},...]. `spellings` are what a link's
// value may end with for the unit.
[[nodiscard]] std::string UnitListJson();

}  // namespace kalvo::web
