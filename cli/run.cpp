#include "cli/run.h"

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

// "CAPTION: TEXT" on stderr, or the JSON error object on stdout, with the
// hints that name this program's options.
CommandOutput ReportMessage(const kalvo::cli::Options& options,
                            const kalvo::AnswerMessage& message) {
  const std::u16string text = message.TextWithHints(kalvo::cli::HintsFor(options.language));
  if (options.json) return {kalvo::cli::JsonMessage(text, message.caption), {}, kExitMessage};
  return {{}, kalvo::EncodeUtf8(message.caption) + ": " + kalvo::EncodeUtf8(text) + "\n",
          kExitMessage};
}

// A wave on a pin: the fragment, the table of every pair tried, or JSON.
CommandOutput RunWave(const kalvo::cli::Options& options) {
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
  if (options.json) return Text(kalvo::cli::JsonWaveAnswer(options, answer));
  return CodeAndTable(options, answer.code, [&answer] { return kalvo::cli::WaveTableText(answer); });
}

CommandOutput Run(const kalvo::cli::Options& options) {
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
  question.timerClock = options.timerClockName;
  question.externalClockHz = options.timerClockHz;
  // The dialog's question gets the dialog's answer: TOP at most 0xFFFE.
  question.dialogLimits = classic;
  question.keepRows = options.table;
  question.texts = &kalvo::TextsFor(options.language);
  question.lineEnd = options.crlf ? kalvo::kCrLf : kalvo::kLf;
  const kalvo::TimerAnswer answer = kalvo::AnswerTimer(question);
  if (answer.message) return ReportMessage(options, *answer.message);

  if (options.json) {
    return Text(classic ? kalvo::cli::JsonPrescalerAnswer(options, answer)
                        : kalvo::cli::JsonAnswer(options, answer));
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
