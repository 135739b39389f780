#pragma once
// One reader from a question's text fields to a checked question, for
// every front end that takes text: kalvo-cli maps its arguments to the
// fields, the page its form. Every field's reading, every rule between
// fields and every refusal are here; a front end names the fields its own
// way (FieldLabels) and says the refusal as it says things (a usage error,
// a message on the page).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/answer/capture_answer.h"
#include "core/answer/timer_answer.h"
#include "core/answer/wave_answer.h"
#include "core/hardware/arduino_cores.h"
#include "core/hardware/avr_part.h"
#include "core/hardware/board.h"
#include "core/plan/duty.h"
#include "core/plan/pulse.h"
#include "core/plan/target.h"
#include "core/text/reading_texts.h"
#include "core/text/texts.h"

namespace kalvo {

// The fields of a question. Each front end has its own name for each
// (FieldLabels); a reason's placeholder for a field is the name in braces
// after each value: {part}, {board}, ...
enum class Field : std::uint8_t {
  kPart,        // part: u"ATmega328P", any case
  kBoard,       // board: u"uno" (kBoards)
  kCore,        // core: an Arduino core that serves the part's family, u"dxcore" (kArduinoCores)
  kTimer,       // timer: u"1", u"tca0", u"any"
  kProof,       // proof: u"simulated" or u"compiled"
  kClock,       // clock: the system clock
  kPeriodBox,   // period_box: the dialog's PERIOD, milliseconds
  kPeriod,      // period: with a unit, u"2.5ms"
  kFrequency,   // frequency: with a unit, u"38kHz"
  kNumber,      // number: a target without its unit...
  kUnit,        // unit: ... and the unit apart, u"ms" (kTargetUnits)
  kPostscale,   // postscale: set or not; no text
  kSquareWave,  // square_wave: u"toggle"
  kPwm,         // pwm: u"fast" or u"phase"
  kDuty,        // duty: percent, u"25", u"12.5%"; a list, u"25,75", one for each output
  kPulse,       // pulse: the high time in place of the duty, u"1.5ms"
  kPulseRange,  // pulse_range: the pulses it sweeps, u"1ms:2ms"
  kChannel,     // channel: kOfferedChannels; with a list of duties, a list, u"A,B"
  kPin,         // pin: a port pin, u"PB1", or the board's, u"D9" or u"9"; a list, u"PB1,PB2"
  kPll,         // pll: set or not, a wave's timer counting its PLL; no text
  kTimerClock,  // timer_clock: an interrupt's timer's clock by its name, u"int32k",
                // u"extclk:32kHz"
  kCapture,     // capture: a measurement, u"period", u"freq" or u"pulse"
  kRange,       // range: what it measures, u"50Hz:20kHz", u"1ms:2ms"
  kEdge,        // edge: u"rising" (the default) or u"falling"
  kNoiseCanceler,  // noise_canceler: set or not; no text
  kLanguage,    // language: u"zh" or u"en"
};

// A field's placeholder name: Field::kSquareWave -> u"square_wave".
[[nodiscard]] std::u16string_view FieldPlaceholder(Field field) noexcept;

// A front end's name for each field, in Field's order: kalvo-cli's are
// the names of its options and arguments; the page's labels.
using FieldLabels = std::span<const std::u16string_view>;

// The fields as given, each as UTF-8 bytes (a command line's arguments
// may be any bytes), or unset where not given. Flags are set or not.
struct QuestionFields {
  std::optional<std::string_view> part;
  std::optional<std::string_view> board;
  std::optional<std::string_view> core;
  std::optional<std::string_view> timer;
  std::optional<std::string_view> proof;
  std::optional<std::string_view> clock;
  std::optional<std::string_view> periodBox;
  std::optional<std::string_view> period;
  std::optional<std::string_view> frequency;
  std::optional<std::string_view> number;
  std::optional<std::string_view> unit;
  bool postscale = false;
  std::optional<std::string_view> squareWave;
  std::optional<std::string_view> pwm;
  std::optional<std::string_view> duty;
  std::optional<std::string_view> pulse;
  std::optional<std::string_view> pulseRange;
  std::optional<std::string_view> channel;
  std::optional<std::string_view> pin;
  bool pll = false;
  std::optional<std::string_view> timerClock;
  std::optional<std::string_view> capture;
  std::optional<std::string_view> range;
  std::optional<std::string_view> edge;
  bool noiseCanceler = false;
  std::optional<std::string_view> language;
};

// A question that holds, its texts read: what the planner is asked.
struct Question {
  const AvrPart* part = &kDefaultPart;
  // The board, or what the Arduino core given serves the part with
  // (ArduinoCore::On): the planner and the header read both alike.
  const Board* board = nullptr;
  TimerChoice timer;
  std::optional<Proof> proof;
  std::u16string clockText;   // the dialog's box, or the clock in whole Hz
  std::u16string periodText;  // the PERIOD box; empty with a target
  std::optional<ParsedTarget> target;
  std::u16string targetText;  // the target as given (a number alone without its unit)
  bool postscale = false;
  std::optional<WaveMode> wave;
  Duty duty{50, 1};
  std::optional<ParsedTarget> pulse;      // PWM: the high time, in place of the duty
  std::optional<PulseRange> pulseRange;   // with a pulse
  char16_t channel = 0;  // 0: the mode's default
  // The pin the wave is asked on, and the pin as given (u"D9"), for the
  // messages; unset: the channel's pin.
  std::optional<PortPin> pin;
  std::u16string pinText;
  // PWM on several outputs of the timer at once: two or more duties and,
  // in their order, the channels or the pins asked (both empty: the
  // timer's first channels that share one setting); empty for one output.
  std::vector<Duty> duties;
  std::u16string outputChannels;
  std::vector<PortPin> outputPins;
  ClockSource timerClock = ClockSource::kSystem;  // a wave's: the PLL's, or CLOCK
  // An interrupt's timer clock by its name on the part (TimerClock::name),
  // and the frequency of one on a pin; empty: the timer's own first clock.
  std::u16string timerClockName;
  std::uint32_t timerClockHz = 0;
  // A measurement of a signal on the pin, in place of a target.
  std::optional<CaptureKind> capture;
  ParsedTarget rangeFrom;
  ParsedTarget rangeTo;
  std::u16string rangeText;
  bool fallingEdge = false;
  bool noiseCanceler = false;
  Language language = Language::kChinese;

  // The dialog's question: Timer1 and a period in whole milliseconds, with
  // the dialog's limits and text.
  [[nodiscard]] bool Classic() const noexcept {
    return !timer.Named() && !target && !postscale;
  }
};

// Why the fields do not make a question.
struct Refusal {
  Field field = Field::kPart;  // the field refused, or the first of those that disagree
  // The reason is about the field's value alone, which a front end shows
  // before it, quoted: `value` is that value with what cannot be printed
  // escaped (EscapedText).
  bool aboutValue = false;
  std::u16string value;
  // From ReadingTexts, the values it names filled in; the fields it names
  // still placeholders, for RefusalText.
  std::u16string reason;
};

// The reason with the fields it names in the front end's words.
[[nodiscard]] std::u16string RefusalText(const Refusal& refusal, FieldLabels labels);

// Reads one field's value alone, as ReadQuestion does, for a front end
// that refuses the first bad field in the order it was given; nothing when
// it reads. Flags have no value: kPostscale always reads.
[[nodiscard]] std::optional<Refusal> CheckField(Field field, std::string_view value,
                                                const ReadingTexts& texts);

// For a front end that can be given a field twice: a target (kPeriod,
// kFrequency) or a wave (kSquareWave, kPwm) given again.
[[nodiscard]] Refusal GivenTwice(Field field, const ReadingTexts& texts);

// The question, or the refusal of the first field (in Field's order) or
// rule that does not hold. `texts` words the refusal; the question's
// language is the field's (Chinese by default).
struct QuestionReading {
  std::optional<Question> question;
  std::optional<Refusal> refusal;
};
[[nodiscard]] QuestionReading ReadQuestion(const QuestionFields& fields,
                                           const ReadingTexts& texts);

// The planner's questions for `question`, which must outlive them.
[[nodiscard]] TimerQuestion InterruptQuestionOf(const Question& question);
[[nodiscard]] WaveQuestion WaveQuestionOf(const Question& question);
[[nodiscard]] CaptureQuestion CaptureQuestionOf(const Question& question);

}  // namespace kalvo
