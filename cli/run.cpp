#include "cli/run.h"

#include "cli/hint_texts.h"
#include "cli/options.h"
#include "cli/part_text.h"
#include "cli/table_text.h"
#include "cli/usage.h"
#include "cli/wave_text.h"
#include "core/answer/answer_json.h"
#include "core/text/fragment.h"
#include "core/answer/timer_answer.h"
#include "core/answer/wave_answer.h"
#include "core/text/utf8.h"

namespace {

using kalvo::cli::CommandOutput;
using kalvo::cli::kExitMessage;
using kalvo::cli::kExitText;
using kalvo::cli::kExitUsage;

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

CommandOutput Text(std::string text) { return {std::move(text), {}, kExitText}; }

// The fragment, the table of every pair tried (written by `table` only when
// asked), or both, an empty line between, as the options ask.
template <typename TableText>
CommandOutput CodeAndTable(const kalvo::cli::Options& options, std::u16string_view code,
                           const TableText& table) {
  std::string text;
  if (options.code) text = kalvo::EncodeUtf8(code);
  if (options.table) {
    if (options.code) text += WithLineEnds("\n", options.crlf);
    text += WithLineEnds(table(), options.crlf);
  }
  return Text(std::move(text));
}

// What the --json answer tells of the command line's question.
kalvo::AnswerJsonQuestion JsonQuestion(const kalvo::cli::Options& options) {
  kalvo::AnswerJsonQuestion question;
  question.part = options.part;
  question.proof = options.proof;
  if (options.target) question.target = options.targetText;
  if (options.Classic()) question.dialog = &kalvo::kDialogJson;
  question.code = options.code;
  question.table = options.table;
  if (options.wave) question.mode = *options.wave;
  question.board = options.board;
  question.timerClock = options.timerClock;
  return question;
}

// "CAPTION: TEXT" on stderr, or the JSON error object on stdout, with the
// hints that name this program's options.
CommandOutput ReportMessage(const kalvo::cli::Options& options,
                            const kalvo::AnswerMessage& message) {
  const std::u16string text = message.TextWithHints(kalvo::cli::HintsFor(options.language));
  if (options.json) return {kalvo::MessageJson(text, message.caption) + "\n", {}, kExitMessage};
  return {{}, kalvo::EncodeUtf8(message.caption) + ": " + kalvo::EncodeUtf8(text) + "\n",
          kExitMessage};
}

// A wave on a pin: the fragment, the table of every pair tried, or JSON.
CommandOutput RunWave(const kalvo::cli::Options& options) {
  kalvo::WaveQuestion question = kalvo::WaveQuestionOf(options);
  question.keepRows = options.table;
  question.lineEnd = options.crlf ? kalvo::kCrLf : kalvo::kLf;
  const kalvo::WaveAnswer answer = kalvo::AnswerWave(question);
  if (answer.message) return ReportMessage(options, *answer.message);
  if (options.json) {
    return Text(kalvo::WaveAnswerJson(JsonQuestion(options), answer).Close() + "\n");
  }
  return CodeAndTable(options, answer.code, [&answer] { return kalvo::cli::WaveTableText(answer); });
}

// A measurement: the fragment, or JSON.
CommandOutput RunCapture(const kalvo::cli::Options& options) {
  kalvo::CaptureQuestion question = kalvo::CaptureQuestionOf(options);
  question.lineEnd = options.crlf ? kalvo::kCrLf : kalvo::kLf;
  const kalvo::CaptureAnswer answer = kalvo::AnswerCapture(question);
  if (answer.message) return ReportMessage(options, *answer.message);
  if (options.json) {
    return Text(kalvo::CaptureAnswerJson(JsonQuestion(options), answer, *options.capture).Close() + "\n");
  }
  return Text(kalvo::EncodeUtf8(answer.code));
}

CommandOutput Run(const kalvo::cli::Options& options) {
  if (options.capture) return RunCapture(options);
  if (options.wave) return RunWave(options);
  const bool classic = options.Classic();
  kalvo::TimerQuestion question = kalvo::InterruptQuestionOf(options);
  question.keepRows = options.table;
  question.lineEnd = options.crlf ? kalvo::kCrLf : kalvo::kLf;
  const kalvo::TimerAnswer answer = kalvo::AnswerTimer(question);
  if (answer.message) return ReportMessage(options, *answer.message);

  if (options.json) {
    return Text(kalvo::TimerAnswerJson(JsonQuestion(options), answer).Close() + "\n");
  }
  return CodeAndTable(options, answer.code, [&] {
    return classic ? kalvo::cli::PrescalerTableText(answer)
                   : kalvo::cli::PlanTableText(answer, options.postscale);
  });
}

}  // namespace

namespace kalvo::cli {

CommandOutput RunCommandLine(const std::vector<std::string_view>& args) {
  const ParsedCommandLine commandLine = ParseCommandLine(args);
  if (!commandLine.options) return {{}, commandLine.error, kExitUsage};
  const bool crlf = commandLine.options->crlf;
  switch (commandLine.options->action) {
    case Action::kHelp:
      return Text(WithLineEnds(UsageText(), crlf));
    case Action::kListParts:
      return Text(WithLineEnds(PartListText(), crlf));
    case Action::kListTimers:
      return Text(WithLineEnds(TimerListText(), crlf));
    case Action::kListWaves:
      return Text(WithLineEnds(WaveListText(), crlf));
    case Action::kVersion:
      return Text(WithLineEnds(VersionText(), crlf));
    case Action::kRun:
      break;
  }
  return Run(*commandLine.options);
}

}  // namespace kalvo::cli
