// kalvo-cli: the planner's answers for scripts and the command lines of
// Linux and Windows. Without --timer, --period, --freq and --postscale it
// asks the dialog's question and prints the dialog's text; options pick the
// part, add the table of every (timer, prescaler) tried, or turn the output
// into JSON.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/console.h"
#include "cli/hint_texts.h"
#include "cli/json_text.h"
#include "cli/options.h"
#include "cli/part_text.h"
#include "cli/table_text.h"
#include "cli/usage.h"
#include "cli/wave_text.h"
#include "core/text/fragment.h"
#include "core/answer/timer_answer.h"
#include "core/answer/wave_answer.h"
#include "core/text/utf8.h"

namespace {

constexpr int kExitText = 0;
constexpr int kExitMessage = 1;
constexpr int kExitUsage = 2;

using kalvo::cli::Write;

// kalvo-cli's own texts are written with LF; --crlf turns each into CR LF.
std::string WithLineEnds(std::string_view text, bool crlf) {
  if (!crlf) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

int Flushed() { return std::fflush(stdout) == 0 ? kExitText : kExitMessage; }

// "CAPTION: TEXT" on stderr, or the JSON error object on stdout, with the
// hints that name this program's options.
int ReportMessage(const kalvo::cli::Options& options, const kalvo::AnswerMessage& message) {
  const std::u16string text = message.TextWithHints(kalvo::cli::HintsFor(options.language));
  if (options.json) {
    Write(stdout, kalvo::cli::JsonMessage(text, message.caption));
  } else {
    Write(stderr, kalvo::EncodeUtf8(message.caption) + ": " + kalvo::EncodeUtf8(text) + "\n");
  }
  std::fflush(stdout);
  return kExitMessage;
}

// A wave on a pin: the fragment, the table of every pair tried, or JSON.
int RunWave(const kalvo::cli::Options& options) {
  kalvo::WaveQuestion question;
  question.part = options.part;
  question.board = options.board;
  question.timer = options.timer;
  question.leastProof = options.proof;
  question.clockText = options.clockText;
  question.target = *options.target;
  question.mode = *options.wave;
  question.channel = options.channel;
  question.channelAsked = options.channel != 0;
  question.duty = options.duty;
  question.timerClock = options.timerClock;
  question.keepRows = options.table;
  question.texts = &kalvo::TextsFor(options.language);
  question.waveTexts = &kalvo::WaveTextsFor(options.language);
  question.lineEnd = options.crlf ? kalvo::kCrLf : kalvo::kLf;
  const kalvo::WaveAnswer answer = kalvo::AnswerWave(question);
  if (answer.message) return ReportMessage(options, *answer.message);
  if (options.json) {
    Write(stdout, kalvo::cli::JsonWaveAnswer(options, answer));
    return Flushed();
  }
  std::string text;
  if (options.code) text = kalvo::EncodeUtf8(answer.code);
  if (options.table) {
    if (options.code) text += WithLineEnds("\n", options.crlf);
    text += WithLineEnds(kalvo::cli::WaveTableText(answer), options.crlf);
  }
  Write(stdout, text);
  return Flushed();
}

int Run(const kalvo::cli::Options& options) {
  if (options.wave) return RunWave(options);
  const bool classic = options.Classic();
  kalvo::TimerQuestion question;
  question.part = options.part;
  question.timer = options.timer;
  question.clockText = options.clockText;
  question.periodText = options.periodText;
  question.target = options.target;
  question.postscale = options.postscale;
  question.leastProof = options.proof;
  question.board = options.board;
  // The dialog's question gets the dialog's answer: TOP at most 0xFFFE.
  question.dialogLimits = classic;
  question.keepRows = options.table;
  question.texts = &kalvo::TextsFor(options.language);
  question.lineEnd = options.crlf ? kalvo::kCrLf : kalvo::kLf;
  const kalvo::TimerAnswer answer = kalvo::AnswerTimer(question);
  if (answer.message) return ReportMessage(options, *answer.message);

  if (options.json) {
    Write(stdout, classic ? kalvo::cli::JsonPrescalerAnswer(options, answer)
                          : kalvo::cli::JsonAnswer(options, answer));
    return Flushed();
  }
  std::string text;
  if (options.code) text = kalvo::EncodeUtf8(answer.code);
  if (options.table) {
    if (options.code) text += WithLineEnds("\n", options.crlf);
    text += WithLineEnds(classic ? kalvo::cli::PrescalerTableText(answer)
                                 : kalvo::cli::PlanTableText(answer, options.postscale),
                         options.crlf);
  }
  Write(stdout, text);
  return Flushed();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = kalvo::cli::CommandLineArguments(argc, argv);
  const std::vector<std::string_view> args(arguments.begin(), arguments.end());
  const kalvo::cli::ParsedCommandLine commandLine = kalvo::cli::ParseCommandLine(args);
  if (!commandLine.options) {
    Write(stderr, commandLine.error);
    return kExitUsage;
  }
  const bool crlf = commandLine.options->crlf;
  switch (commandLine.options->action) {
    case kalvo::cli::Action::kHelp:
      Write(stdout, WithLineEnds(kalvo::cli::UsageText(), crlf));
      return Flushed();
    case kalvo::cli::Action::kListParts:
      Write(stdout, WithLineEnds(kalvo::cli::PartListText(), crlf));
      return Flushed();
    case kalvo::cli::Action::kListTimers:
      Write(stdout, WithLineEnds(kalvo::cli::TimerListText(), crlf));
      return Flushed();
    case kalvo::cli::Action::kListWaves:
      Write(stdout, WithLineEnds(kalvo::cli::WaveListText(), crlf));
      return Flushed();
    case kalvo::cli::Action::kVersion:
      Write(stdout, WithLineEnds(kalvo::cli::VersionText(), crlf));
      return Flushed();
    case kalvo::cli::Action::kRun:
      break;
  }
  return Run(*commandLine.options);
}
