#pragma once
// The command line of kalvo-cli, read into one struct.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/avr_part.h"

namespace kalvo::cli {

// What the command line asks for: a run, the usage, or the list of parts.
enum class Action { kRun, kHelp, kListParts };

// Everything the command line says, with the defaults of a plain run.
struct Options {
  Action action = Action::kRun;
  kalvo::AvrPart part = kalvo::kDefaultPart;  // --mcu
  bool code = true;    // false with --table-only
  bool table = false;  // --table or --table-only
  bool json = false;
  bool crlf = false;
  std::u16string clockText;   // the two box texts, decoded from UTF-8
  std::u16string periodText;
};

// Either the options, or the text for stderr that says what is wrong with
// the command line (the usage, or the unknown part and the known ones).
struct ParsedCommandLine {
  std::optional<Options> options;
  std::string error;
};

// Reads the arguments after the program name. "--help" and "--list-mcus"
// end the reading where they stand. Anything not starting with "--" is a
// box text, "-5" included; there must be exactly two unless the action is
// not kRun. Example: {"--mcu", "ATMEGA328P", "16000000", "1000"} -> part
// ATmega328P, clock u"16000000", period u"1000".
[[nodiscard]] ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args);

}  // namespace kalvo::cli
