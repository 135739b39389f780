#pragma once
// What kalvo-cli says about itself: the --help and --version texts, and the
// short form of a usage error.

#include <string>
#include <string_view>

namespace kalvo::cli {

// The --help text, with the known parts grouped by their timers.
[[nodiscard]] std::string UsageText();

// The --version text, the version of the build and the licence:
// "kalvo-cli 1.0.0.1\nLicense: MIT ...\n".
[[nodiscard]] std::string VersionText();

// A wrong command line as GNU programs report it: the problem, then where to
// read more. UsageError("missing PERIOD") ->
// "kalvo-cli: missing PERIOD\nTry 'kalvo-cli --help' for more information.\n".
[[nodiscard]] std::string UsageError(std::string_view problem);

// A text that already names the problem ("kalvo-cli: ...\n"), with the same
// last line as UsageError.
[[nodiscard]] std::string WithHelpHint(std::string text);

}  // namespace kalvo::cli
