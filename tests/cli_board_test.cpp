// On a board: what the chosen timer takes over from the board's Arduino
// core, held to the cores' sources as the facts give them, and the choice
// between settings of equal error that keeps millis() and costs least.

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

// Each timer's uses, from ArduinoCore-avr (init(), the variants, tone()),
// ArduinoCore-megaavr and the Servo library: Timer0 counts millis() on the
// classic boards, tone() takes Timer2 (Timer3 on the ATmega32U4), Servo
// Timer1 (Timer5 first on the Mega), the Nano Every's millis() is TCB3's on
// TCA0's clock.
TEST(KalvoCliBoard, TakesOverWhatTheCoreUsesTheTimerFor) {
  struct Row {
    std::string board;
    std::string timer;
    std::string takesOver;  // the --json member
  };
  const Row rows[] = {
      {"uno", "0", R"([{"use":"millis","pins":null},{"use":"pwm","pins":"D5, D6"}])"},
      {"uno", "1", R"([{"use":"pwm","pins":"D9, D10"},{"use":"servo","pins":null}])"},
      {"nano", "2", R"([{"use":"pwm","pins":"D3, D11"},{"use":"tone","pins":null}])"},
      {"mega", "1", R"([{"use":"pwm","pins":"D11, D12"}])"},
      {"mega", "2", R"([{"use":"pwm","pins":"D9, D10"},{"use":"tone","pins":null}])"},
      {"mega", "3", R"([{"use":"pwm","pins":"D2, D3, D5"}])"},
      {"mega", "4", R"([{"use":"pwm","pins":"D6, D7, D8"}])"},
      {"mega", "5", R"([{"use":"pwm","pins":"D44, D45, D46"},{"use":"servo","pins":null}])"},
      {"leonardo", "1", R"([{"use":"pwm","pins":"D9, D10"},{"use":"servo","pins":null}])"},
      {"micro", "3", R"([{"use":"pwm","pins":"D5"},{"use":"tone","pins":null}])"},
      {"leonardo", "4", R"([{"use":"pwm","pins":"D6, D13"}])"},
      {"nano-every", "tcb3", R"([{"use":"millis","pins":null}])"},
      {"nano-every", "tca0",
       R"([{"use":"millis_clock","pins":null},{"use":"pwm","pins":"D5, D9, D10"},)"
       R"({"use":"pwm_clock","pins":"D3, D6"}])"},
      {"nano-every", "tcb0", R"([{"use":"pwm","pins":"D6"}])"},
      {"nano-every", "tcb1", R"([{"use":"pwm","pins":"D3"},{"use":"tone","pins":null}])"},
      {"nano-every", "tcb2", R"([{"use":"servo","pins":null}])"},
  };
  for (const Row& row : rows) {
    const CliRun run =
        RunCli({"--json", "--board", row.board, "--timer", row.timer, "--period", "1ms", "16000000"});
    ASSERT_EQ(run.exitCode, 0) << row.board << " " << row.timer << ": " << run.err;
    EXPECT_NE(run.out.find("\"takes_over\":" + row.takesOver + ","), std::string::npos)
        << row.board << " " << row.timer << ": " << run.out;
  }
}

TEST(KalvoCliBoard, BetweenEqualErrorsTheChoiceKeepsMillisAndCostsLeast) {
  struct Row {
    std::vector<std::string> args;
    std::string timer;
    std::string takesOver;  // the header's line
  };
  const Row rows[] = {
      // TCA0 and every TCB are exact; TCA0 clocks millis(), TCB2 costs the
      // Servo library alone.
      {{"--board", "nano-every", "--period", "1ms", "16000000"}, "TCB2",
       "//Takes over: Servo (TCB2)"},
      // Named, a timer is taken whatever it costs.
      {{"--board", "nano-every", "--timer", "tca0", "--period", "1ms", "16000000"}, "TCA0",
       "//Takes over: the clock of millis() and delay(); analogWrite() on D5, D9, D10; the PWM "
       "clock of D3, D6 (TCA0)"},
      // TCA0 reaches 1 s exactly in one count; TCB2 with a software count of
      // 125 keeps millis().
      {{"--board", "nano-every", "--postscale", "--period", "1s", "16000000"}, "TCB2",
       "//Takes over: Servo (TCB2)"},
      // 62.5 kHz is exact on TCA0 and on every TCB: TCB2's pin PC0 is no
      // pin of the board's, and TCB0's D6 costs a PWM pin, not millis().
      {{"--board", "nano-every", "--pwm", "fast", "--freq", "62.5kHz", "16000000"}, "TCB0",
       "//Takes over: analogWrite() on D6 (TCB0)"},
      // A free timer costs nothing; Timer1 and Timer2 of the Uno both cost
      // PWM pins, and the order between them stays.
      {{"--board", "uno", "--output", "toggle", "--freq", "1kHz", "16000000"}, "1",
       "//Takes over: analogWrite() on D9, D10; Servo (Timer1)"},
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

// --pin: the wave goes on the pin asked for, from every timer and channel
// whose output is there (the Uno's pins from ArduinoCore-avr's variant,
// the ATmega328P's from its datasheet's alternate functions).
TEST(KalvoCliBoard, APinAskedForChoosesTheTimerAndChannelOnIt) {
  struct Row {
    std::vector<std::string> args;
    std::string pinLine;  // the header's, or the message's start
  };
  const Row rows[] = {
      {{"--board", "uno", "--pin", "D9", "--pwm", "fast", "--freq", "1kHz", "16000000"},
       "//Pin: OC1A = PB1 (Arduino D9)"},
      {{"--board", "uno", "--pin", "10", "--pwm", "fast", "--freq", "1kHz", "16000000"},
       "//Pin: OC1B = PB2 (Arduino D10)"},
      {{"--board", "uno", "--pin", "d3", "--pwm", "phase", "--freq", "1kHz", "16000000"},
       "//Pin: OC2B = PD3 (Arduino D3)"},
      {{"--mcu", "atmega328p", "--pin", "PD5", "--pwm", "fast", "--freq", "1kHz", "16000000"},
       "//Pin: OC0B = PD5"},
      // The core routes TCB0 to PF4, the board's D6.
      {{"--board", "nano-every", "--pin", "D6", "--pwm", "fast", "--freq", "62.5kHz", "16000000"},
       "//Pin: WO = PF4 (Arduino D6)"},
      // Timer2's square wave on OC2B: TOP in OCR2A, OCR2B at TOP too.
      {{"--board", "uno", "--pin", "D3", "--output", "toggle", "--freq", "38kHz", "16000000"},
       "//Pin: OC2B = PD3 (Arduino D3)"},
      // The Mega's D13 is OC0A and OC1C: Timer1 is as exact and costs no
      // millis().
      {{"--board", "mega", "--pin", "D13", "--output", "toggle", "--freq", "1kHz", "16000000"},
       "//Pin: OC1C = PB7 (Arduino D13)"},
      // TCA0's WO2 routed to its alternative pin through PORTMUX.
      {{"--mcu", "attiny1616", "--pin", "PB5", "--pwm", "fast", "--freq", "20kHz", "20000000"},
       "//Pin: WO2 = PB5"},
      // TCA1's route C on the AVR DA48 and TCA0's port D on the DD32.
      {{"--mcu", "avr128da48", "--pin", "PC5", "--pwm", "fast", "--freq", "20kHz", "20000000"},
       "//Pin: WO1 = PC5"},
      {{"--mcu", "avr64dd32", "--pin", "PD2", "--pwm", "fast", "--freq", "20kHz", "20000000"},
       "//Pin: WO2 = PD2"},
      // TCB0's default pin on the 14-pin part.
      {{"--mcu", "attiny1614", "--pin", "PA5", "--pwm", "fast", "--freq", "50kHz", "20000000"},
       "//Pin: WO = PA5"},
      // The PLL's Timer1 of the ATtiny85 has no pin on PB3.
      {{"--mcu", "attiny85", "--pin", "PB3", "--pwm", "fast", "--freq", "1kHz", "8000000"},
       "Note: No timer makes this wave on PB3! The pins it can go on: PB0, PB1"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args = {"--lang", "en"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const CliRun run = RunCli(args);
    const std::string shown = run.exitCode == 0 ? Line(run.out, "//Pin: ") : run.err;
    EXPECT_EQ(shown.substr(0, row.pinLine.size()), row.pinLine) << run.out << run.err;
  }
  // Usage errors: a pin and a channel that disagree, a board's pin no
  // timer reaches, a pin without a wave.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--board", "uno", "--pin", "D9", "--channel", "B", "--pwm", "fast", "--freq", "1kHz",
            "16000000"},
           {"--board", "uno", "--pin", "D2", "--pwm", "fast", "--freq", "1kHz", "16000000"},
           {"--pin", "PB1", "--freq", "1kHz", "16000000"},
           {"--pin", "PB9", "--pwm", "fast", "--freq", "1kHz", "16000000"}}) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 2) << args[1] << " " << args[3];
    EXPECT_EQ(run.err.rfind("kalvo-cli: --pin ", 0), 0u) << run.err;
  }
}

}  // namespace
}  // namespace kalvo_test
