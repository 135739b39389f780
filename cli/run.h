#pragma once
// Everything kalvo-cli does with its arguments, apart from the console: the
// text for stdout and for stderr and the exit status, so that main() only
// writes them out and a test or a fuzzer can run the program in process.

#include <string>
#include <string_view>
#include <vector>

namespace kalvo::cli {

// The exit status: 0 code printed, 1 message printed (on stderr as
// "CAPTION: TEXT", or as JSON on stdout), 2 wrong arguments.
inline constexpr int kExitText = 0;
inline constexpr int kExitMessage = 1;
inline constexpr int kExitUsage = 2;

struct CommandOutput {
  std::string out;  // UTF-8, for stdout
  std::string err;  // UTF-8, for stderr
  int status = kExitText;
};

// What kalvo-cli prints for the arguments after the program name. Example:
// {"7372800", "1000"} -> the dialog's fragment on `out`, status 0;
// {"--timer"} -> a usage error on `err`, status 2.
[[nodiscard]] CommandOutput RunCommandLine(const std::vector<std::string_view>& args);

}  // namespace kalvo::cli
