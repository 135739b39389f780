#pragma once
// One question about a part's timers, as any front end asks it (the
// dialog, the command line, the web page), and the whole answer: a message,
// or the chosen setting with its figures, the fragment and, when asked for,
// every (timer, prescaler) tried.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/hardware/avr_part.h"
#include "core/hardware/board.h"
#include "core/text/fragment.h"
#include "core/plan/target.h"
#include "core/text/texts.h"
#include "core/plan/timer_plan.h"

namespace kalvo {

// Which of a part's timers a question tries.
struct TimerChoice {
  enum class Kind : std::uint8_t {
    kDefault,  // Timer1, not named in the header: the dialog's question
    kOne,      // the timer `id`, named in the header
    kAny,      // every timer of the part; the chosen one is named
  };
  Kind kind = Kind::kDefault;
  TimerId id = TimerId::Classic(1);  // with kDefault and kOne

  [[nodiscard]] static constexpr TimerChoice One(TimerId timer) noexcept {
    return {Kind::kOne, timer};
  }
  [[nodiscard]] static constexpr TimerChoice Any() noexcept { return {Kind::kAny, {}}; }
  [[nodiscard]] constexpr bool Named() const noexcept { return kind != Kind::kDefault; }
};

// The shortest interrupt period, in system cycles, a question with a target
// or a named timer may ask for. An empty handler takes 27 to 30 cycles
// there and back (entry 4 or 5, the vector's jump, 8 to save and 7 to
// restore registers, reti 4 or 5, and one instruction of main); twice the
// slowest trip (33 cycles, with a 5-cycle instruction of main), rounded
// down to a power of two, leaves main about half of the CPU. simavr shows
// the trip in the AVR tests. The dialog's question keeps its old answers.
// The handler runs on the CPU whatever clock the timer counts, so the
// floor is in system cycles for every timer: a timer counting a clock of
// its own (the RTC's 32.768 kHz) has its target converted through CLOCK
// (target seconds x CLOCK) and held to the same 64 cycles.
inline constexpr std::uint32_t kShortestInterruptPeriod = 64;

struct TimerQuestion {
  const AvrPart* part = &kDefaultPart;
  // A timer the part has (see AvrPart::Timer), or all of them.
  TimerChoice timer;
  // The least proof a timer --timer any tries must have; unset, the part's
  // DefaultLeastProof. It also puts the proof line in the fragment.
  std::optional<Proof> leastProof;
  // A board, for notes on the timers its Arduino core keeps (Board::coreUses).
  const Board* board = nullptr;
  std::u16string_view clockText;   // read as the dialog's box reads it
  std::u16string_view periodText;  // milliseconds, ditto; used without `target`
  // From ParsePeriod, ParseFrequency or ParseTargetNumber; kMalformed and
  // kTooLarge are the front end's to report before asking.
  std::optional<ParsedTarget> target;
  bool postscale = false;
  // The dialog's answer, to the dialog's question (the PERIOD box, no
  // target and no postscale): TOP at most kMaxCount, and a message without
  // the timer's reach; the figures are not written out (TimerAnswer), and
  // the rows keep no words: the dialog's views write their own from the rows.
  bool dialogLimits = false;
  bool keepRows = false;  // fill TimerAnswer::rows
  // The clock the timer counts, by its name on the part (TimerClock::name,
  // in either case: u"TOSC32K"). Empty: each timer's first, the system
  // clock, or a periodic clock's own (the RTC's INT32K or OSC32K, the
  // watchdog's 128 kHz oscillator). Named, only the timers that have it
  // are tried, and the target is in its cycles; CLOCK stays the system
  // clock.
  std::u16string_view timerClock;
  // The frequency of a clock whose row leaves it to the user (EXTCLK), Hz.
  std::uint32_t externalClockHz = 0;
  const Texts* texts = &kChineseTexts;
  std::u16string_view lineEnd = kLf;  // between the fragment's lines
};

// How far one timer reaches, in seconds: one tick of its smallest divisor
// to a full count of its largest, times the largest postscale if allowed.
struct TimerReach {
  const TimerRow* timer = nullptr;
  Uint128 shortestCycles = 0;
  Uint128 longestCycles = 0;
  std::uint32_t clock = 0;  // Hz: cycles / clock are seconds
};

// A front end's own words after a message, naming its own controls: how
// to allow a software count, and how to put a frequency on a pin instead.
struct MessageHints {
  std::u16string_view postscale;
  std::u16string_view pin;
  // The whole message, in the front end's words, where no timer tried
  // counts the timer clock asked for (AnswerMessage::ownClockMissing): it
  // can say how that clock was asked for. Empty: the core's text.
  std::u16string_view ownClockMissing;
};

struct AnswerMessage {
  // The text is one fixed text of the Texts table (the input messages, the
  // dialog's "no setting"), or one written for this answer: "Timer N
  // cannot ...", and after "no setting" for a named timer or any timer, or
  // when a postscale would reach, one line for each reach below; lines are
  // separated by "\n". A front end's hint goes after it.
  std::u16string_view fixedText;
  std::u16string writtenText;
  std::u16string_view caption;
  std::vector<TimerReach> reaches;
  // The target lies beyond a timer's reach without a postscale, which was
  // not allowed: the front end may say how to allow it, in its own words.
  bool postscaleWouldReach = false;
  // The target asks for interrupts faster than kShortestInterruptPeriod: a
  // front end may point to a wave on a pin, which needs no CPU.
  bool tooFast = false;
  // No timer asked for counts the timer clock asked for (the PLL, a
  // named clock of an interrupt's timer).
  bool ownClockMissing = false;

  [[nodiscard]] std::u16string_view Text() const noexcept {
    return writtenText.empty() ? fixedText : std::u16string_view(writtenText);
  }
  // The text (the front end's own where it words ownClockMissing) and,
  // each on a line of its own, its hints for postscaleWouldReach and
  // tooFast.
  [[nodiscard]] std::u16string TextWithHints(const MessageHints& hints) const;
};

// One (timer, prescaler) row written out; the numbers are empty when the
// row is not feasible.
struct RowWords {
  std::u16string top;          // hexadecimal, e.g. u"F9"
  std::u16string period;       // seconds, to the nanosecond
  std::u16string errorCycles;  // 6 decimals
  std::u16string errorPpm;     // 6 decimals
};

struct AnswerRow {
  PlanRow plan;
  RowWords words;  // empty under dialogLimits
};

struct TimerAnswer {
  // When set there is no fragment and no chosen setting. After a message
  // about the inputs nothing below is valid; after "no setting" the clock,
  // target and rows are, showing every pair tried.
  std::optional<AnswerMessage> message;
  std::int32_t clock = 0;
  std::int32_t periodMs = 0;  // the PERIOD box as parsed, without a target
  // The clock the chosen timer counts when it is not the system clock,
  // and its frequency; the target, the rows' cycles and the period are in
  // its cycles, the error in system cycles as ever. nullptr and 0 for CLOCK.
  const TimerClock* timerClock = nullptr;
  std::uint32_t timerClockHz = 0;
  Target target;
  PlanRow chosen;
  std::vector<AnswerRow> rows;  // with TimerQuestion::keepRows
  // The chosen setting's figures, exact decimals rounded half up; left
  // empty under dialogLimits, whose front ends write their own.
  std::u16string errorCycles;        // 6 decimals
  std::u16string errorPpm;           // 6 decimals
  std::u16string achievedPeriod;     // seconds, 9 decimals
  std::u16string achievedFrequency;  // Hz, 9 decimals, more below 1000 Hz
  std::u16string code;               // TimerQuestion::lineEnd between lines
};

// An exact value: num / den.
struct Fraction {
  Uint128 num = 0;
  Uint128 den = 1;
};

// A feasible row's exact figures: seconds from one run of the user's code to
// the next, and the error in system cycles and in ppm of the target. The
// row and target count `clock`; with a timer clock of its own,
// `timerClockHz` (the row's cycles) differs from the system clock `clock`,
// and the error is converted to system cycles: error x clock / hz.
struct RowFigures {
  Fraction seconds;
  Fraction errorCycles;
  Fraction errorPpm;
};
[[nodiscard]] RowFigures FiguresOf(const PlanRow& row, const Target& target, std::uint32_t clock,
                                   std::uint32_t timerClockHz = 0) noexcept;

// Checks the inputs in the dialog's order (zero or empty first, then
// negative), plans, and writes the fragment. The header names the timer when
// one was asked for, and gives the achieved figures with a target or
// a postscale. Example: ATmega328P, timer 2, u"16000000", u"1" -> prescaler
// 64, TOP 0xF9.
[[nodiscard]] TimerAnswer AnswerTimer(const TimerQuestion& question);

// The boxes read and checked in the dialog's order: zero or empty first,
// then negative. Without a target the PERIOD box counts, read as the dialog
// reads it; with one, its status.
struct CheckedInputs {
  std::int32_t clock = 0;
  std::int32_t periodMs = 0;        // the PERIOD box, without a target
  std::u16string_view messageText;  // a fixed text when they give nothing to compute
  std::u16string_view caption;
};
[[nodiscard]] CheckedInputs CheckInputs(std::u16string_view clockText,
                                        std::u16string_view periodText,
                                        const ParsedTarget* target, const Texts& texts);

}  // namespace kalvo
