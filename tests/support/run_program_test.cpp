// RunProgram, on small shell commands whose output is known by heart.

#include "tests/support/run_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kalvo_test::ProgramRun;
using kalvo_test::RunProgram;

TEST(RunProgram, KeepsTheExitStatusAndBothStreamsApart) {
  using namespace std::string_literals;
  struct Row {
    const char* name;
    std::vector<std::string> argv;
    int exitCode;
    std::string out;
    std::string err;
  };
  const Row rows[] = {
      {"both streams and a status",
       {"/bin/sh", "-c", "printf out; printf err >&2; exit 3"}, 3, "out", "err"},
      {"bytes as written: NUL, CR LF, UTF-8",
       {"/bin/sh", "-c", "printf 'a\\000b\\r\\n\\344\\270\\255'"}, 0, "a\0b\r\n中"s, ""},
      {"arguments passed as they are, no shell in between",
       {"/bin/sh", "-c", "printf '%s|' \"$@\"", "sh", "a b", "'", "*", ""}, 0, "a b|'|*||", ""},
      {"killed by a signal: no exit status", {"/bin/sh", "-c", "kill -9 $$"}, -1, "", ""},
      {"a program that is not there", {"/nonexistent/kalvo"}, -1, "",
       "cannot start /nonexistent/kalvo: No such file or directory"},
  };
  for (const Row& row : rows) {
    const ProgramRun run = RunProgram(row.argv);
    EXPECT_EQ(run.exitCode, row.exitCode) << row.name;
    EXPECT_EQ(run.out, row.out) << row.name;
    EXPECT_EQ(run.err, row.err) << row.name;
  }
}

// More than a pipe holds (64 KiB), so a reader that waited for the exit
// before reading would hang; and nothing of one run is left for the next.
TEST(RunProgram, TakesLargeOutputAndStartsEachRunAfresh) {
  const ProgramRun large = RunProgram({"/bin/sh", "-c", "head -c 300000 /dev/zero"});
  EXPECT_EQ(large.exitCode, 0);
  EXPECT_EQ(large.out, std::string(300000, '\0'));
  const ProgramRun small = RunProgram({"/bin/sh", "-c", "printf x"});
  EXPECT_EQ(small.out, "x");
}

}  // namespace
