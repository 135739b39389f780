#pragma once
// Runs the built kalvo-cli (KALVO_CLI_PATH) as a script would, capturing its
// exit status, stdout and stderr.

#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace kalvo_test {

using CliRun = ProgramRun;

inline CliRun RunCli(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {KALVO_CLI_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv);
}

}  // namespace kalvo_test
