// kalvo-cli: the Generate button for scripts and the command lines of Linux
// and Windows. The two box texts come from the command line; the calculation
// and the text from the core. Options pick the part, add the table of every
// prescaler, or turn the output into JSON.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/console.h"
#include "cli/json_text.h"
#include "cli/options.h"
#include "cli/part_text.h"
#include "cli/table_text.h"
#include "cli/usage.h"
#include "core/example_code.h"
#include "core/generate.h"
#include "core/prescaler_table.h"
#include "core/timer_answer.h"
#include "core/utf8.h"

namespace {

constexpr int kExitText = 0;
constexpr int kExitMessage = 1;
constexpr int kExitUsage = 2;

using kalvo::cli::Write;

// The core writes CR LF, as the Windows edit box wants it; a terminal wants LF.
std::string WithLineEnds(std::string_view text, bool crlf) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' && crlf) out += '\r';
    out += text[i];
  }
  return out;
}

int Flushed() { return std::fflush(stdout) == 0 ? kExitText : kExitMessage; }

int ReportMessage(const kalvo::cli::Options& options, std::string_view json,
                  std::u16string_view caption, std::u16string_view text) {
  if (options.json) {
    Write(stdout, json);
  } else {
    Write(stderr, kalvo::EncodeUtf8(caption) + ": " + kalvo::EncodeUtf8(text) + "\n");
  }
  std::fflush(stdout);
  return kExitMessage;
}

// Any timer, target or software count: the planner over the part's timers.
int RunPlanned(const kalvo::cli::Options& options) {
  kalvo::TimerQuestion question;
  question.part = &options.part;
  question.timer = options.timer;
  question.anyTimer = options.anyTimer;
  question.clockText = options.clockText;
  question.periodText = options.periodText;
  if (options.targetKind) {
    question.target = *options.targetKind == kalvo::TargetKind::kPeriod
                          ? kalvo::ParsePeriod(options.targetText)
                          : kalvo::ParseFrequency(options.targetText);
  }
  question.postscale = options.postscale;
  question.texts = &kalvo::TextsFor(options.language);
  const kalvo::TimerAnswer answer = kalvo::AnswerTimer(question);
  if (answer.message) {
    return ReportMessage(options, kalvo::cli::JsonMessage(*answer.message), answer.message->caption,
                         answer.message->text);
  }
  std::string text;
  if (options.code) text = WithLineEnds(kalvo::EncodeUtf8(answer.code), options.crlf);
  if (options.json) {
    Write(stdout, kalvo::cli::JsonAnswer(options, answer, text));
    return Flushed();
  }
  if (options.table) {
    if (options.code) text += WithLineEnds("\n", options.crlf);
    text += WithLineEnds(kalvo::cli::PlanTableText(answer, options.postscale), options.crlf);
  }
  Write(stdout, text);
  return Flushed();
}

// The dialog's question and text, Timer1 with TOP up to 0xFFFE.
int RunClassic(const kalvo::cli::Options& options) {
  const kalvo::Texts& texts = kalvo::TextsFor(options.language);
  const kalvo::Calculation calculation =
      kalvo::Calculate(options.clockText, options.periodText, texts);
  if (calculation.message) {
    const kalvo::Message& message = *calculation.message;
    return ReportMessage(options, kalvo::cli::JsonMessage(message), message.caption, message.text);
  }

  std::string text;
  if (options.code) {
    text = WithLineEnds(
        kalvo::EncodeUtf8(kalvo::BuildExampleCode(calculation.clock, calculation.setting,
                                                       options.periodText, options.part, texts)),
        options.crlf);
  }
  const auto rows = kalvo::PrescalerTable(calculation.clock, calculation.period);
  if (options.json) {
    Write(stdout, kalvo::cli::JsonResult(options, calculation, text, rows));
    return Flushed();
  }
  if (options.table) {
    if (options.code) text += WithLineEnds("\n", options.crlf);
    text += WithLineEnds(kalvo::cli::PrescalerTableText(rows), options.crlf);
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
    case kalvo::cli::Action::kVersion:
      Write(stdout, WithLineEnds(kalvo::cli::VersionText(), crlf));
      return Flushed();
    case kalvo::cli::Action::kRun:
      break;
  }
  const kalvo::cli::Options& options = *commandLine.options;
  return options.Classic() ? RunClassic(options) : RunPlanned(options);
}
