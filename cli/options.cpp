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
    if (options.part->InterruptProof(timer.id).Simulated()) return std::nullopt;
    return "kalvo-cli: " + TimerNameText(timer) + " of the " + EncodeUtf8(options.part->name) +
           " is proven by compiling only: no simulator here runs it\n";
  }
  if (kalvo::TimersProvenAtLeast(*options.part, kalvo::Proof::kSimulated).empty()) {
    return "kalvo-cli: no timer of the " + EncodeUtf8(options.part->name) +
           " runs in a simulator here; its timers are proven by compiling only\n";
  }
  return std::nullopt;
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
                "write the fragment for part NAME, also --mcu=NAME (case is\n"
                "ignored; default atmega8). Every part but the ATmega8 gets\n"
                "a header line naming it, such as //器件:ATmega328P"),
    ValueOption("--timer", "N", ReadTimer,
                "use Timer/Counter N (0 to 5) of the part, over its full\n"
                "range of TOP (0xFF or 0xFFFF) and its own prescalers;\n"
                "the header names the timer. Timer4 of the ATmega32U4 is\n"
                "its 10-bit high-speed timer: normal mode, the counter\n"
                "cleared after OCR4C (3 to 0x3FF, written through TC4H),\n"
                "an overflow every N x (OCR4C + 1) cycles, N 1 to 16384;\n"
                "its clock the system clock, not the PLL. On the newer\n"
                "parts (megaAVR 0, tinyAVR 0/1/2, AVR Dx/Ex) N is tca0,\n"
                "tca1 or tcb0 to tcb4: TCA in normal mode, an overflow\n"
                "every N x (PER + 1) cycles of CLK_PER / 1 to 1024; TCB in\n"
                "periodic-interrupt mode, every (CCMP + 1) cycles of\n"
                "CLK_PER or CLK_PER / 2 (TCB's third clock, TCA's, would\n"
                "tie two timers: left out). CLOCK is then CLK_PER, after\n"
                "the main clock prescaler"),
    HelpOnly("--timer", "any",
                "try every timer of the part and take the smallest error;\n"
                "between equal errors the first of 1, 3, 4, 5, 2, 0 (the\n"
                "16-bit timers, then Timer0, often the system tick, last),\n"
                "or of tca0, tca1, tcb0 ... tcb4 (TCA has eight divisors\n"
                "to TCB's two); on a part a simulator runs, only the timers\n"
                "it runs unless --proof compiled. A part without Timer1 (the\n"
                "newer parts) tries them all when --timer is left out"),
    ValueOption("--proof", "P", ReadProof,
                "simulated: only timers whose fragments run in a simulator;\n"
                "compiled: also those no simulator here runs, whose every\n"
                "fragment is built with -Werror against the part's avr-libc\n"
                "header and checked against a separate model. The header\n"
                "and --json (\"proof\", \"simulator\") then say which; a\n"
                "compiled timer's fragment always says so", true),
    ValueOption("--period", "T", ReadTarget,
                "the wanted period with a unit: s, ms (the default) or us\n"
                "(also µs), such as 2.5ms, 250us, 10s; at most nine digits\n"
                "after the point in seconds. Leave out PERIOD"),
    ValueOption("--freq", "F", ReadTarget,
                "the wanted interrupt rate: Hz (the default), kHz or MHz,\n"
                "such as 38kHz, 44100, 0.5Hz. Leave out PERIOD"),
    FlagOption("--postscale", [](Options& o) { o.postscale = true; },
                "also count K interrupts (1 to 65535) in the handler, for\n"
                "periods longer than one timer cycle; on equal errors the\n"
                "smaller K wins\n"
                "With --period, --freq or --postscale the header also gives\n"
                "the error in ppm and the achieved period and frequency."),
    ValueOption("--output", "toggle", ReadWave,
                "a square wave on OCnA instead of an interrupt: CTC mode,\n"
                "the pin toggling on every compare match, so the wave's\n"
                "frequency is CLOCK / (2 x prescaler x (TOP + 1)); --freq or\n"
                "--period give the wave's. Every timer of the part is tried\n"
                "unless --timer names one; the hardware drives the pin, so\n"
                "there is no handler and TOP 0 is fine"),
    ValueOption("--pwm", "fast|phase", ReadWave,
                "PWM on a pin: fast, CLOCK / (prescaler x (TOP + 1)),\n"
                "high for OCR + 1 of TOP + 1 steps; phase-correct,\n"
                "CLOCK / (2 x prescaler x TOP), high for OCR of TOP steps.\n"
                "16-bit timers keep TOP in ICRn (modes 14 and 10, any\n"
                "channel), 8-bit timers in OCRnA with the duty on OCnB\n"
                "(modes 7 and 5); channel A of an 8-bit timer, or a timer\n"
                "with one output, has TOP 0xFF only. TOP is at least 3.\n"
                "The smallest error in frequency wins, then the smaller\n"
                "prescaler (finer duty steps), then the --timer any order\n"
                "Square waves and fast PWM are measured on the pin in\n"
                "simavr, phase-correct PWM on the ATmega328P and the\n"
                "ATtiny85's Timer1 square wave (from CLOCK) in avr8js;\n"
                "--list-waves says which pin each proved. The others are\n"
                "proven by compiling each fragment against the part's header\n"
                "and by a model that tries every TOP\n"
                "On the newer parts: TCA's square wave is its frequency mode\n"
                "on WO0, CLOCK / (2 x N x (CMP0 + 1)); its fast PWM is single\n"
                "slope, CLOCK / (N x (PER + 1)), high for CMPn of PER + 1\n"
                "steps, PER 3 to 0xFFFE; phase is dual slope, CLOCK /\n"
                "(2 x N x PER), high for CMPn of PER steps. TCB's PWM is its\n"
                "8-bit PWM, CLOCK / (N x (CCMPL + 1)), high for CCMPH of\n"
                "CCMPL + 1 steps, CCMPL 3 to 0xFE, N 1 or 2 (TCA's clock is\n"
                "left out: it would tie the two timers); TCB has no toggle\n"
                "or dual slope, so its square wave is that PWM at half duty.\n"
                "The fragment routes the pin (PORTMUX) and resets TCA, which\n"
                "also ends an Arduino core's split mode. Compiled against\n"
                "each part's header, not simulated\n"
                "Timer4 of the ATmega32U4: its square wave toggles OC4A in\n"
                "normal mode, CLOCK / (2 x N x (OCR4C + 1)); its fast PWM\n"
                "is a classic timer's on OC4A, OC4B or OC4D, TOP in OCR4C\n"
                "(3 to 0x3FF); phase is its phase and frequency correct\n"
                "PWM on the same pins, dual slope, CLOCK / (2 x N x OCR4C),\n"
                "high for OCR4x of OCR4C steps. Compiled against the\n"
                "header, not simulated\n"
                "Timer1 of the ATtiny25/45/85 (--timer 1 or --pll): its\n"
                "square wave toggles OC1A, CTC1 clearing after OCR1C,\n"
                "CLOCK / (2 x N x (OCR1C + 1)); its PWM on OC1A or OC1B,\n"
                "CLOCK / (N x (OCR1C + 1)), high for OCR1x + 1 steps\n"
                "(OCR1x = 0 holds the pin low, so never one step), N 1 to\n"
                "16384. Compiled against the header, not simulated, but\n"
                "for the ATtiny85's square wave from CLOCK (avr8js)"),
    FlagOption("--pll", [](Options& o) { o.timerClock = kalvo::ClockSource::kPll; },
                "clock the wave's timer from the PLL instead of CLOCK:\n"
                "Timer1 of the ATtiny25/45/85 counts 64 MHz, 8 x the\n"
                "internal RC oscillator (PCKE); the fragment starts the\n"
                "PLL and waits for its lock (100 us in cycles of CLOCK,\n"
                "then PLOCK). Implies --timer 1 there"),
    ValueOption("--duty", "D", ReadDuty,
                "the PWM duty in percent, 0 to 100, such as 25, 12.5 or\n"
                "50% (default 50); it rounds to the nearest step, an exact\n"
                "half up. Fast PWM at 0 % leaves the compare output off and\n"
                "holds the pin low; 100 % and phase-correct 0 % and 100 %\n"
                "are the hardware's own steady levels"),
    ValueOption("--channel", "A|B|C|D", ReadChannel,
                "the OCnx pin of the wave; default A where TOP is in\n"
                "ICRn or for the square wave, B where PWM keeps TOP in OCRnA.\n"
                "D is OC4D of the ATmega32U4 (Timer4, default A). TCA's\n"
                "outputs are 0, 1 and 2 (WO0 to WO2, default 0); a TCB\n"
                "has one, WO"),
    ValueOption("--board", "NAME", ReadBoard,
                "uno, nano, mega, leonardo or micro: the board's part, and\n"
                "the pin named as the board prints it (OC1A = PB1 is D9 on\n"
                "an Uno; OC4A, OC4B, OC4D are D13, D10, D6 on a Leonardo or\n"
                "Micro); the header warns when the Arduino core's own\n"
                "Timer0 (millis, delay) is the one chosen. nano-every: the\n"
                "ATmega4809, and a note on each timer its Arduino core\n"
                "keeps (TCB3 millis, TCA0 and TCB0/1 PWM, tone, Servo);\n"
                "its waves on its routes: TCA0 on port B (D9, D10, D5),\n"
                "TCB0 on PF4 (D6), TCB1 on PF5 (D3)\n"
                "Interrupts faster than one every 64 system cycles are\n"
                "refused with --timer, --period or --freq: even an empty\n"
                "handler takes about 30 cycles there and back"),
    ValueOption("--lang", "LANG", ReadLanguage,
                "zh (the default) or en: the language of every text", true),
    FlagOption("--table", [](Options& o) { o.table = true; },
                "after the fragment, one row per prescaler (per timer and\n"
                "prescaler with the options above): timer ticks, TOP, the\n"
                "period it produces, its error in system cycles and in ppm\n"
                "of the period, whether it is feasible and whether it is\n"
                "the one chosen"),
    FlagOption("--table-only", SetTableOnly,
                "the table without the fragment"),
    FlagOption("--json", [](Options& o) { o.json = true; },
                "one JSON object on stdout instead of text; a message\n"
                "becomes {\"error\": {\"text\": ..., \"caption\": ...}}"),
    FlagOption("--crlf", [](Options& o) { o.crlf = true; },
                "end lines with CR LF, as in the Windows program; the default\n"
                "of kalvo-cli.exe, the build for Windows"),
    FlagOption("--lf", [](Options& o) { o.crlf = false; },
                "end lines with LF; the default on Linux"),
    ActionOption("--list-mcus", Action::kListParts,
                "print the known parts, one a line, with the register that\n"
                "holds Timer1's OCIE1A and the timers --timer any tries"),
    ActionOption("--list-timers", Action::kListTimers,
                "print every timer of every part, one a line, with its\n"
                "interrupt's proof: \"atmega16 0 compiled\", and the\n"
                "simulator that measured it: \"atmega8 1 simulated simavr\""),
    ActionOption("--list-waves", Action::kListWaves,
                "print every wave of every part on its pin, one a line,\n"
                "with its proof: \"atmega328p 1 phase A PB1 simulated avr8js\""),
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
