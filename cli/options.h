#pragma once
// The command line of kalvo-cli, read into one struct.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/line_ends.h"
#include "core/answer/question_reader.h"

namespace kalvo::cli {

// What the command line asks for: a run, the usage, one of the lists (the
// parts, their timers, their waves) or the version.
enum class Action { kRun, kHelp, kListParts, kListTimers, kListWaves, kVersion };

// Everything the command line says: the question it asks (read by the
// core's reader, with the defaults of a plain run) and how to show the
// answer.
struct Options : kalvo::Question {
  Action action = Action::kRun;
  bool code = true;                                      // false with --table-only
  bool table = false;                                    // --table or --table-only
  bool json = false;
  bool crlf = kCrlfByDefault;                            // --crlf or --lf
};

// Either the options, or the text for stderr that says what is wrong with
// the command line: the problem (the unknown part with the known ones), then
// "Try 'kalvo-cli --help' for more information."
struct ParsedCommandLine {
  std::optional<Options> options;
  std::string error;
};

// Reads the arguments after the program name into the question's fields,
// refusing the first bad value in the order given, then reads the question
// (kalvo::ReadQuestion). "--help", "--list-mcus", "--list-timers",
// "--list-waves" and "--version" end the reading where they stand.
// Anything not starting with "--" is a box text, "-5" included, and so is
// everything after "--": CLOCK, then PERIOD unless --period or --freq is
// given. Example: {"--mcu", "ATMEGA328P", "16000000", "1000"} -> part
// ATmega328P, clock u"16000000", period u"1000".
[[nodiscard]] ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args);

// The options' lines of --help, one entry an option, in the order of the
// table the command line is read by.
[[nodiscard]] std::string OptionsHelpText();

}  // namespace kalvo::cli
