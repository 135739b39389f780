// kalvo-cli: the Generate button for scripts and Linux users. The two box
// texts come from the command line; the calculation and the text from the
// core. Options pick the part, add the table of every prescaler, or turn the
// output into JSON.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/example_code.h"
#include "core/generate.h"
#include "cli/json_text.h"
#include "cli/options.h"
#include "core/prescaler_table.h"
#include "cli/table_text.h"
#include "cli/usage.h"
#include "cli/utf8.h"

namespace {

constexpr int kExitText = 0;
constexpr int kExitMessage = 1;
constexpr int kExitUsage = 2;

void Write(std::FILE* stream, std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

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

int Run(const kalvo::cli::Options& options) {
  const kalvo::Calculation calculation = kalvo::Calculate(options.clockText, options.periodText);
  if (calculation.message) {
    const kalvo::Message& message = *calculation.message;
    if (options.json) {
      Write(stdout, kalvo::cli::JsonMessage(message));
    } else {
      Write(stderr, kalvo::cli::EncodeUtf8(message.caption) + ": " +
                        kalvo::cli::EncodeUtf8(message.text) + "\n");
    }
    std::fflush(stdout);
    return kExitMessage;
  }

  std::string text;
  if (options.code) {
    text =
        WithLineEnds(kalvo::cli::EncodeUtf8(kalvo::BuildExampleCode(
                         calculation.clock, calculation.setting, options.periodText, options.part)),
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
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const kalvo::cli::ParsedCommandLine commandLine = kalvo::cli::ParseCommandLine(args);
  if (!commandLine.options) {
    Write(stderr, commandLine.error);
    return kExitUsage;
  }
  switch (commandLine.options->action) {
    case kalvo::cli::Action::kHelp:
      Write(stdout, kalvo::cli::UsageText());
      return Flushed();
    case kalvo::cli::Action::kListParts:
      Write(stdout, kalvo::cli::PartListText());
      return Flushed();
    case kalvo::cli::Action::kRun:
      break;
  }
  return Run(*commandLine.options);
}
