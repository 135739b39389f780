#include "cli/options.h"

#include <iterator>

#include "cli/part_text.h"
#include "cli/usage.h"
#include "core/text/quoted.h"
#include "core/text/utf8.h"

namespace kalvo::cli {
namespace {

using kalvo::Field;

// kalvo-cli's name for each field of a question, in Field's order, as its
// refusals name them. The core's target as a number and a unit apart is
// the page's; the command line gives a target with its unit.
constexpr std::u16string_view kFieldLabels[] = {
    u"--mcu",    u"--board",   u"--core",      u"--timer",     u"--proof", u"CLOCK",   u"PERIOD",
    u"--period", u"--freq",    u"NUMBER",      u"UNIT",    u"--postscale", u"--output",
    u"--pwm",    u"--duty",    u"--pulse",     u"--pulse-range", u"--channel", u"--pin",
    u"--pll",    u"--timer-clock",
    u"--capture", u"--range", u"--edge", u"--noise-canceller",
    u"--lang",
};
static_assert(std::size(kFieldLabels) == static_cast<std::size_t>(Field::kLanguage) + 1,
              "a label for every field");

// kalvo-cli's usage errors are in English, whatever --lang asks of the
// answer, as GNU programs' are.
const kalvo::ReadingTexts& kTexts = kalvo::kEnglishReadingTexts;

// Every failure here is a usage error, and so ends with the hint to --help:
// a text that names the problem in full ("kalvo-cli: ...\n")...
ParsedCommandLine Failure(std::string error) {
  return {std::nullopt, WithHelpHint(std::move(error))};
}

// ... or one short problem of the command line's grammar, in GNU's words.
ParsedCommandLine Problem(std::string_view problem) { return {std::nullopt, UsageError(problem)}; }

// For an option that ends the line without its value.
ParsedCommandLine MissingValue(std::string_view option) {
  return Problem("option '" + std::string(option) + "' requires a value");
}

// The core's refusal as a usage error: the field and its value quoted
// before a reason about the value alone; after a part not known, the
// known parts on lines of their own.
ParsedCommandLine Refused(const kalvo::Refusal& refusal) {
  std::string text = "kalvo-cli: ";
  if (refusal.aboutValue) {
    text += EncodeUtf8(kFieldLabels[static_cast<std::size_t>(refusal.field)]) + " \"" +
            EncodeUtf8(refusal.value) + "\": ";
  }
  text += EncodeUtf8(kalvo::RefusalText(refusal, kFieldLabels)) + "\n";
  if (refusal.field == Field::kPart && refusal.aboutValue) text += "known parts:\n" + KnownPartsText();
  return Failure(std::move(text));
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

// Where each field's text goes among the fields.
std::optional<std::string_view>* FieldText(kalvo::QuestionFields& fields, Field field) {
  switch (field) {
    case Field::kPart: return &fields.part;
    case Field::kBoard: return &fields.board;
    case Field::kCore: return &fields.core;
    case Field::kTimer: return &fields.timer;
    case Field::kProof: return &fields.proof;
    case Field::kClock: return &fields.clock;
    case Field::kPeriodBox: return &fields.periodBox;
    case Field::kPeriod: return &fields.period;
    case Field::kFrequency: return &fields.frequency;
    case Field::kNumber: return &fields.number;
    case Field::kUnit: return &fields.unit;
    case Field::kSquareWave: return &fields.squareWave;
    case Field::kPwm: return &fields.pwm;
    case Field::kDuty: return &fields.duty;
    case Field::kPulse: return &fields.pulse;
    case Field::kPulseRange: return &fields.pulseRange;
    case Field::kChannel: return &fields.channel;
    case Field::kPin: return &fields.pin;
    case Field::kTimerClock: return &fields.timerClock;
    case Field::kCapture: return &fields.capture;
    case Field::kRange: return &fields.range;
    case Field::kEdge: return &fields.edge;
    case Field::kLanguage: return &fields.language;
    case Field::kPostscale:
    case Field::kPll:
    case Field::kNoiseCanceler:
      break;
  }
  return nullptr;
}

// A target and a wave are each given once; every other option may be
// given again, and the last one stands.
bool GivenBefore(const kalvo::QuestionFields& fields, Field field) {
  switch (field) {
    case Field::kPeriod:
    case Field::kFrequency:
      return fields.period || fields.frequency;
    case Field::kSquareWave:
    case Field::kPwm:
      return fields.squareWave || fields.pwm;
    default:
      return false;
  }
}

void SetTableOnly(Options& options, kalvo::QuestionFields& /*fields*/) {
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
  Field field = Field::kPart;  // where a value option's text goes
  void (*set)(Options&, kalvo::QuestionFields&) = nullptr;
  Action action = Action::kRun;
  bool missingReadsEmpty = false;
  // Its lines in --help after "  --name ARGUMENT", each continued line
  // indented by the usage text.
  std::string_view help;
};
constexpr Option ValueOption(std::string_view name, std::string_view argument, Field field,
                             std::string_view help, bool missingReadsEmpty = false) {
  Option option;
  option.name = name;
  option.argument = argument;
  option.field = field;
  option.missingReadsEmpty = missingReadsEmpty;
  option.help = help;
  return option;
}
constexpr Option FlagOption(std::string_view name, void (*set)(Options&, kalvo::QuestionFields&),
                            std::string_view help) {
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
    ValueOption("--mcu", "NAME", Field::kPart,
                "the part, such as atmega328p (case ignored; default atmega8);\n"
                "--list-mcus lists them"),
    ValueOption("--timer", "N", Field::kTimer,
                "Timer/Counter N (0 to 5), its full TOP range and prescalers;\n"
                "tca0, tca1, tcb0 to tcb4 (CLOCK is CLK_PER); rtc, pit, wdt"),
    HelpOnly("--timer", "any",
                "every timer of the part, the smallest error; ties: 1 3 4 5 2 0,\n"
                "or TCA before TCB. Parts without Timer1 do this by default"),
    ValueOption("--proof", "P", Field::kProof,
                "simulated: only timers a simulator runs; compiled: also those\n"
                "proven by compiling against the part's header and a model", true),
    ValueOption("--period", "T", Field::kPeriod,
                "the period with a unit, s, ms (default) or us: 2.5ms, 250us;\n"
                "in place of PERIOD"),
    ValueOption("--freq", "F", Field::kFrequency,
                "the rate with a unit, Hz (default), kHz or MHz: 38kHz, 0.5Hz;\n"
                "in place of PERIOD"),
    FlagOption("--postscale", [](Options&, kalvo::QuestionFields& f) { f.postscale = true; },
                "also count K interrupts (1 to 65535) in the handler, for longer\n"
                "periods"),
    ValueOption("--output", "toggle", Field::kSquareWave,
                "a square wave on the timer's pin instead of an interrupt"),
    ValueOption("--pwm", "fast|phase", Field::kPwm,
                "fast or phase-correct PWM on the timer's pin"),
    FlagOption("--pll", [](Options&, kalvo::QuestionFields& f) { f.pll = true; },
                "clock the ATtiny25/45/85's Timer1 from its 64 MHz PLL (a wave;\n"
                "implies --timer 1)"),
    ValueOption("--timer-clock", "C", Field::kTimerClock,
                "the clock of --timer rtc, pit or 2, by its name on the part,\n"
                "such as int32k (the RTC's default), tosc32k, osc32k, extclk:HZ"),
    ValueOption("--duty", "D", Field::kDuty,
                "the PWM duty in percent, 0 to 100 (default 50); a list, 25,75,\n"
                "sets that many outputs of one timer, each at its own duty"),
    ValueOption("--pulse", "T", Field::kPulse,
                "the PWM's high time in place of --duty, as --period is read:\n"
                "1.5ms, 1500us (a servo's pulse)"),
    ValueOption("--pulse-range", "A:B", Field::kPulseRange,
                "with --pulse: the pulses swept, 1ms:2ms; their steps, and\n"
                "the finest step between equal errors"),
    ValueOption("--channel", "A|B|C|D", Field::kChannel,
                "the wave's pin: OCnA to OCnC, OC4D; 0, 1, 2 for TCA's\n"
                "WO0 to WO2; a list, A,B, in the order of --duty's list"),
    ValueOption("--pin", "P", Field::kPin,
                "the wave's pin: a port pin (PB1) or, with --board, as the board\n"
                "prints it (D9 or 9): every timer on it; a list, beside --duty's"),
    ValueOption("--capture", "KIND", Field::kCapture,
                "period, freq or pulse: measure a signal on a pin by input\n"
                "capture, in place of a target, across all of --range"),
    ValueOption("--range", "A:B", Field::kRange,
                "with --capture: the frequencies (50Hz:20kHz) or the periods or\n"
                "pulses (1ms:2ms) measured"),
    ValueOption("--edge", "E", Field::kEdge,
                "with --capture: rising (default) or falling, where a period\n"
                "starts; falling measures a pulse that is low"),
    FlagOption("--noise-canceller",
               [](Options&, kalvo::QuestionFields& f) { f.noiseCanceler = true; },
               "with --capture: the noise canceller (TCB: filter) on"),
    ValueOption("--board", "NAME", Field::kBoard,
                "uno, nano, mega, leonardo, micro or nano-every: its part, its\n"
                "pin names, and what the answer takes over from its Arduino core"),
    ValueOption("--core", "NAME", Field::kCore,
                "megatinycore or dxcore, with --mcu (not --board): what the\n"
                "answer takes over from that Arduino core on the part"),
    ValueOption("--lang", "LANG", Field::kLanguage,
                "zh (the default) or en: the language of every text", true),
    FlagOption("--table", [](Options& o, kalvo::QuestionFields&) { o.table = true; },
                "after the fragment, every (timer, prescaler) tried, with its\n"
                "TOP, period and error"),
    FlagOption("--table-only", SetTableOnly,
                "the table without the fragment"),
    FlagOption("--json", [](Options& o, kalvo::QuestionFields&) { o.json = true; },
                "one JSON object on stdout instead of text, a message as\n"
                "{\"error\": {\"text\": ..., \"caption\": ...}}"),
    FlagOption("--crlf", [](Options& o, kalvo::QuestionFields&) { o.crlf = true; },
                "end lines with CR LF (the default of kalvo-cli.exe)"),
    FlagOption("--lf", [](Options& o, kalvo::QuestionFields&) { o.crlf = false; },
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

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
  Options options;
  kalvo::QuestionFields fields;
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
        options.action = option->action;
        return {std::move(options), {}};
      case OptionKind::kFlag:
        option->set(options, fields);
        break;
      case OptionKind::kValue: {
        const std::optional<std::string_view> value = OptionValue(args, i, option->name);
        if (!value && !option->missingReadsEmpty) return MissingValue(option->name);
        if (GivenBefore(fields, option->field)) return Refused(kalvo::GivenTwice(option->field, kTexts));
        const std::string_view text = value.value_or(std::string_view());
        if (auto refusal = kalvo::CheckField(option->field, text, kTexts)) return Refused(*refusal);
        *FieldText(fields, option->field) = text;
        break;
      }
      case OptionKind::kHelpOnly:
        break;
    }
  }
  // CLOCK, then PERIOD unless a target option stands in its place.
  const std::size_t wanted = fields.period || fields.frequency ? 1 : 2;
  if (boxes.size() > wanted) return Problem("unexpected argument '" + Escaped(boxes[wanted]) + "'");
  if (!boxes.empty()) fields.clock = boxes[0];
  if (boxes.size() == 2) fields.periodBox = boxes[1];
  kalvo::QuestionReading reading = kalvo::ReadQuestion(fields, kTexts);
  if (!reading.question) return Refused(*reading.refusal);
  static_cast<kalvo::Question&>(options) = std::move(*reading.question);
  return {std::move(options), {}};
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
