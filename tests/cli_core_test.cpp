// With --core: what the chosen timer takes over from megaTinyCore or
// DxCore on the part, held to the cores' sources as the facts give them
// (the board lists' millis() timer per family, the tone() sources, the
// Servo library's timer table, the split mode and DxCore's TCB PWM), the
// choice between settings of equal error that keeps millis() and costs
// least, and the refusals of a core without its part.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli_run.h"

namespace kalvo_test {
namespace {

std::string Line(const std::string& text, const std::string& prefix) {
  const std::size_t start = text.find("\n" + prefix);
  if (start == std::string::npos) return {};
  const std::size_t end = text.find('\n', start + 1);
  return text.substr(start + 1, end - start - 1);
}

// megaTinyCore: millis() on TCA0 (0-series), TCD0 (1-series), TCB1
// (2-series); TCA0 in split mode runs analogWrite() on its six outputs;
// tone() takes TCB0; Servo TCB1 where the part has it and millis() leaves
// it, else TCB0. DxCore: millis() on TCB2 (DA, DB, EA, DD28/32) or TCB1
// (DD14/20, DU, EB); every TCA in split mode; every other TCB in PWM8 on
// the highest-numbered TCA's clock; tone() TCB0; Servo TCB3 above 32
// pins, else TCB1 unless it is millis(), else TCB0.
TEST(KalvoCliCore, TakesOverWhatTheCoreUsesTheTimerFor) {
  struct Row {
    std::string core;
    std::string part;
    std::string timer;
    std::string takesOver;  // the --json member
  };
  constexpr const char* kSplitPwm = R"({"use":"pwm","pins":"WO0-WO5"})";
  constexpr const char* kTcbPwm = R"({"use":"pwm","pins":"WO"})";
  constexpr const char* kMillis = R"({"use":"millis","pins":null})";
  constexpr const char* kTone = R"({"use":"tone","pins":null})";
  constexpr const char* kServo = R"({"use":"servo","pins":null})";
  const auto list = [](std::vector<std::string> uses) {
    std::string text = "[";
    for (const std::string& use : uses) text += (text.size() > 1 ? "," : "") + use;
    return text + "]";
  };
  const Row rows[] = {
      {"megatinycore", "attiny806", "tca0", list({kMillis, kSplitPwm})},
      {"megatinycore", "attiny806", "tcb0", list({kTone, kServo})},
      {"megatinycore", "attiny816", "tca0", list({kSplitPwm})},
      {"megatinycore", "attiny816", "tcb0", list({kTone, kServo})},
      {"megatinycore", "attiny1616", "tcb0", list({kTone})},
      {"megatinycore", "attiny1616", "tcb1", list({kServo})},
      {"megatinycore", "attiny3226", "tcb1", list({kMillis})},
      {"megatinycore", "attiny3226", "tcb0", list({kTone, kServo})},
      {"megatinycore", "attiny3226", "tca0", list({kSplitPwm})},
      {"dxcore", "avr128da48", "tcb2", list({kMillis})},
      {"dxcore", "avr128da48", "tca0", list({kSplitPwm})},
      {"dxcore", "avr128da48", "tca1",
       list({kSplitPwm, R"({"use":"pwm_clock","pins":"TCB0, TCB1, TCB3"})"})},
      {"dxcore", "avr128da48", "tcb0", list({kTcbPwm, kTone})},
      {"dxcore", "avr128da48", "tcb1", list({kTcbPwm})},
      {"dxcore", "avr128da48", "tcb3", list({kTcbPwm, kServo})},
      {"dxcore", "avr128db64", "tcb4", list({kTcbPwm})},
      {"dxcore", "avr32ea48", "tcb3", list({kTcbPwm, kServo})},
      {"dxcore", "avr64ea32", "tcb1", list({kTcbPwm, kServo})},
      {"dxcore", "avr64dd32", "tcb2", list({kMillis})},
      {"dxcore", "avr64dd32", "tca0",
       list({kSplitPwm, R"({"use":"pwm_clock","pins":"TCB0, TCB1"})"})},
      {"dxcore", "avr32dd20", "tcb1", list({kMillis})},
      {"dxcore", "avr32dd20", "tcb0", list({kTcbPwm, kTone, kServo})},
      {"dxcore", "avr32dd20", "tcb2", list({kTcbPwm})},
      {"dxcore", "avr64du32", "tcb0", list({kTcbPwm, kTone, kServo})},
      {"dxcore", "avr16eb32", "tcb1", list({kMillis})},
      {"dxcore", "avr16eb32", "tcb0", list({kTone, kServo})},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli({"--json", "--core", row.core, "--mcu", row.part, "--timer", row.timer,
                               "--period", "1ms", "16000000"});
    ASSERT_EQ(run.exitCode, 0) << row.part << " " << row.timer << ": " << run.err;
    EXPECT_NE(run.out.find("\"takes_over\":" + row.takesOver + ","), std::string::npos)
        << row.part << " " << row.timer << ": " << run.out;
  }
}

TEST(KalvoCliCore, BetweenEqualErrorsTheChoiceKeepsMillisAndCostsLeast) {
  struct Row {
    std::vector<std::string> args;
    std::string timer;
    std::string takesOver;  // the header's line
  };
  const Row rows[] = {
      // TCA0 and TCB0 are exact; the 0-series core counts millis() on
      // TCA0.
      {{"--core", "megatinycore", "--mcu", "attiny806", "--period", "1ms", "16000000"}, "TCB0",
       "//Takes over: tone(); Servo (TCB0)"},
      // TCA0 costs analogWrite(), TCB0 a library, TCB1 millis().
      {{"--core", "megatinycore", "--mcu", "attiny3226", "--period", "1ms", "16000000"}, "TCB0",
       "//Takes over: tone(); Servo (TCB0)"},
      // The same for a wave: TCB0 at /2 is as exact as TCA0 at /1.
      {{"--core", "megatinycore", "--mcu", "attiny3226", "--pwm", "fast", "--freq", "62.5kHz",
        "16000000"},
       "TCB0", "//Takes over: tone(); Servo (TCB0)"},
      // Every timer but the millis() TCB2 costs PWM: the order stands.
      {{"--core", "dxcore", "--mcu", "avr64dd32", "--period", "1ms", "16000000"}, "TCA0",
       "//Takes over: analogWrite() on WO0-WO5; the PWM clock of TCB0, TCB1 (TCA0)"},
      // Named, a timer is taken whatever it costs.
      {{"--core", "dxcore", "--mcu", "avr64dd32", "--timer", "tcb2", "--period", "1ms", "16000000"},
       "TCB2", "//Takes over: millis() and delay() (TCB2)"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args = {"--lang", "en"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const CliRun run = RunCli(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Line(run.out, "//Timer: "), "//Timer: " + row.timer) << run.out;
    EXPECT_EQ(Line(run.out, "//Takes over: "), row.takesOver) << run.out;
  }
}

// A core serves families, so it takes the part; a board runs its own.
TEST(KalvoCliCore, RefusesACoreWithoutAPartItServes) {
  struct Row {
    std::vector<std::string> args;
    std::string error;  // the first line of stderr
  };
  const Row rows[] = {
      {{"--core", "dxcore", "--period", "1ms", "16000000"},
       "kalvo-cli: --core DxCore needs the part, given with --mcu: one of its families AVR DA, "
       "AVR DB, AVR DD, AVR DU, AVR EA, AVR EB"},
      {{"--core", "megatinycore", "--mcu", "avr64dd32", "--period", "1ms", "16000000"},
       "kalvo-cli: --core megaTinyCore does not serve the AVR64DD32; its families: tinyAVR "
       "0-series, tinyAVR 1-series, tinyAVR 2-series"},
      {{"--core", "megatinycore", "--board", "nano-every", "--period", "1ms", "16000000"},
       "kalvo-cli: --core and --board cannot be given together: a board runs its own Arduino core"},
      {{"--core", "minicore", "--mcu", "attiny1616", "--period", "1ms", "16000000"},
       "kalvo-cli: --core \"minicore\": write megatinycore or dxcore"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.exitCode, 2) << row.error;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), row.error);
  }
}

}  // namespace
}  // namespace kalvo_test
