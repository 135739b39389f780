// kalvo-cli --version and the man page name the version of project(Kalvo
// VERSION ...), which CMake hands this test as KALVO_PROJECT_VERSION;
// --version also names the license, and the man page's layout holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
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
  const std::string license =
      "License: MIT. The code it prints is yours, under no license of Kalvo's.";
  const Row rows[] = {
      {"alone", {"--version"}, line + "\n" + license + "\n"},
      {"before box texts, which it ends", {"--version", "1", "2", "3"},
       line + "\n" + license + "\n"},
      {"after --crlf", {"--crlf", "--version"}, line + "\r\n" + license + "\r\n"},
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

// After an indented block (.RS ... .RE) the text goes on at the left margin
// only in a new paragraph; without one, man runs it into the block's last
// line's paragraph, with no space between.
TEST(KalvoCliVersion, ManPageStartsAParagraphAfterEachIndentedBlock) {
  std::ifstream page(KALVO_MAN_PAGE_PATH);
  ASSERT_TRUE(page) << KALVO_MAN_PAGE_PATH;
  const std::string paragraphMacros[] = {".PP", ".SH", ".SS", ".TP", ".IP", ".RS"};
  std::string line;
  std::string previous;
  int number = 0;
  int blocks = 0;
  while (std::getline(page, line)) {
    ++number;
    if (previous == ".RE") {
      ++blocks;
      const std::string macro = line.substr(0, line.find(' '));
      EXPECT_NE(std::find(std::begin(paragraphMacros), std::end(paragraphMacros), macro),
                std::end(paragraphMacros))
          << "line " << number << " follows .RE: " << line;
    }
    previous = line;
  }
  EXPECT_GT(blocks, 0) << "the examples are indented blocks";
}

}  // namespace
