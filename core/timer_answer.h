#pragma once
// One question about a part's timers, as a front end asks it (command line,
// web page), and the whole answer: a message, or the chosen setting with its
// figures, the fragment and every (timer, prescaler) tried.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/avr_part.h"
#include "core/target.h"
#include "core/texts.h"
#include "core/timer_plan.h"

namespace kalvo {

struct TimerQuestion {
  const AvrPart* part = &kDefaultPart;
  // A timer the part has (see AvrPart::Timer), or every timer of the part
  // with `anyTimer`; Timer1 when neither is set.
  std::optional<std::uint8_t> timer;
  bool anyTimer = false;
  std::u16string_view clockText;   // read as the dialog's box reads it
  std::u16string_view periodText;  // milliseconds, ditto; used without `target`
  // From ParsePeriod or ParseFrequency; kMalformed and kTooLarge are the
  // front end's to report before asking.
  std::optional<ParsedTarget> target;
  bool postscale = false;
  const Texts* texts = &kChineseTexts;
};

struct AnswerMessage {
  std::u16string text;  // may hold more lines, separated by "\n"
  std::u16string_view caption;
};

// One (timer, prescaler) row written out; the numbers are empty when the
// row is not feasible.
struct RowWords {
  std::u16string top;          // hexadecimal, e.g. u"F9"
  std::u16string period;       // seconds, to the nanosecond
  std::u16string errorCycles;  // 6 decimals
  std::u16string errorPpm;     // 6 decimals
};

struct TimerAnswer {
  // When set there is no fragment and no chosen setting. After a message
  // about the inputs nothing below is valid; after "no setting" the clock,
  // target, plan and rows are, showing every pair tried.
  std::optional<AnswerMessage> message;
  std::int32_t clock = 0;
  std::int32_t periodMs = 0;  // the PERIOD box as parsed, without a target
  Target target;
  Plan plan;
  std::vector<RowWords> rows;  // one per plan row
  // The chosen setting's figures, exact decimals rounded half up.
  std::u16string errorCycles;        // 6 decimals
  std::u16string errorPpm;           // 6 decimals
  std::u16string achievedPeriod;     // seconds, 9 decimals
  std::u16string achievedFrequency;  // Hz, 9 decimals, more below 1000 Hz
  std::u16string code;               // CR LF line ends
};

// The word written after a target's number: u"毫秒" for milliseconds in
// Chinese, u" ms" in English.
[[nodiscard]] std::u16string_view UnitWord(const Texts& texts, TargetUnit unit);

// Checks the inputs in the dialog's order (zero or empty first, then
// negative), plans, and writes the fragment. The header names the timer when
// one was asked for, and gives the achieved figures with a target or
// --postscale. Example: ATmega328P, timer 2, u"16000000", u"1" -> prescaler
// 64, TOP 0xF9.
[[nodiscard]] TimerAnswer AnswerTimer(const TimerQuestion& question);

}  // namespace kalvo
