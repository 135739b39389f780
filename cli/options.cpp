#include "cli/options.h"

#include "cli/part_text.h"
#include "cli/quoted.h"
#include "cli/usage.h"
#include "core/answer/question_fields.h"
#include "core/text/number_text.h"
#include "core/text/timer_name.h"
#include "core/text/wave_mode_name.h"
#include "core/text/utf8.h"

namespace kalvo::cli {
namespace {

// Every failure here is a usage error, and so ends with the hint to --help:
// a text that names the problem in full ("kalvo-cli: ...\n")...
ParsedCommandLine Failure(std::string error) {
  return {std::nullopt, WithHelpHint(std::move(error))};
}

// ... or one short problem, in GNU's words ("missing PERIOD").
ParsedCommandLine Problem(std::string_view problem) { return {std::nullopt, UsageError(problem)}; }

// For an option that ends the line without its value.
ParsedCommandLine MissingValue(std::string_view option) {
  return Problem("option '" + std::string(option) + "' requires a value");
}

// The box texts must be exactly CLOCK and PERIOD, or CLOCK alone with a
// target option; the first one missing or the first one too many is named.
std::optional<std::string> BoxCountProblem(const std::vector<std::string_view>& boxes,
                                           std::size_t wanted) {
  if (boxes.empty()) return "missing CLOCK";
  if (boxes.size() < wanted) return "missing PERIOD";
  if (boxes.size() > wanted) return "unexpected argument '" + Escaped(boxes[wanted]) + "'";
  return std::nullopt;
}

constexpr std::string_view kPeriodForms =
    "a decimal number with s, ms (the default) or us, such as 2.5ms, 250us, 10s or "
    "0.000125s, with at most nine digits after the point in seconds";
constexpr std::string_view kFrequencyForms =
    "a decimal number with Hz (the default), kHz or MHz, such as 38kHz, 44100 or "
    "0.5Hz, with at most nine digits after the point in hertz";

std::string BadValue(std::string_view option, std::string_view value, std::string_view forms) {
  return "kalvo-cli: " + std::string(option) + " \"" + Escaped(value) + "\": write " +
         std::string(forms) + "\n";
}

// Is `arg` the option `name`, as "--name" or "--name=VALUE"?
bool Is(std::string_view arg, std::string_view name) {
  return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name &&
                         arg[name.size()] == '=');
}

// The value of "--name VALUE" or "--name=VALUE" at args[i], moving i past
// it; nothing when `arg` is another option or the value is missing.
std::optional<std::string_view> OptionValue(const std::vector<std::string_view>& args,
                                            std::size_t& i, std::string_view name) {
  const std::string_view arg = args[i];
  if (arg == name) {
    if (i + 1 == args.size()) return std::nullopt;
    return args[++i];
  }
  if (Is(arg, name)) return arg.substr(name.size() + 1);
  return std::nullopt;
}

// The options that go only with a wave, or that a wave needs.
std::optional<std::string> WaveProblem(const Options& options, bool dutyGiven) {
  if (!options.wave) {
    if (dutyGiven) return "kalvo-cli: --duty goes with --pwm\n";
    if (options.timerClock == kalvo::ClockSource::kPll) return "kalvo-cli: --pll clocks a wave's timer: give --output or --pwm\n";
    if (options.channel != 0) return "kalvo-cli: --channel goes with --output or --pwm\n";
    return std::nullopt;
  }
  if (!options.target) {
    return "kalvo-cli: --output and --pwm take the wave's frequency from --freq or --period\n";
  }
  if (options.postscale) return "kalvo-cli: --postscale counts interrupts, not a wave's periods\n";
  if (dutyGiven && *options.wave == kalvo::WaveMode::kToggle) {
    return "kalvo-cli: --duty goes with --pwm; a square wave is high half the time\n";
  }
  return std::nullopt;
}

// --proof simulated leaves out what no simulator runs: the one timer asked
// about, or a part with no other.
std::optional<std::string> ProofProblem(const Options& options) {
  if (options.proof != kalvo::Proof::kSimulated) return std::nullopt;
  if (options.timerClock == kalvo::ClockSource::kPll) {
    return "kalvo-cli: waves from the PLL are proven by compiling only: no simulator here "
           "runs them\n";
  }
  if (kalvo::AsksOneTimer(options.timer, options.wave.has_value())) {
    const kalvo::TimerRow& timer = *options.part->Timer(options.timer.id);
    const kalvo::TimerClock* clock = timer.ClockNamed(options.timerClockName);
    if (options.part->InterruptProof(timer.id, clock != nullptr ? clock->source
                                                                : kalvo::ClockSource::kSystem)
            .Simulated()) {
      return std::nullopt;
    }
    return "kalvo-cli: " + TimerNameText(timer) + " of the " + EncodeUtf8(options.part->name) +
           " is proven by compiling only: no simulator here runs it\n";
  }
  if (kalvo::TimersProvenAtLeast(*options.part, kalvo::Proof::kSimulated).empty()) {
    return "kalvo-cli: no timer of the " + EncodeUtf8(options.part->name) +
           " runs in a simulator here; its timers are proven by compiling only\n";
  }
  return std::nullopt;
}

// The clocks `timer` counts by name, as --timer-clock takes them, the
// first (its own default) marked: "INT32K (the default), INT1K, TOSC32K
// or EXTCLK:HZ"; "only the system clock (CLOCK)" where it names none.
std::string ClockChoicesText(const kalvo::TimerRow& timer) {
  std::vector<std::string> names;
  for (const kalvo::TimerClock& clock : timer.clocks) {
    if (clock.name.empty()) continue;
    std::string name = EncodeUtf8(clock.name);
    if (clock.source == kalvo::ClockSource::kExternal) name += ":HZ";
    if (&clock == &timer.clocks.front()) name += " (the default)";
    names.push_back(std::move(name));
  }
  if (names.empty()) return "only the system clock (CLOCK)";
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i != 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  if (!timer.clocks.front().name.empty()) return text;
  return "the system clock (CLOCK, the default) or " + text;
}

// --timer-clock names a clock the timer asked about has, with its
// frequency where it is the user's; for --timer any, a clock one of the
// timers tried has. An interrupt's only: a wave's timer takes --pll.
std::optional<std::string> TimerClockProblem(const Options& options) {
  if (options.timerClockName.empty()) return std::nullopt;
  if (options.wave) {
    return "kalvo-cli: --timer-clock clocks an interrupt's timer; a wave's timer takes --pll\n";
  }
  const kalvo::TimerClockChoice choice{options.timerClockName, options.timerClockHz};
  const std::string given = EncodeUtf8(options.timerClockName);
  if (kalvo::AsksOneTimer(options.timer, false)) {
    const kalvo::TimerRow& timer = *options.part->Timer(options.timer.id);
    if (kalvo::ChosenTimerClock(timer, choice) != nullptr) return std::nullopt;
    return "kalvo-cli: --timer-clock \"" + Escaped(given) + (choice.hz != 0 ? ":...\": " : "\": ") +
           TimerNameText(timer) + " of the " + EncodeUtf8(options.part->name) + " counts " +
           ClockChoicesText(timer) + "\n";
  }
  const auto tried = kalvo::TimersProvenAtLeast(
      *options.part, options.proof.value_or(kalvo::DefaultLeastProof(*options.part)));
  for (const kalvo::TimerRow* timer : tried) {
    if (kalvo::ChosenTimerClock(*timer, choice) != nullptr) return std::nullopt;
  }
  return "kalvo-cli: --timer-clock \"" + Escaped(given) + "\": no timer --timer any tries on the " +
         EncodeUtf8(options.part->name) + " counts it\n";
}

// What the reading of the options has found so far, beside the options.
struct Reading {
  Options options;
  bool dutyGiven = false;
  bool partGiven = false;
};

// A failure, or nothing when the option was read.
using ReadProblem = std::optional<ParsedCommandLine>;

ReadProblem ReadPart(Reading& reading, std::string_view /*name*/, std::string_view value) {
  const auto decoded = DecodeUtf8(value);
  const kalvo::AvrPart* part = decoded ? kalvo::FindAvrPart(*decoded) : nullptr;
  if (part == nullptr) return Failure(UnknownPartText(value));
  reading.options.part = part;
  reading.partGiven = true;
  return std::nullopt;
}

ReadProblem ReadTimer(Reading& reading, std::string_view /*name*/, std::string_view value) {
  const auto timer = kalvo::ReadTimerChoice(DecodeUtf8(value).value_or(u""));
  if (!timer) {
    return Failure("kalvo-cli: --timer \"" + Escaped(value) +
                   "\": write a timer number " + TimerKeysText() + ", or any\n");
  }
  reading.options.timer = *timer;
  return std::nullopt;
}

// --period and --freq.
ReadProblem ReadTarget(Reading& reading, std::string_view name, std::string_view value) {
  Options& options = reading.options;
  if (options.target) return Failure("kalvo-cli: give one of --period and --freq, once\n");
  const bool period = name == "--period";
  const std::string_view forms = period ? kPeriodForms : kFrequencyForms;
  auto text = DecodeUtf8(value);
  if (!text) return Failure(BadValue(name, value, forms));
  kalvo::ParsedTarget parsed = period ? kalvo::ParsePeriod(*text) : kalvo::ParseFrequency(*text);
  if (parsed.status == kalvo::TargetStatus::kMalformed) return Failure(BadValue(name, value, forms));
  if (parsed.status == kalvo::TargetStatus::kTooLarge) {
    return Failure("kalvo-cli: " + std::string(name) + " \"" + Escaped(value) +
                   "\": too large\n");
  }
  options.target = std::move(parsed);
  options.targetText = std::move(*text);
  return std::nullopt;
}

// --output and --pwm.
ReadProblem ReadWave(Reading& reading, std::string_view name, std::string_view value) {
  Options& options = reading.options;
  const bool pwm = name == "--pwm";
  if (options.wave) return Failure("kalvo-cli: give one of --output and --pwm, once\n");
  const auto mode = kalvo::WaveModeOfOption(DecodeUtf8(value).value_or(u""));
  if (!mode || kalvo::NamesOf(*mode).pwm != pwm) {
    return Failure(pwm ? "kalvo-cli: --pwm takes fast or phase\n"
                       : "kalvo-cli: --output takes toggle\n");
  }
  options.wave = *mode;
  return std::nullopt;
}

ReadProblem ReadTimerClock(Reading& reading, std::string_view /*name*/, std::string_view value) {
  const auto text = DecodeUtf8(value);
  const auto choice = text ? kalvo::ReadTimerClockChoice(*text) : std::nullopt;
  if (!choice) {
    return Failure("kalvo-cli: --timer-clock \"" + Escaped(value) +
                   "\": write the clock's name, such as int32k or tosc32k, and for a clock on a "
                   "pin its frequency after a colon, such as extclk:32768Hz\n");
  }
  reading.options.timerClockName = std::u16string(choice->name);
  reading.options.timerClockHz = choice->hz;
  return std::nullopt;
}

ReadProblem ReadDuty(Reading& reading, std::string_view /*name*/, std::string_view value) {
  const auto text = DecodeUtf8(value);
  const auto duty = text ? kalvo::ParseDuty(*text) : std::nullopt;
  if (!duty) {
    return Failure("kalvo-cli: --duty \"" + Escaped(value) +
                   "\": write a percentage from 0 to 100, such as 25, 12.5 or 50%\n");
  }
  reading.options.duty = *duty;
  reading.dutyGiven = true;
  return std::nullopt;
}

ReadProblem ReadChannel(Reading& reading, std::string_view /*name*/, std::string_view value) {
  const auto channel = kalvo::ReadChannel(DecodeUtf8(value).value_or(u""));
  if (!channel) return Failure("kalvo-cli: --channel takes " + ChannelsText() + "\n");
  reading.options.channel = *channel;
  return std::nullopt;
}

ReadProblem ReadBoard(Reading& reading, std::string_view /*name*/, std::string_view value) {
  const auto decoded = DecodeUtf8(value);
  reading.options.board = decoded ? kalvo::FindBoard(*decoded) : nullptr;
  if (reading.options.board == nullptr) {
    return Failure("kalvo-cli: --board \"" + Escaped(value) +
                   "\": write uno, nano, mega, leonardo, micro or nano-every\n");
  }
  return std::nullopt;
}

ReadProblem ReadProof(Reading& reading, std::string_view /*name*/, std::string_view value) {
  if (value == "simulated") {
    reading.options.proof = kalvo::Proof::kSimulated;
  } else if (value == "compiled") {
    reading.options.proof = kalvo::Proof::kCompiled;
  } else {
    return Failure("kalvo-cli: --proof takes simulated or compiled\n");
  }
  return std::nullopt;
}

ReadProblem ReadLanguage(Reading& reading, std::string_view /*name*/, std::string_view value) {
  if (value == "zh") {
    reading.options.language = kalvo::Language::kChinese;
  } else if (value == "en") {
    reading.options.language = kalvo::Language::kEnglish;
  } else {
    return Failure("kalvo-cli: --lang takes zh (the default) or en\n");
  }
  return std::nullopt;
}

void SetTableOnly(Options& options) {
  options.table = true;
  options.code = false;
}

enum class OptionKind {
  kValue,     // "--name VALUE" or "--name=VALUE", read by `read`
  kFlag,      // stands alone, written exactly so; `set` sets it
  kAction,    // ends the reading where it stands: what to print instead of an answer
  kHelpOnly,  // a second form of an option above, for --help only
};

// Every option, in the order --help lists them, with its lines there. A
// value option's missing value is a usage error, but for the options that
// say what they take (--proof and --lang): they read it as the empty value
// they refuse.
struct Option {
  std::string_view name;
  std::string_view argument;  // in --help: "--mcu NAME"
  OptionKind kind = OptionKind::kValue;
  ReadProblem (*read)(Reading&, std::string_view name, std::string_view value) = nullptr;
  void (*set)(Options&) = nullptr;
  Action action = Action::kRun;
  bool missingReadsEmpty = false;
  // Its lines in --help after "  --name ARGUMENT", each continued line
  // indented by the usage text.
  std::string_view help;
};
constexpr Option ValueOption(std::string_view name, std::string_view argument,
                             ReadProblem (*read)(Reading&, std::string_view, std::string_view),
                             std::string_view help, bool missingReadsEmpty = false) {
  Option option;
  option.name = name;
  option.argument = argument;
  option.read = read;
  option.missingReadsEmpty = missingReadsEmpty;
  option.help = help;
  return option;
}
constexpr Option FlagOption(std::string_view name, void (*set)(Options&), std::string_view help) {
  Option option;
  option.name = name;
  option.kind = OptionKind::kFlag;
  option.set = set;
  option.help = help;
  return option;
}
constexpr Option ActionOption(std::string_view name, Action action, std::string_view help) {
  Option option;
  option.name = name;
  option.kind = OptionKind::kAction;
  option.action = action;
  option.help = help;
  return option;
}
constexpr Option HelpOnly(std::string_view name, std::string_view argument,
                          std::string_view help) {
  Option option;
  option.name = name;
  option.argument = argument;
  option.kind = OptionKind::kHelpOnly;
  option.help = help;
  return option;
}

constexpr Option kOptions[] = {
    ValueOption("--mcu", "NAME", ReadPart,
                "the part, such as atmega328p (case ignored; default atmega8);\n"
                "--list-mcus lists them"),
    ValueOption("--timer", "N", ReadTimer,
                "Timer/Counter N (0 to 5), its full TOP range and prescalers;\n"
                "tca0, tca1, tcb0 to tcb4 on the newer parts (CLOCK is CLK_PER)"),
    HelpOnly("--timer", "any",
                "every timer of the part, the smallest error; ties: 1 3 4 5 2 0,\n"
                "or TCA before TCB. Parts without Timer1 do this by default"),
    ValueOption("--proof", "P", ReadProof,
                "simulated: only timers a simulator runs; compiled: also those\n"
                "proven by compiling against the part's header and a model", true),
    ValueOption("--period", "T", ReadTarget,
                "the period with a unit, s, ms (default) or us: 2.5ms, 250us;\n"
                "in place of PERIOD"),
    ValueOption("--freq", "F", ReadTarget,
                "the rate with a unit, Hz (default), kHz or MHz: 38kHz, 0.5Hz;\n"
                "in place of PERIOD"),
    FlagOption("--postscale", [](Options& o) { o.postscale = true; },
                "also count K interrupts (1 to 65535) in the handler, for longer\n"
                "periods"),
    ValueOption("--output", "toggle", ReadWave,
                "a square wave on the timer's pin instead of an interrupt"),
    ValueOption("--pwm", "fast|phase", ReadWave,
                "fast or phase-correct PWM on the timer's pin"),
    FlagOption("--pll", [](Options& o) { o.timerClock = kalvo::ClockSource::kPll; },
                "clock the ATtiny25/45/85's Timer1 from its 64 MHz PLL (a wave;\n"
                "implies --timer 1)"),
    ValueOption("--timer-clock", "C", ReadTimerClock,
                "the clock of --timer rtc, pit or 2, by its name on the part,\n"
                "such as int32k (the RTC's default), tosc32k, osc32k, extclk:HZ"),
    ValueOption("--duty", "D", ReadDuty,
                "the PWM duty in percent, 0 to 100 (default 50)"),
    ValueOption("--channel", "A|B|C|D", ReadChannel,
                "the wave's pin: OCnA to OCnC, OC4D;\n"
                "0, 1, 2 for TCA's WO0 to WO2"),
    ValueOption("--board", "NAME", ReadBoard,
                "uno, nano, mega, leonardo, micro or nano-every: its part, and\n"
                "its pin names and its Arduino core's timers in the header"),
    ValueOption("--lang", "LANG", ReadLanguage,
                "zh (the default) or en: the language of every text", true),
    FlagOption("--table", [](Options& o) { o.table = true; },
                "after the fragment, every (timer, prescaler) tried, with its\n"
                "TOP, period and error"),
    FlagOption("--table-only", SetTableOnly,
                "the table without the fragment"),
    FlagOption("--json", [](Options& o) { o.json = true; },
                "one JSON object on stdout instead of text, a message as\n"
                "{\"error\": {\"text\": ..., \"caption\": ...}}"),
    FlagOption("--crlf", [](Options& o) { o.crlf = true; },
                "end lines with CR LF (the default of kalvo-cli.exe)"),
    FlagOption("--lf", [](Options& o) { o.crlf = false; },
                "end lines with LF (the default on Linux)"),
    ActionOption("--list-mcus", Action::kListParts,
                "print the parts, Timer1's mask register, --timer any's timers"),
    ActionOption("--list-timers", Action::kListTimers,
                "print every timer of every part with its interrupt's proof"),
    ActionOption("--list-waves", Action::kListWaves,
                "print every wave of every part on its pin with its proof"),
    ActionOption("--version", Action::kVersion,
                "print the version"),
    ActionOption("--help", Action::kHelp,
                "show this text"),
};

// The option `arg` is, with or without "=VALUE" as its kind allows.
const Option* OptionOf(std::string_view arg) {
  for (const Option& option : kOptions) {
    if (option.kind == OptionKind::kHelpOnly) continue;
    if (option.kind == OptionKind::kValue ? Is(arg, option.name) : arg == option.name) {
      return &option;
    }
  }
  return nullptr;
}

// A question for the planner reads CLOCK as --freq reads a frequency,
// rather than as the dialog's box stops at the first character that is no
// digit: "16MHz" is 16000000 Hz, "16 MHz" is refused. A zero or negative
// clock gets the answer's own message, as the box's does.
std::optional<std::string> ReadClockStrictly(Options& options, std::string_view raw) {
  const kalvo::ClockReading clock = kalvo::ReadClock(options.clockText);
  switch (clock.status) {
    case kalvo::TargetStatus::kMalformed:
      return "kalvo-cli: CLOCK \"" + Escaped(raw) +
             "\": write a whole number of hertz with Hz (the default), kHz or MHz, such as "
             "16000000, 16MHz or 7.3728MHz\n";
    case kalvo::TargetStatus::kTooLarge:
      return "kalvo-cli: CLOCK \"" + Escaped(raw) + "\": at most 2147483647 Hz\n";
    case kalvo::TargetStatus::kOk:
    case kalvo::TargetStatus::kZero:
    case kalvo::TargetStatus::kNegative:
      break;
  }
  options.clockText.clear();
  kalvo::AppendDecimal(options.clockText, clock.hz);
  return std::nullopt;
}

// What the options say together, once all are read: the rules between
// them, the box texts, the timer the part must have.
ParsedCommandLine Checked(Reading reading, const std::vector<std::string_view>& boxes) {
  Options& options = reading.options;
  if (const auto problem = WaveProblem(options, reading.dutyGiven)) return Failure(*problem);
  if (options.board != nullptr) {
    const kalvo::AvrPart* part =
        kalvo::PartOnBoard(*options.board, reading.partGiven ? options.part : nullptr);
    if (part == nullptr) {
      return Failure("kalvo-cli: --board " + EncodeUtf8(options.board->name) + " has the " +
                     EncodeUtf8(options.board->partName) + ", not the " +
                     EncodeUtf8(options.part->name) + "\n");
    }
    options.part = part;
  }
  const std::size_t wanted = options.target ? 1 : 2;
  if (const auto problem = BoxCountProblem(boxes, wanted)) return Problem(*problem);
  auto clockText = DecodeUtf8(boxes[0]);
  if (!clockText) return Problem("CLOCK is not UTF-8 text");
  options.clockText = std::move(*clockText);
  if (!options.Classic()) {
    if (const auto problem = ReadClockStrictly(options, boxes[0])) return Failure(*problem);
  }
  if (!options.target) {
    auto periodText = DecodeUtf8(boxes[1]);
    if (!periodText) return Problem("PERIOD is not UTF-8 text");
    // The fragment copies PERIOD into its handler's comment line, where a
    // line break would end the comment and leave the rest as code.
    if (HoldsControlCharacter(*periodText)) {
      return Failure("kalvo-cli: PERIOD \"" + Escaped(boxes[1]) +
                     "\" holds a control character: write a number of milliseconds\n");
    }
    options.periodText = std::move(*periodText);
  }
  if (!options.wave) options.timer = kalvo::InterruptTimers(*options.part, options.timer);
  if (kalvo::AsksMissingTimer(*options.part, options.timer, options.wave.has_value())) {
    return Failure(MissingTimerText(*options.part, options.timer.id));
  }
  if (const auto problem = ProofProblem(options)) return Failure(*problem);
  if (const auto problem = TimerClockProblem(options)) return Failure(*problem);
  return {std::move(options), {}};
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
  Reading reading;
  std::vector<std::string_view> boxes;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // After "--" every argument is a box text, as in other GNU programs.
    if (optionsEnded) {
      boxes.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const Option* option = OptionOf(arg);
    if (option == nullptr) {
      if (arg.size() > 2 && arg.substr(0, 2) == "--") {
        return Problem("unrecognized option '" + Escaped(arg) + "'");
      }
      boxes.push_back(arg);
      continue;
    }
    switch (option->kind) {
      case OptionKind::kAction:
        reading.options.action = option->action;
        return {std::move(reading.options), {}};
      case OptionKind::kFlag:
        option->set(reading.options);
        break;
      case OptionKind::kValue: {
        const std::optional<std::string_view> value = OptionValue(args, i, option->name);
        const ReadProblem problem =
            value || option->missingReadsEmpty
                ? option->read(reading, option->name, value.value_or(std::string_view()))
                : MissingValue(option->name);
        if (problem) return std::move(*problem);
        break;
      }
      case OptionKind::kHelpOnly:
        break;
    }
  }
  return Checked(std::move(reading), boxes);
}

std::string OptionsHelpText() {
  // "  --mcu NAME    write ...": the text starts in column 16, after the
  // label and at least one space, two when the label reaches into it.
  constexpr std::size_t kLabelColumn = 16;
  constexpr std::string_view kIndent = "                ";
  std::string text;
  for (const Option& option : kOptions) {
    std::string label = "  " + std::string(option.name);
    if (!option.argument.empty()) label += " " + std::string(option.argument);
    label.resize(label.size() < kLabelColumn ? kLabelColumn : label.size() + 2, ' ');
    text += label;
    for (std::size_t start = 0;;) {
      const std::size_t end = option.help.find('\n', start);
      text += option.help.substr(start, end - start);
      text += '\n';
      if (end == std::string_view::npos) break;
      text += kIndent;
      start = end + 1;
    }
  }
  return text;
}

}  // namespace kalvo::cli
