#pragma once
// What kalvo-cli says about itself: the --help text.

#include <string>

namespace kalvo::cli {

// The --help text, with the known parts grouped by their timers.
[[nodiscard]] std::string UsageText();

}  // namespace kalvo::cli
