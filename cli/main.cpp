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
#include "cli/run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = kalvo::cli::CommandLineArguments(argc, argv);
  const std::vector<std::string_view> args(arguments.begin(), arguments.end());
  const kalvo::cli::CommandOutput output = kalvo::cli::RunCommandLine(args);
  kalvo::cli::Write(stderr, output.err);
  kalvo::cli::Write(stdout, output.out);
  // Text that did not reach its reader is no answer.
  if (std::fflush(stdout) != 0 && output.status == kalvo::cli::kExitText) {
    return kalvo::cli::kExitMessage;
  }
  return output.status;
}
