#pragma once
// What kalvo-cli says about itself: the --help and --version texts.

#include <string>

namespace kalvo::cli {

// The --help text, with the known parts grouped by their timers.
[[nodiscard]] std::string UsageText();

// The --version line, with the version of the build: "kalvo-cli 1.0.0.1\n".
[[nodiscard]] std::string VersionText();

}  // namespace kalvo::cli
