// Runs the built kalvo-cli as a script would and checks what it prints.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli_run.h"
#include "tests/support/expected_fragment.h"

namespace {

using kalvo_test::CliRun;
using kalvo_test::kDefaultFragmentUtf8;
using kalvo_test::RunCli;

TEST(KalvoCli, PrintsTheDefaultExampleInUtf8WithLfLineEnds) {
  const CliRun run = RunCli({"7372800", "1000"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, kDefaultFragmentUtf8);
  EXPECT_EQ(run.err, "");
}

TEST(KalvoCli, CrlfKeepsTheProgramsLineEnds) {
  std::string crlf;
  for (char c : kDefaultFragmentUtf8) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const CliRun run = RunCli({"--crlf", "7372800", "1000"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, crlf);
}

TEST(KalvoCli, DecodesUtf8Arguments) {
  const CliRun run = RunCli({"７３７２８００", "１０００"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("//系统时钟:7372800Hz  分频:256\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("此中断发生周期是:１０００毫秒\n"), std::string::npos) << run.out;
}

TEST(KalvoCli, ExitCodesAndStreams) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string out;  // exact, or "*" for "starts with Usage:"
    std::string err;
  };
  const std::string tryHelp = "Try 'kalvo-cli --help' for more information.\n";
  const Row rows[] = {
      {"empty clock", {"", "1000"}, 1, "", "错误输入: 输入不能为空或零!\n"},
      {"negative clock", {"-1", "1"}, 1, "", "错误输入: 输入不能为负数!\n"},
      {"no setting", {"16000000", "5000"}, 1, "", "提示: 定时器1无法产生此周期中断!\n"},
      {"one argument", {"7372800"}, 2, "", "kalvo-cli: missing PERIOD\n" + tryHelp},
      {"three arguments", {"1", "2", "3"}, 2, "", "kalvo-cli: unexpected argument '3'\n" + tryHelp},
      {"unknown option", {"--fast", "7372800", "1000"}, 2, "",
       "kalvo-cli: unrecognized option '--fast'\n" + tryHelp},
      {"invalid UTF-8", {"7372800\xff", "1000"}, 2, "",
       "kalvo-cli: CLOCK \"7372800\\xFF\": not UTF-8 text\n" + tryHelp},
      {"encoded surrogate", {"\xed\xa0\x80", "1000"}, 2, "",
       "kalvo-cli: CLOCK \"\\xED\\xA0\\x80\": not UTF-8 text\n" + tryHelp},
      {"overlong zero", {"\xc0\xb0", "1000"}, 2, "",
       "kalvo-cli: CLOCK \"\\xC0\\xB0\": not UTF-8 text\n" + tryHelp},
      {"help", {"--help"}, 0, "*", ""},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.exitCode, row.exitCode) << row.name;
    for (const auto& [got, want] : {std::pair{run.out, row.out}, std::pair{run.err, row.err}}) {
      if (want == "*") {
        EXPECT_EQ(got.rfind("Usage: kalvo-cli", 0), 0u) << row.name << ": " << got;
      } else {
        EXPECT_EQ(got, want) << row.name;
      }
    }
  }
}

}  // namespace
