#pragma once
// Runs the built kalvo-cli (KALVO_CLI_PATH) as a script would, capturing its
// exit status, stdout and stderr.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kalvo_test {

struct CliRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline std::string ShellQuoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline CliRun RunCli(const std::vector<std::string>& args) {
  // ctest may run several of these processes at once.
  const std::string dir = ::testing::TempDir() + "kalvo-cli-" + std::to_string(getpid()) + "-";
  std::string command = ShellQuoted(KALVO_CLI_PATH);
  for (const std::string& arg : args) command += " " + ShellQuoted(arg);
  command += " >" + dir + "cli.out 2>" + dir + "cli.err";
  const int status = std::system(command.c_str());
  CliRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFile(dir + "cli.out");
  run.err = ReadFile(dir + "cli.err");
  std::remove((dir + "cli.out").c_str());
  std::remove((dir + "cli.err").c_str());
  return run;
}

}  // namespace kalvo_test
