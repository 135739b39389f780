#include "cli/options.h"

#include <algorithm>
#include <iterator>

#include "cli/part_text.h"
#include "cli/usage.h"
#include "core/answer/question_fields.h"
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
  if (boxes.size() > wanted) return "unexpected argument '" + std::string(boxes[wanted]) + "'";
  return std::nullopt;
}

constexpr std::string_view kPeriodForms =
    "a decimal number with s, ms (the default) or us, such as 2.5ms, 250us, 10s or\n"
    "0.000125s, with at most nine digits after the point in seconds";
constexpr std::string_view kFrequencyForms =
    "a decimal number with Hz (the default), kHz or MHz, such as 38kHz, 44100 or\n"
    "0.5Hz, with at most nine digits after the point in hertz";

std::string BadValue(std::string_view option, std::string_view value, std::string_view forms) {
  return "kalvo-cli: " + std::string(option) + " \"" + std::string(value) + "\": write " +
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
  if (kalvo::AsksOneTimer(options.timer, options.wave.has_value())) {
    const kalvo::TimerRow& timer = *options.part->Timer(options.timer.id);
    if (timer.proof == kalvo::Proof::kSimulated) return std::nullopt;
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
    return Failure("kalvo-cli: --timer \"" + std::string(value) +
                   "\": write a timer number 0 to 5, tca0, tca1, tcb0 to tcb4, or any\n");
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
    return Failure("kalvo-cli: " + std::string(name) + " \"" + std::string(value) +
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
    return Failure("kalvo-cli: --duty \"" + std::string(value) +
                   "\": write a percentage from 0 to 100, such as 25, 12.5 or 50%\n");
  }
  reading.options.duty = *duty;
  reading.dutyGiven = true;
  return std::nullopt;
}

ReadProblem ReadChannel(Reading& reading, std::string_view /*name*/, std::string_view value) {
  const auto channel = kalvo::ReadChannel(DecodeUtf8(value).value_or(u""));
  if (!channel) return Failure("kalvo-cli: --channel takes A, B or C\n");
  reading.options.channel = *channel;
  return std::nullopt;
}

ReadProblem ReadBoard(Reading& reading, std::string_view /*name*/, std::string_view value) {
  const auto decoded = DecodeUtf8(value);
  reading.options.board = decoded ? kalvo::FindBoard(*decoded) : nullptr;
  if (reading.options.board == nullptr) {
    return Failure("kalvo-cli: --board \"" + std::string(value) +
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

// The options that take a value, as "--name VALUE" or "--name=VALUE" (the
// usage text describes each), and the function that reads it. A missing
// value is a usage error, but for the options that say what they take
// (--proof and --lang): they read it as the empty value they refuse.
struct ValueOption {
  std::string_view name;
  ReadProblem (*read)(Reading&, std::string_view name, std::string_view value) = nullptr;
  bool missingReadsEmpty = false;
};
constexpr ValueOption kValueOptions[] = {
    {.name = "--mcu", .read = ReadPart},
    {.name = "--timer", .read = ReadTimer},
    {.name = "--proof", .read = ReadProof, .missingReadsEmpty = true},
    {.name = "--period", .read = ReadTarget},
    {.name = "--freq", .read = ReadTarget},
    {.name = "--lang", .read = ReadLanguage, .missingReadsEmpty = true},
    {.name = "--output", .read = ReadWave},
    {.name = "--pwm", .read = ReadWave},
    {.name = "--duty", .read = ReadDuty},
    {.name = "--channel", .read = ReadChannel},
    {.name = "--board", .read = ReadBoard},
};

// The options that stand alone, written exactly so.
struct FlagOption {
  std::string_view name;
  void (*set)(Options&);
};
constexpr FlagOption kFlagOptions[] = {
    {"--postscale", [](Options& o) { o.postscale = true; }},
    {"--table", [](Options& o) { o.table = true; }},
    {"--table-only",
     [](Options& o) {
       o.table = true;
       o.code = false;
     }},
    {"--json", [](Options& o) { o.json = true; }},
    {"--crlf", [](Options& o) { o.crlf = true; }},
    {"--lf", [](Options& o) { o.crlf = false; }},
};

// The options that end the reading where they stand: what to print instead
// of an answer.
struct ActionOption {
  std::string_view name;
  Action action;
};
constexpr ActionOption kActionOptions[] = {
    {"--help", Action::kHelp},
    {"--list-mcus", Action::kListParts},
    {"--list-timers", Action::kListTimers},
    {"--version", Action::kVersion},
};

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
  if (!options.target) {
    auto periodText = DecodeUtf8(boxes[1]);
    if (!periodText) return Problem("PERIOD is not UTF-8 text");
    options.periodText = std::move(*periodText);
  }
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
    const auto action = std::find_if(std::begin(kActionOptions), std::end(kActionOptions),
                                     [arg](const ActionOption& o) { return arg == o.name; });
    if (action != std::end(kActionOptions)) {
      reading.options.action = action->action;
      return {std::move(reading.options), {}};
    }
    const auto valued = std::find_if(std::begin(kValueOptions), std::end(kValueOptions),
                                     [arg](const ValueOption& o) { return Is(arg, o.name); });
    if (valued != std::end(kValueOptions)) {
      const std::optional<std::string_view> value = OptionValue(args, i, valued->name);
      const ReadProblem problem =
          value || valued->missingReadsEmpty
              ? valued->read(reading, valued->name, value.value_or(std::string_view()))
              : MissingValue(valued->name);
      if (problem) return std::move(*problem);
      continue;
    }
    const auto flag = std::find_if(std::begin(kFlagOptions), std::end(kFlagOptions),
                                   [arg](const FlagOption& o) { return arg == o.name; });
    if (flag != std::end(kFlagOptions)) {
      flag->set(reading.options);
    } else if (arg.size() > 2 && arg.substr(0, 2) == "--") {
      return Problem("unrecognized option '" + std::string(arg) + "'");
    } else {
      boxes.push_back(arg);
    }
  }
  return Checked(std::move(reading), boxes);
}

}  // namespace kalvo::cli
