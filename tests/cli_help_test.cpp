// --help is short and the man page is whole: both name every option that
// kalvo-cli reads, --help in a line or two each, the man page as a tagged
// paragraph each; and --help says where the whole manual is.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"

namespace {

using kalvo_test::CliRun;
using kalvo_test::RunCli;

// Every option of kalvo-cli, written out here apart from its option table:
// an option added to the table and left out of either text fails below.
const std::vector<std::string> kOptions = {
    "--mcu",   "--timer",  "--timer any", "--proof",   "--period",     "--freq",
    "--postscale", "--output", "--pwm", "--pll", "--timer-clock", "--duty", "--pulse",
    "--pulse-range", "--channel", "--capture", "--range", "--edge", "--noise-canceller",
    "--pin",   "--board", "--core", "--lang",   "--table",     "--table-only", "--json",    "--crlf",
    "--lf",    "--list-mcus", "--list-timers", "--list-waves", "--version", "--help",
};

// --help's option entries, each with its lines: an entry starts "  --name"
// and goes on in lines indented to the text's column.
std::vector<std::vector<std::string>> HelpEntries(const std::string& help) {
  std::istringstream lines(help);
  std::string line;
  while (std::getline(lines, line) && line != "Options:") {
  }
  std::vector<std::vector<std::string>> entries;
  while (std::getline(lines, line) && !line.empty()) {
    if (line.rfind("  --", 0) == 0) {
      entries.push_back({line});
    } else if (!entries.empty() && line.rfind("                ", 0) == 0) {
      entries.back().push_back(line);
    } else {
      ADD_FAILURE() << "neither an option nor its continuation: " << line;
    }
  }
  return entries;
}

// "  --timer any   every ..." -> "--timer any": the name, and "any" where
// it is the second form of --timer.
std::string EntryOption(const std::string& first) {
  std::istringstream words(first);
  std::string name, argument;
  words >> name >> argument;
  return argument == "any" ? name + " " + argument : name;
}

TEST(KalvoCliHelp, ListsEveryOptionInOneOrTwoLines) {
  const CliRun run = RunCli({"--help"});
  ASSERT_EQ(run.exitCode, 0);
  std::set<std::string> listed;
  for (const auto& entry : HelpEntries(run.out)) {
    const std::string option = EntryOption(entry.front());
    EXPECT_TRUE(listed.insert(option).second) << option << " listed twice";
    EXPECT_LE(entry.size(), 2u) << option;
    for (const std::string& line : entry) EXPECT_LE(line.size(), 79u) << line;
  }
  EXPECT_EQ(listed, std::set<std::string>(kOptions.begin(), kOptions.end()));
}

TEST(KalvoCliHelp, SaysWhereTheManualIs) {
  const CliRun run = RunCli({"--help"});
  EXPECT_NE(run.out.find("man kalvo-cli"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("docs/command-line.md"), std::string::npos) << run.out;
}

// The man page's tag lines (the line after each .TP), in roff: "\fB\-\-mcu\fR ...".
std::vector<std::string> ManPageTags() {
  std::ifstream page(KALVO_MAN_PAGE_PATH);
  EXPECT_TRUE(page) << KALVO_MAN_PAGE_PATH;
  std::vector<std::string> tags;
  std::string line;
  bool tag = false;
  while (std::getline(page, line)) {
    if (tag) tags.push_back(line);
    tag = line == ".TP";
  }
  return tags;
}

// "--timer any" as a tag starts: in bold, every minus sign escaped.
std::string RoffTagStart(const std::string& option) {
  std::string roff = "\\fB";
  for (char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
  return roff;
}

TEST(KalvoCliHelp, ManPageDescribesEveryOption) {
  const std::vector<std::string> tags = ManPageTags();
  for (const std::string& option : kOptions) {
    bool found = false;
    for (const std::string& tag : tags) {
      const std::string start = RoffTagStart(option);
      // The name ends there: "--table" is not "--table-only".
      if (tag.rfind(start, 0) == 0 && (tag.compare(start.size(), 3, "\\fR") == 0 ||
                                       tag.compare(start.size(), 1, " ") == 0)) {
        found = true;
      }
    }
    EXPECT_TRUE(found) << option << " has no paragraph of its own in the man page";
  }
}

}  // namespace
