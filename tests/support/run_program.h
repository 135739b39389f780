#pragma once
// Runs a built program as a script would and keeps what it printed: the
// command-line tests run kalvo-cli this way, the AVR tests kalvo-cli,
// avr-gcc and the simulator.

#include <string>
#include <vector>

namespace kalvo_test {

// What one program run printed and how it ended.
struct ProgramRun {
  int exitCode = -1;  // -1 when the program did not exit by itself
  std::string out;
  std::string err;
};

// Runs argv[0] (a path; PATH is not searched) with the arguments argv[1...],
// the caller's standard input and environment, and waits for it. Its stdout
// and stderr go to temporary files of their own, so that several tests may
// run programs at once. When the program cannot be started, exitCode is -1
// and err says why.
// Example: {"/bin/sh", "-c", "echo hi; exit 3"} -> exitCode 3, out "hi\n".
[[nodiscard]] ProgramRun RunProgram(const std::vector<std::string>& argv);

}  // namespace kalvo_test
