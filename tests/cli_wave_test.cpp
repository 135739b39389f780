// kalvo-cli's waves on a pin: the options that ask for them, what goes
// wrong with them, and the JSON that scripts read. The settings are worked
// by hand from f = clock / (factor x prescaler x span).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"

namespace {

using kalvo_test::CliRun;
using kalvo_test::RunCli;
using nlohmann::json;

const std::string kTryHelp = "Try 'kalvo-cli --help' for more information.\n";

TEST(KalvoCliWave, WrongWaveOptionsAreUsageErrors) {
  struct Row {
    std::vector<std::string> args;
    std::string err;  // before the help hint
  };
  const Row rows[] = {
      {{"--output", "square", "--freq", "1kHz", "16000000"}, "kalvo-cli: --output takes toggle\n"},
      {{"--pwm", "slow", "--freq", "1kHz", "16000000"}, "kalvo-cli: --pwm takes fast or phase\n"},
      {{"--pwm", "fast", "--output", "toggle", "--freq", "1kHz", "16000000"},
       "kalvo-cli: give one of --output and --pwm, once\n"},
      {{"--pwm", "fast", "--duty", "101", "--freq", "1kHz", "16000000"},
       "kalvo-cli: --duty \"101\": write a percentage from 0 to 100, such as 25, 12.5 or 50%\n"},
      {{"--duty", "25", "--freq", "1kHz", "16000000"}, "kalvo-cli: --duty goes with --pwm\n"},
      {{"--output", "toggle", "--duty", "25", "--freq", "1kHz", "16000000"},
       "kalvo-cli: --duty goes with --pwm; a square wave is high half the time\n"},
      {{"--channel", "B", "--freq", "1kHz", "16000000"},
       "kalvo-cli: --channel goes with --output or --pwm\n"},
      {{"--pwm", "fast", "--channel", "E", "--freq", "1kHz", "16000000"},
       "kalvo-cli: --channel takes A, B or C\n"},
      {{"--pwm", "fast", "16000000", "1000"},
       "kalvo-cli: --output and --pwm take the wave's frequency from --freq or --period\n"},
      {{"--pwm", "fast", "--postscale", "--freq", "1Hz", "16000000"},
       "kalvo-cli: --postscale counts interrupts, not a wave's periods\n"},
      {{"--board", "due", "--pwm", "fast", "--freq", "1kHz", "16000000"},
       "kalvo-cli: --board \"due\": write uno, nano, mega, leonardo, micro or nano-every\n"},
      {{"--board", "uno", "--mcu", "atmega2560", "--pwm", "fast", "--freq", "1kHz", "16000000"},
       "kalvo-cli: --board uno has the ATmega328P, not the ATmega2560\n"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.exitCode, 2) << row.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, row.err + kTryHelp);
  }
}

TEST(KalvoCliWave, MessagesSayWhatThePartLacks) {
  struct Row {
    std::vector<std::string> args;
    std::string err;
  };
  const Row rows[] = {
      // The ATmega328P has no OC1C.
      {{"--lang", "en", "--mcu", "atmega328p", "--timer", "1", "--pwm", "fast", "--channel", "C",
        "--freq", "1kHz", "16000000"},
       "Note: Timer1 has no OC1C pin on this part!\n"},
      {{"--lang", "en", "--mcu", "atmega328p", "--output", "toggle", "--channel", "B", "--freq",
        "1kHz", "16000000"},
       "Note: The square wave comes out on channel A (OCnA) only: TOP is in OCRnA!\n"},
      // 16 MHz / (2 x 20 MHz) is 0.4 of the shortest span, which rounds to none.
      {{"--lang", "en", "--mcu", "atmega328p", "--output", "toggle", "--freq", "20MHz", "16000000"},
       "Note: No timer can produce this frequency on a pin!\n"},
      // The ATmega2561 does not bond out Timer4's pins.
      {{"--lang", "en", "--mcu", "atmega2561", "--timer", "4", "--pwm", "fast", "--freq", "1kHz",
        "16000000"},
       "Note: Timer4 has no OC4A pin on this part!\n"},
      // Only Timer4 of the ATmega32U4 has an OCnD.
      {{"--lang", "en", "--mcu", "atmega328p", "--pwm", "fast", "--channel", "D", "--freq",
        "1kHz", "16000000"},
       "Note: No timer of this part has an output pin on this channel!\n"},
      // TCB has no dual slope.
      {{"--lang", "en", "--mcu", "atmega4809", "--timer", "tcb0", "--pwm", "phase", "--freq",
        "1kHz", "16000000"},
       "Note: TCB0 has no phase-correct PWM mode!\n"},
      // Timer4's dual slope reaches 2 x 16384 x 1023 = 33521664 cycles; 0.4 Hz
      // at 16 MHz is 40e6.
      {{"--lang", "en", "--mcu", "atmega32u4", "--timer", "4", "--pwm", "phase", "--freq", "0.4Hz",
        "16000000"},
       "Note: Timer4 cannot produce this frequency on a pin!\n"},
      // 0.5 Hz at 16 MHz is 32e6 cycles, past Timer4's 16384 x 1024.
      {{"--lang", "en", "--mcu", "atmega32u4", "--timer", "4", "--pwm", "fast", "--freq", "0.5Hz",
        "16000000"},
       "Note: Timer4 cannot produce this frequency on a pin!\n"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.exitCode, 1) << row.err;
    EXPECT_EQ(run.err, row.err);
  }
}

TEST(KalvoCliWave, JsonNamesThePinTheRegistersAndTheDuty) {
  const CliRun run = RunCli({"--json", "--board", "uno", "--pwm", "fast", "--duty", "25", "--freq",
                             "25kHz", "16000000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json answer = json::parse(run.out);
  EXPECT_EQ(answer["mode"], "fast_pwm");
  EXPECT_EQ(answer["timer"], 1);
  EXPECT_EQ(answer["pin"], "PB1");
  EXPECT_EQ(answer["channel"], "A");
  EXPECT_EQ(answer["board_pin"], "D9");
  EXPECT_EQ(answer["prescaler"], 1);
  EXPECT_EQ(answer["top"], 639);
  EXPECT_EQ(answer["top_register"], "ICR1");
  EXPECT_EQ(answer["duty_register"], "OCR1A");
  EXPECT_EQ(answer["duty_value"], 159);
  EXPECT_EQ(answer["duty_steps"], 640);
  EXPECT_EQ(answer["achieved_duty_percent_text"], "25.000000");
  EXPECT_EQ(answer["achieved_frequency_hz_text"], "25000.000000000");
  EXPECT_EQ(answer["error_ppm_text"], "0.000000");

  // A fixed TOP has no register; Timer2's square wave on a phase-correct
  // neighbour is not asked here, only the 8-bit channel A of fast PWM.
  const CliRun fixed = RunCli({"--json", "--mcu", "atmega328p", "--timer", "0", "--channel", "A",
                               "--pwm", "fast", "--freq", "1kHz", "16000000"});
  ASSERT_EQ(fixed.exitCode, 0) << fixed.err;
  const json fixedAnswer = json::parse(fixed.out);
  EXPECT_TRUE(fixedAnswer["top_register"].is_null());
  EXPECT_EQ(fixedAnswer["top"], 255);
  EXPECT_EQ(fixedAnswer["duty_register"], "OCR0A");
  EXPECT_EQ(fixedAnswer["duty_value"], 127);  // 50 % by default: 128 of 256 steps
}

// Timer4 of the ATmega32U4 on the Leonardo's D6 (OC4D = PD7): 16 MHz / 25 kHz
// is 640 steps at 1, OCR4C 639 (TC4H 2, low byte 127); 30 % of 640 is 192
// steps high, OCR4D 191, its COM and PWM bits in TCCR4C.
TEST(KalvoCliWave, Timer4OfTheAtmega32u4OnOc4d) {
  const CliRun run = RunCli({"--json", "--lang", "en", "--board", "leonardo", "--timer", "4",
                             "--pwm", "fast", "--channel", "D", "--duty", "30", "--freq", "25kHz",
                             "16000000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json answer = json::parse(run.out);
  EXPECT_EQ(answer["timer"], 4);
  EXPECT_EQ(answer["pin"], "PD7");
  EXPECT_EQ(answer["signal"], "OC4D");
  EXPECT_EQ(answer["board_pin"], "D6");
  EXPECT_EQ(answer["prescaler"], 1);
  EXPECT_EQ(answer["top"], 639);
  EXPECT_EQ(answer["top_register"], "OCR4C");
  EXPECT_EQ(answer["duty_register"], "OCR4D");
  EXPECT_EQ(answer["duty_value"], 191);
  EXPECT_EQ(answer["duty_steps"], 640);
  const std::string text = answer["text"];
  for (const char* lines :
       {"//Pin: OC4D = PD7 (Arduino D6)\n", "//Fast PWM, TOP: OCR4C = 639 (0x27F)\n",
        "{\n  TCCR4B=0;\n", "  DDRD|=_BV(DDD7);\n  TC4H=2;\n  OCR4C=127;\n  TC4H=0;\n  OCR4D=191;\n"
        "  TCCR4C=_BV(COM4D1)|_BV(PWM4D);\n  TCCR4B=_BV(CS40);\n}\n"}) {
    EXPECT_NE(text.find(lines), std::string::npos) << lines << text;
  }
}

// Timer4's phase and frequency correct PWM on OC4A, the whole fragment: 16
// MHz / 38 kHz is 421.05 cycles, 210.53 steps each way at 1; OCR4C 211 is
// 422 cycles, 37914.69 Hz (-2244.95 ppm), nearer than 210 (+2506 ppm). 30 %
// of 211 steps is 63.3, so OCR4A 63: 29.857820 %, log2(211) = 7.72 bits.
// WGM40 in TCCR4D makes the mode with PWM4A; at 63 the compare output
// stays on the pin.
TEST(KalvoCliWave, Timer4PhaseAndFrequencyCorrectPwmInFull) {
  const CliRun run = RunCli({"--mcu", "atmega32u4", "--timer", "4", "--pwm", "phase", "--duty",
                             "30", "--freq", "38kHz", "16000000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "//器件:ATmega32U4\n"
            "//定时器:4\n"
            "//验证:已用器件的avr-libc头文件编译并经独立模型核对;未在模拟器中运行\n"
            "//引脚:OC4A = PC7\n"
            "//系统时钟:16000000Hz  分频:1\n"
            "//相位与频率修正PWM(双斜率),TOP:OCR4C = 211 (0xD3)\n"
            "//目标:38kHz\n"
            "//实际频率:37914.691943128Hz  相对误差:2244.948865ppm\n"
            "//占空比:29.857820% (高电平63/211个计数,分辨率7.72位)\n"
            "\n"
            "//Kalvo初始化:先设引脚、TOP和占空比,最后选时钟启动定时器\n"
            "void KalvoInit(void)\n"
            "{\n"
            "  TCCR4B=0;\n"
            "  PLLFRQ&=~(_BV(PLLTM1)|_BV(PLLTM0));\n"
            "  TCCR4A=0;\n"
            "  TCCR4C=0;\n"
            "  TCCR4D=0;\n"
            "  TCCR4E=0;\n"
            "  TC4H=0;\n"
            "  TCNT4=0;\n"
            "  DDRC|=_BV(DDC7);\n"
            "  TC4H=0;\n"
            "  OCR4C=211;\n"
            "  TC4H=0;\n"
            "  OCR4A=63;\n"
            "  TCCR4D=_BV(WGM40);\n"
            "  TCCR4A=_BV(COM4A1)|_BV(PWM4A);\n"
            "  TCCR4B=_BV(CS40);\n"
            "}\n");
}

// The same mode on the Leonardo's D6 (OC4D = PD7), its COM and PWM bits in
// TCCR4C: 1 kHz is 16000 cycles = 2 x 8 x 1000 steps, OCR4C 1000 = 0x3E8
// (TC4H 3, low byte 232) and, at 100 %, OCR4D = OCR4C, the steady high.
TEST(KalvoCliWave, Timer4PhaseAndFrequencyCorrectPwmOnOc4d) {
  const CliRun run = RunCli({"--json", "--lang", "en", "--board", "leonardo", "--timer", "4",
                             "--pwm", "phase", "--channel", "D", "--duty", "100", "--freq", "1kHz",
                             "16000000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json answer = json::parse(run.out);
  EXPECT_EQ(answer["mode"], "phase_pwm");
  EXPECT_EQ(answer["signal"], "OC4D");
  EXPECT_EQ(answer["board_pin"], "D6");
  EXPECT_EQ(answer["prescaler"], 8);
  EXPECT_EQ(answer["top"], 1000);
  EXPECT_EQ(answer["top_register"], "OCR4C");
  EXPECT_EQ(answer["duty_register"], "OCR4D");
  EXPECT_EQ(answer["duty_value"], 1000);
  EXPECT_EQ(answer["duty_steps"], 1000);
  EXPECT_EQ(answer["achieved_frequency_hz_text"], "1000.000000000");
  const std::string text = answer["text"];
  for (const char* lines :
       {"//Pin: OC4D = PD7 (Arduino D6)\n",
        "//Phase and frequency correct PWM (dual slope), TOP: OCR4C = 1000 (0x3E8)\n",
        "  DDRD|=_BV(DDD7);\n  TC4H=3;\n  OCR4C=232;\n  TC4H=3;\n  OCR4D=232;\n"
        "  TCCR4D=_BV(WGM40);\n  TCCR4C=_BV(COM4D1)|_BV(PWM4D);\n  TCCR4B=_BV(CS42);\n}\n"}) {
    EXPECT_NE(text.find(lines), std::string::npos) << lines << text;
  }
}

// The choice between equal errors: the smaller prescaler before the earlier
// timer. 16 MHz, 25 kHz fast PWM is exact on Timer1 at 1 (ICR1 639) and on
// Timer2 at 8 (OCR2A 79); with only 8-bit timers, Timer2 before Timer0 at 8.
TEST(KalvoCliWave, EqualErrorsTakeTheSmallerPrescalerThenTheTimerOrder) {
  const CliRun any = RunCli({"--json", "--mcu", "atmega328p", "--pwm", "fast", "--freq", "25kHz",
                             "16000000"});
  ASSERT_EQ(any.exitCode, 0) << any.err;
  EXPECT_EQ(json::parse(any.out)["timer"], 1);
  // 5 kHz toggle: Timer1 at 1 (TOP 1599) beats Timer2 at 8 (TOP 199) and
  // Timer0 at 8.
  const CliRun toggle = RunCli({"--json", "--mcu", "atmega328p", "--output", "toggle", "--freq",
                                "5kHz", "16000000"});
  ASSERT_EQ(toggle.exitCode, 0) << toggle.err;
  const json t = json::parse(toggle.out);
  EXPECT_EQ(t["timer"], 1);
  EXPECT_EQ(t["prescaler"], 1);
  EXPECT_EQ(t["top"], 1599);
}

}  // namespace
