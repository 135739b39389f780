// kalvo-cli --version and the man page name the version of project(Kalvo
// VERSION ...), which CMake hands this test as KALVO_PROJECT_VERSION.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cli_run.h"

namespace {

using kalvo_test::CliRun;
using kalvo_test::RunCli;

TEST(KalvoCliVersion, PrintsTheProjectVersion) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string out;
  };
  const std::string line = std::string("kalvo-cli ") + KALVO_PROJECT_VERSION;
  const Row rows[] = {
      {"alone", {"--version"}, line + "\n"},
      {"before box texts, which it ends", {"--version", "1", "2", "3"}, line + "\n"},
      {"after --crlf", {"--crlf", "--version"}, line + "\r\n"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.exitCode, 0) << row.name;
    EXPECT_EQ(run.out, row.out) << row.name;
    EXPECT_EQ(run.err, "") << row.name;
  }
}

TEST(KalvoCliVersion, ManPageNamesTheProjectVersion) {
  std::ifstream page(KALVO_MAN_PAGE_PATH);
  ASSERT_TRUE(page) << KALVO_MAN_PAGE_PATH;
  std::string header;
  while (std::getline(page, header) && header.rfind(".TH ", 0) != 0) {
  }
  EXPECT_EQ(header, std::string(".TH KALVO-CLI 1 \"December 2026\" \"Kalvo ") +
                        KALVO_PROJECT_VERSION + "\" \"User Commands\"");
}

}  // namespace
