// Line ends of kalvo-cli's standard output: LF by default in this (Linux)
// build, CR LF with --crlf, LF again with --lf; the last of the two wins.
// The usage and the list of parts follow them as the fragment does; the
// messages on stderr keep LF.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli_run.h"
#include "tests/support/expected_fragment.h"

namespace {

using kalvo_test::CliRun;
using kalvo_test::kDefaultFragmentUtf8;
using kalvo_test::RunCli;

std::string WithCrlf(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// Counts LFs with and without a CR before them.
struct LineEnds {
  int crlf = 0;
  int bareLf = 0;
};

LineEnds CountLineEnds(const std::string& text) {
  LineEnds ends;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    (i > 0 && text[i - 1] == '\r' ? ends.crlf : ends.bareLf) += 1;
  }
  return ends;
}

TEST(KalvoCliLineEnds, LastOptionWinsForTheFragment) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string out;
  };
  const Row rows[] = {
      {"default", {"7372800", "1000"}, std::string(kDefaultFragmentUtf8)},
      {"--crlf", {"--crlf", "7372800", "1000"}, WithCrlf(kDefaultFragmentUtf8)},
      {"--lf", {"--lf", "7372800", "1000"}, std::string(kDefaultFragmentUtf8)},
      {"--crlf then --lf", {"--crlf", "7372800", "--lf", "1000"}, std::string(kDefaultFragmentUtf8)},
      {"--lf then --crlf", {"--lf", "--crlf", "7372800", "1000"}, WithCrlf(kDefaultFragmentUtf8)},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.exitCode, 0) << row.name;
    EXPECT_EQ(run.out, row.out) << row.name;
  }
}

TEST(KalvoCliLineEnds, UsageAndPartListFollowThemAndMessagesKeepLf) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    bool crlfOut;  // every line of stdout ends in CR LF, else in LF
  };
  const Row rows[] = {
      {"help", {"--help"}, 0, false},
      {"help, --crlf", {"--crlf", "--help"}, 0, true},
      {"parts", {"--list-mcus"}, 0, false},
      {"parts, --crlf", {"--crlf", "--list-mcus"}, 0, true},
      {"parts, --crlf --lf", {"--crlf", "--lf", "--list-mcus"}, 0, false},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.exitCode, row.exitCode) << row.name;
    const LineEnds ends = CountLineEnds(run.out);
    EXPECT_GT(ends.crlf + ends.bareLf, 10) << row.name;
    EXPECT_EQ(row.crlfOut ? ends.bareLf : ends.crlf, 0) << row.name;
  }
  const CliRun message = RunCli({"--crlf", "0", "1000"});
  EXPECT_EQ(message.exitCode, 1);
  EXPECT_EQ(message.err, "错误输入: 输入不能为空或零!\n");
}

TEST(KalvoCliLineEnds, HelpNamesBothOptions) {
  const CliRun run = RunCli({"--help"});
  EXPECT_NE(run.out.find("\n  --crlf "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n  --lf "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n  --version "), std::string::npos) << run.out;
}

}  // namespace
