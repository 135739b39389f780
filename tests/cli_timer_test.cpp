// kalvo-cli's options beyond the dialog: --timer, --period, --freq,
// --postscale, --lang, with --table and --json. Expected values are worked
// by hand from period = K x (TOP + 1) x prescaler / clock.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/support/expected_fragment.h"

namespace {

using kalvo_test::CliRun;
using kalvo_test::RunCli;
using nlohmann::json;

// The value of a header line, "" when it is missing.
std::string HeaderValue(const std::string& text, const std::string& prefix) {
  const std::size_t at = text.find(prefix);
  if (at == std::string::npos) return "";
  const std::size_t start = at + prefix.size();
  return text.substr(start, text.find('\n', start) - start);
}

TEST(KalvoCliTargets, StrictFormsAreUsageErrorsNamingTheOption) {
  struct Row {
    std::vector<std::string> args;
    std::string errorStart;
  };
  const Row rows[] = {
      {{"--period", "2,5ms", "16000000"}, "kalvo-cli: --period \"2,5ms\": A period is a decimal number"},
      {{"--period", "1e3", "16000000"}, "kalvo-cli: --period \"1e3\": A period"},
      {{"--period=5 ms", "16000000"}, "kalvo-cli: --period \"5 ms\": A period"},
      {{"--period", "0.0000000001s", "16000000"}, "kalvo-cli: --period \"0.0000000001s\": A period"},
      {{"--freq", "38khz", "16000000"}, "kalvo-cli: --freq \"38khz\": A frequency is a decimal number"},
      {{"--freq", "１０Hz", "16000000"}, "kalvo-cli: --freq \"１０Hz\": A frequency"},
      {{"--freq", "99999999999999999999Hz", "16000000"},
       "kalvo-cli: --freq \"99999999999999999999Hz\": A frequency"},
      {{"--period", "1ms", "--freq", "1kHz", "16000000"},
       "kalvo-cli: give one of --period and --freq"},
      {{"--timer", "6", "16000000", "1"}, "kalvo-cli: --timer \"6\": write a timer number 0 to 5"},
      {{"--timer", "", "16000000", "1"}, "kalvo-cli: --timer \"\": write"},
      {{"--timer", "0", "16000000", "1"},
       "kalvo-cli: the ATmega8 has no Timer0 with a CTC mode; its timers: 1 2"},
      {{"--mcu", "atmega32u4", "--timer", "2", "16000000", "1"},
       "kalvo-cli: the ATmega32U4 has no Timer2; its timers: 1 3 0 4\n"},
      {{"--mcu", "atmega328p", "--timer", "3", "16000000", "1"},
       "kalvo-cli: the ATmega328P has no Timer3; its timers: 1 2 0"},
      {{"--lang", "fr", "16000000", "1"}, "kalvo-cli: --lang \"fr\": write zh (the default) or en"},
      // With a target, PERIOD is left out; given as well, it is one box too many.
      {{"--period", "1ms", "16000000", "1"}, "kalvo-cli: unexpected argument '1'\n"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.exitCode, 2) << row.args[0] << " " << row.args[1];
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(row.errorStart, 0), 0u) << run.err;
    const std::string tryHelp = "\nTry 'kalvo-cli --help' for more information.\n";
    EXPECT_EQ(run.err.size() - std::min(run.err.size(), tryHelp.size()), run.err.rfind(tryHelp))
        << "ends with the hint to --help: " << run.err;
  }
}

TEST(KalvoCliTargets, ZeroNegativeAndUnreachableGiveTheMessages) {
  struct Row {
    std::vector<std::string> args;
    std::string err;
  };
  const Row rows[] = {
      {{"--period", "0ms", "16000000"}, "错误输入: 输入不能为空或零!\n"},
      {{"--freq", "-38kHz", "16000000"}, "错误输入: 输入不能为负数!\n"},
      {{"--period", "1ms", "0"}, "错误输入: 输入不能为空或零!\n"},
      // 4.2 s at 16 MHz: 65625 ticks of 1024, past Timer1's 65536.
      {{"--period", "4.2s", "16000000"},
       "提示: 定时器1无法产生此周期中断!\n"
       "定时器1可产生的周期:0.000000063秒至4.194304000秒\n"
       "加 --postscale 在中断中软件计数,可达更长的周期\n"},
      // Interrupts faster than a handler can serve, and where a pin does it.
      {{"--lang", "en", "--timer", "2", "--freq", "40MHz", "16000000"},
       "Note: An interrupt every 0.400000 system cycles comes faster than even an empty "
       "handler can serve, and main would not run; the shortest is 64 cycles (250000.000 Hz "
       "at this clock).\n"
       "For this frequency on a pin, --output toggle lets the hardware toggle OCnA without the "
       "CPU\n"},
      {{"--lang", "en", "--period", "63us", "1000000"},
       "Note: An interrupt every 63.000000 system cycles comes faster than even an empty "
       "handler can serve, and main would not run; the shortest is 64 cycles (15625.000 Hz at "
       "this clock).\n"
       "For this frequency on a pin, --output toggle lets the hardware toggle OCnA without the "
       "CPU\n"},
      // 65535 counts of 256 ticks of 1024 at 1 MHz is 17179.60704 s; a tenth more is too long.
      {{"--mcu", "attiny85", "--timer", "0", "--postscale", "--period", "17179.7s", "1000000"},
       "提示: 定时器0无法产生此周期中断!\n定时器0可产生的周期:0.000001000秒至17179.607040000秒\n"},
      // The ATmega32U4's Timer4 at 1 MHz: at least 4 ticks of 1 (OCR4C 3),
      // at most 1024 of 16384, 16.777216 s.
      {{"--lang", "en", "--mcu", "atmega32u4", "--timer", "4", "--period", "17s", "1000000"},
       "Note: Timer4 cannot produce an interrupt with this period!\n"
       "Timer4 reaches periods from 0.000004000 s to 16.777216000 s\n"
       "--postscale counts interrupts in software and reaches longer periods\n"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.exitCode, 1) << row.args[0] << " " << row.args[1];
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, row.err);
  }
}

// A newer part has no Timer1: an interrupt question that names no timer
// tries every timer, as --timer any does, rather than refusing the part.
// A part with Timer1 keeps the dialog's question.
TEST(KalvoCliTargets, APartWithoutTimer1TriesEveryTimerWhenNoneIsNamed) {
  struct Row {
    std::vector<std::string> args;
    std::string timer;  // worked by hand: TCA0 reaches each target exactly or nearest
  };
  const Row rows[] = {
      {{"--mcu", "atmega4809", "--period", "1ms", "16000000"}, "TCA0"},
      // On the Nano Every TCA0 clocks millis(), and TCB2 is as exact at
      // the cost of the Servo library alone.
      {{"--board", "nano-every", "--period", "1ms", "16000000"}, "TCB2"},
      {{"--mcu", "attiny1614", "16000000", "1"}, "TCA0"},
      {{"--mcu", "avr128da48", "--freq", "38kHz", "24000000"}, "TCA0"},
  };
  for (const Row& row : rows) {
    const CliRun plain = RunCli(row.args);
    std::vector<std::string> anyArgs = {"--timer", "any"};
    anyArgs.insert(anyArgs.end(), row.args.begin(), row.args.end());
    const CliRun any = RunCli(anyArgs);
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.out, any.out) << row.args[1];
    EXPECT_EQ(HeaderValue(plain.out, "//定时器:"), row.timer) << plain.out;
  }
  const CliRun mega8 = RunCli({"16000000", "1"});
  EXPECT_EQ(HeaderValue(mega8.out, "//定时器:"), "") << "the dialog's question names no timer";
}

TEST(KalvoCliTargets, BoundaryTargets) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string prescaler;  // the header's
    std::string top;
    std::string count;  // "" when there is no count line
  };
  const Row rows[] = {
      {"the shortest interrupt period", {"--period", "64us", "1000000"}, "1", "3F", ""},
      {"the longest single cycle", {"--period", "4.194304s", "16000000"}, "1024", "FFFF", ""},
      {"every count there is",
       {"--mcu", "attiny85", "--timer", "0", "--postscale", "--period", "17179.60704s", "1000000"},
       "1024",
       "FF",
       "65535"},
      {"a rate in MHz", {"--timer", "1", "--freq", "0.25MHz", "16000000"}, "1", "3F", ""},
      {"microseconds as µs", {"--period", "250µs", "16000000"}, "1", "F9F", ""},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    ASSERT_EQ(run.exitCode, 0) << row.name << ": " << run.err;
    const std::string clockLine = HeaderValue(run.out, "//系统时钟:");
    EXPECT_EQ(clockLine.substr(clockLine.find("分频:") + 7), row.prescaler) << row.name;
    EXPECT_EQ(HeaderValue(run.out, "//CTC TOP值:0x"), row.top) << row.name;
    EXPECT_EQ(HeaderValue(run.out, "//软件计数:"), row.count) << row.name;
  }
  // 65535 counts need a 16-bit counter in the handler.
  const CliRun longest = RunCli(rows[2].args);
  EXPECT_NE(longest.out.find("  static uint16_t count;\n  if (++count < 65535) return;\n"),
            std::string::npos);
}

TEST(KalvoCliTargets, JsonCarriesTheTimerCountAndFigures) {
  const CliRun run = RunCli({"--json", "--table", "--mcu", "atmega328p", "--timer", "any",
                             "--period", "10s", "--postscale", "16000000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json got = json::parse(run.out);
  EXPECT_EQ(got["timer"], 1);
  EXPECT_EQ(got["prescaler"], 1024);
  EXPECT_EQ(got["top"], 31249);
  EXPECT_EQ(got["postscale"], 5);
  EXPECT_EQ(got["target"], "10s");
  EXPECT_EQ(got["achieved_period_s_text"], "10.000000000");
  EXPECT_DOUBLE_EQ(got["achieved_period_s"].get<double>(), 10.0);
  EXPECT_EQ(got["error_ppm_text"], "0.000000");
  // Every (timer, prescaler) tried: Timer1's five, Timer2's seven, Timer0's five.
  ASSERT_EQ(got["table"].size(), 17u);
  int chosen = 0;
  for (const json& row : got["table"]) chosen += row["chosen"].get<bool>() ? 1 : 0;
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(got["table"][0]["timer"], 1);
  EXPECT_EQ(got["table"][16]["timer"], 0);

  // 38 kHz: 421 of 421.0526 cycles, exactly 125 ppm short; the exact
  // decimal stands beside the number.
  const json rate = json::parse(RunCli({"--json", "--freq", "38kHz", "16000000"}).out);
  EXPECT_EQ(rate["error_cycles_text"], "0.052632");
  EXPECT_EQ(rate["error_ppm_text"], "125.000000");
  EXPECT_EQ(rate["achieved_frequency_hz_text"], "38004.750593824");
}

// The blank-separated cells of each line of a table.
std::vector<std::vector<std::string>> Cells(const std::string& table) {
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> cells;
  std::string cell;
  for (char c : table) {
    if (c != ' ' && c != '\n') {
      cell += c;
      continue;
    }
    if (!cell.empty()) cells.push_back(cell);
    cell.clear();
    if (c == '\n') {
      lines.push_back(cells);
      cells.clear();
    }
  }
  return lines;
}

TEST(KalvoCliTargets, TableListsEveryTimerAndPrescalerTried) {
  const CliRun run =
      RunCli({"--table-only", "--mcu", "atmega2560", "--timer", "any", "16000000", "1000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = Cells(run.out);
  // A heading and 4 x 5 + 7 + 5 rows; 1 s = 62500 ticks of 256 on each
  // 16-bit timer, all exact; the first in the order 1, 3, 4, 5 is chosen.
  ASSERT_EQ(lines.size(), 33u);
  EXPECT_EQ(lines[0],
            (std::vector<std::string>{"timer", "prescaler", "ticks", "TOP", "period/s",
                                      "error/cycles", "error/ppm", "feasible", "chosen"}));
  std::vector<std::string> chosen;
  std::string order;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].size(), 9u) << run.out;
    if (order.empty() || order.back() != lines[i][0][0]) order += lines[i][0];
    if (lines[i][8] == "yes") chosen.push_back(lines[i][0] + "/" + lines[i][1]);
  }
  EXPECT_EQ(order, "134520");
  EXPECT_EQ(chosen, std::vector<std::string>{"1/256"});
}

TEST(KalvoCliTargets, EnglishForTheDialogsQuestionToo) {
  const CliRun run = RunCli({"--lang", "en", "7372800", "1000"});
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, kalvo_test::kDefaultFragmentEnglishUtf8);
  const CliRun message = RunCli({"--lang", "en", "16000000", "5000"});
  EXPECT_EQ(message.exitCode, 1);
  EXPECT_EQ(message.err, "Note: Timer1 cannot produce an interrupt with this period!\n");
}

}  // namespace
