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
      {{"--output", "square", "--freq", "1kHz", "16000000"}, "kalvo-cli: --output \"square\": write toggle\n"},
      {{"--pwm", "slow", "--freq", "1kHz", "16000000"}, "kalvo-cli: --pwm \"slow\": write fast or phase\n"},
      {{"--pwm", "fast", "--output", "toggle", "--freq", "1kHz", "16000000"},
       "kalvo-cli: give one of --output and --pwm, once\n"},
      {{"--pwm", "fast", "--duty", "101", "--freq", "1kHz", "16000000"},
       "kalvo-cli: --duty \"101\": A duty is a percentage from 0 to 100, such as 25, 12.5 or 50%\n"},
      {{"--duty", "25", "--freq", "1kHz", "16000000"}, "kalvo-cli: --duty goes with --pwm\n"},
      {{"--output", "toggle", "--duty", "25", "--freq", "1kHz", "16000000"},
       "kalvo-cli: --duty goes with --pwm; a square wave is high half the time\n"},
      {{"--channel", "B", "--freq", "1kHz", "16000000"},
       "kalvo-cli: --channel goes with --output or --pwm\n"},
      // The channels of the datasheets' pins: OCnA to OC4D, TCA's WO0 to WO2.
      {{"--pwm", "fast", "--channel", "E", "--freq", "1kHz", "16000000"},
       "kalvo-cli: --channel \"E\": write A, B, C, D, 0, 1 or 2\n"},
      {{"--pwm", "fast", "--channel", "a", "--freq", "1kHz", "16000000"},
       "kalvo-cli: --channel \"a\": write A, B, C, D, 0, 1 or 2\n"},
      {{"--pwm", "fast", "--channel", "3", "--freq", "1kHz", "16000000"},
       "kalvo-cli: --channel \"3\": write A, B, C, D, 0, 1 or 2\n"},
      {{"--pwm", "fast", "16000000", "1000"},
       "kalvo-cli: --output and --pwm take the wave's frequency from --freq or --period\n"},
      {{"--pwm", "fast", "--postscale", "--freq", "1Hz", "16000000"},
       "kalvo-cli: --postscale counts interrupts, not a wave's periods\n"},
      {{"--board", "due", "--pwm", "fast", "--freq", "1kHz", "16000000"},
       "kalvo-cli: --board \"due\": write uno, nano, mega, leonardo, micro or nano-every\n"},
      {{"--board", "uno", "--mcu", "atmega2560", "--pwm", "fast", "--freq", "1kHz", "16000000"},
       "kalvo-cli: --board uno has the ATmega328P, not the ATmega2560\n"},
      {{"--mcu", "attiny85", "--pll", "--period", "1ms", "8000000"},
       "kalvo-cli: --pll clocks a wave's timer: give --output or --pwm\n"},
      {{"--mcu", "attiny85", "--pll", "--proof", "simulated", "--pwm", "fast", "--freq", "1kHz",
        "8000000"},
       "kalvo-cli: waves from the PLL are proven by compiling only: no simulator here runs "
       "them\n"},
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
      // OC4D: no timer puts a square wave on a channel D.
      {{"--lang", "en", "--mcu", "atmega32u4", "--output", "toggle", "--channel", "D", "--freq",
        "1kHz", "16000000"},
       "Note: The square wave comes out on channel A (OCnA) only: TOP is in OCRnA!\n"},
      // 16 MHz / (2 x 20 MHz) is 0.4 of the shortest span, which rounds to none.
      {{"--lang", "en", "--mcu", "atmega328p", "--output", "toggle", "--freq", "20MHz", "16000000"},
       "Note: No timer can produce this frequency on a pin!\n"},
      // Timer3 of the ATmega328PB has channels A and B only.
      {{"--lang", "en", "--mcu", "atmega328pb", "--timer", "3", "--pwm", "fast", "--channel", "C",
        "--freq", "1kHz", "16000000"},
       "Note: Timer3 has no OC3C pin on this part!\n"},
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
      // Only Timer1 of the ATtiny25/45/85 counts a PLL, named or not.
      {{"--lang", "en", "--mcu", "atmega328p", "--pll", "--pwm", "fast", "--freq", "1kHz",
        "16000000"},
       "Note: No timer asked for counts the PLL's clock on this part (--pll is for Timer1 of the "
       "ATtiny25/45/85)!\n"},
      {{"--lang", "en", "--mcu", "attiny85", "--timer", "0", "--pll", "--pwm", "fast", "--freq",
        "1kHz", "8000000"},
       "Note: No timer asked for counts the PLL's clock on this part (--pll is for Timer1 of the "
       "ATtiny25/45/85)!\n"},
      // Its PWM is single slope only.
      {{"--lang", "en", "--mcu", "attiny85", "--timer", "1", "--pwm", "phase", "--freq", "1kHz",
        "8000000"},
       "Note: Timer1 has no phase-correct PWM mode!\n"},
      // 64 MHz / (16384 x 256) is 15.26 Hz, the slowest PWM from the PLL.
      {{"--lang", "en", "--mcu", "attiny85", "--timer", "1", "--pll", "--pwm", "fast", "--freq",
        "15Hz", "8000000"},
       "Note: Timer1 cannot produce this frequency on a pin!\n"},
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

// Timer4 of the ATmega328PB on OC4B, which shares PD2 with OC3B through the
// output compare modulator: the header says so, and PORTD2 is set after
// the pin is made an output. 16 MHz / 25 kHz is 640 steps at 1, ICR4 639;
// 25 % of 640 is 160 steps high, OCR4B 159.
TEST(KalvoCliWave, Timer4OfTheAtmega328pbOnTheModulatedPd2InFull) {
  const CliRun run = RunCli({"--lang", "en", "--mcu", "atmega328pb", "--timer", "4", "--pwm",
                             "fast", "--channel", "B", "--duty", "25", "--freq", "25kHz",
                             "16000000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "//Part: ATmega328PB\n"
            "//Timer: 4\n"
            // No simulator runs the part, and its waves say so unasked.
            "//Proof: built with the part's avr-libc header, checked by a model; not simulated\n"
            "//Pin: OC4B = PD2\n"
            "//System clock: 16000000Hz  Prescaler: 1\n"
            "//Fast PWM, TOP: ICR4 = 639 (0x27F)\n"
            "//Target: 25 kHz\n"
            "//Achieved frequency: 25000.000000000 Hz  relative error: 0.000000ppm\n"
            "//Duty: 25.000000% (high for 160 of 640 ticks, 9.32-bit resolution)\n"
            "//Note: OC3B and OC4B share PD2 through the output compare modulator: both on give "
            "their AND or OR, as PORTD2 selects; PORTD2 is set, as the ATmega324PB needs for one "
            "alone\n"
            "\n"
            "//Kalvo setup: the pin, TOP and duty first, the clock select last\n"
            "void KalvoInit(void)\n"
            "{\n"
            "  DDRD|=_BV(DDD2);\n"
            "  PORTD|=_BV(PORTD2);\n"
            "  TCCR4B=0;\n"
            "  TCCR4A=0;\n"
            "  TCNT4=0;\n"
            "  ICR4=639;\n"
            "  OCR4B=159;\n"
            "  TCCR4A=_BV(COM4B1)|_BV(WGM41);\n"
            "  TCCR4B=_BV(WGM43)|_BV(WGM42)|_BV(CS40);\n"
            "}\n");
  // Its OC4A on PD1 is a pin of its own: no note, no PORTD line.
  const CliRun alone = RunCli({"--lang", "en", "--mcu", "atmega328pb", "--timer", "4", "--pwm",
                               "fast", "--channel", "A", "--freq", "25kHz", "16000000"});
  ASSERT_EQ(alone.exitCode, 0) << alone.err;
  EXPECT_NE(alone.out.find("//Pin: OC4A = PD1\n"), std::string::npos) << alone.out;
  EXPECT_NE(alone.out.find("{\n  DDRD|=_BV(DDD1);\n  TCCR4B=0;\n"), std::string::npos)
      << alone.out;
  EXPECT_EQ(alone.out.find("//Note:"), std::string::npos) << alone.out;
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
// 64 MHz from the PLL / 250 kHz is 256 steps at PCK/1: OCR1C 255, whatever
// the system clock, which counts only the PLL's settling wait (100 us at
// 1 MHz is 100 cycles). OC1B's PWM bits are in GTCCR, set with the others
// kept (Timer0's prescaler reset is there too).
TEST(KalvoCliWave, Tiny85Timer1FromThePllInFull) {
  const CliRun run = RunCli({"--lang", "en", "--mcu", "attiny85", "--pll", "--pwm", "fast",
                             "--channel", "B", "--duty", "25", "--freq", "250kHz", "1000000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "//Part: ATtiny85\n"
            "//Timer: 1\n"
            "//Proof: built with the part's avr-libc header, checked by a model; not simulated\n"
            "//Pin: OC1B = PB4\n"
            "//Timer clock: PLL 64000000Hz, system clock 1000000Hz  Prescaler: 1\n"
            "//Fast PWM, TOP: OCR1C = 255 (0xFF)\n"
            "//Target: 250 kHz\n"
            "//Achieved frequency: 250000.000000000 Hz  relative error: 0.000000ppm\n"
            "//Duty: 25.000000% (high for 64 of 256 ticks, 8.00-bit resolution)\n"
            "//Note: the PLL is 8 x the internal RC oscillator: its 64 MHz is as exact as that "
            "oscillator (OSCCAL)\n"
            "\n"
            "//Kalvo setup: the pin, TOP and duty first, the clock select last\n"
            "void KalvoInit(void)\n"
            "{\n"
            "  TCCR1=0;\n"
            "  GTCCR&=~(_BV(PWM1B)|_BV(COM1B1)|_BV(COM1B0));\n"
            "  PLLCSR=_BV(PLLE);\n"
            "  __builtin_avr_delay_cycles(100);\n"
            "  while(!(PLLCSR&_BV(PLOCK)));\n"
            "  PLLCSR|=_BV(PCKE);\n"
            "  TCNT1=0;\n"
            "  DDRB|=_BV(DDB4);\n"
            "  OCR1C=255;\n"
            "  OCR1B=63;\n"
            "  GTCCR|=_BV(COM1B1)|_BV(PWM1B);\n"
            "  TCCR1=_BV(CS10);\n"
            "}\n");
}

// From the system clock the square wave toggles OC1A in CTC1 mode, and the
// asynchronous mode is left; the waves of this Timer1 come only when it is
// named, so --timer any keeps Timer0, as it always answered.
TEST(KalvoCliWave, Tiny85Timer1SquareWaveWhenNamed) {
  const CliRun named = RunCli({"--mcu", "attiny85", "--timer", "1", "--output", "toggle",
                               "--freq", "1kHz", "16000000"});
  ASSERT_EQ(named.exitCode, 0) << named.err;
  EXPECT_NE(named.out.find("//系统时钟:16000000Hz  分频:32\n"
                           "//方波(CTC1,计到OCR1C后清零,与OCR1A比较匹配时翻转OC1A),TOP:OCR1C = 249 "
                           "(0xF9)\n"),
            std::string::npos)
      << named.out;
  EXPECT_NE(named.out.find("  PLLCSR&=~(_BV(PCKE));\n  TCNT1=0;\n  DDRB|=_BV(DDB1);\n"
                           "  OCR1C=249;\n  OCR1A=249;\n"
                           "  TCCR1=_BV(CTC1)|_BV(COM1A0)|_BV(CS12)|_BV(CS11);\n}\n"),
            std::string::npos)
      << named.out;
  for (const char* proof : {"simulated", "compiled"}) {
    const CliRun any = RunCli({"--json", "--mcu", "attiny85", "--proof", proof, "--output",
                               "toggle", "--freq", "1kHz", "16000000"});
    ASSERT_EQ(any.exitCode, 0) << any.err;
    EXPECT_NE(any.out.find("\"timer\":0,"), std::string::npos) << any.out;
  }
}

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

// A servo on the Uno's D9: 20 ms at 16 MHz is 320000 cycles, prescaler 8
// and ICR1 = 39999; 1.5 ms is 3000 steps of 0.5 us (OCR1A = 2999), and
// 1 ms to 2 ms spans 2000 of them.
TEST(KalvoCliWave, AServoPulseInFull) {
  const CliRun run = RunCli({"--board", "uno", "--pwm", "fast", "--freq", "50Hz", "--pulse",
                             "1.5ms", "--pulse-range", "1ms:2ms", "16000000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "//器件:ATmega328P\n"
            "//定时器:1\n"
            "//引脚:OC1A = PB1 (Arduino D9)\n"
            "//系统时钟:16000000Hz  分频:8\n"
            "//快速PWM,TOP:ICR1 = 39999 (0x9C3F)\n"
            "//目标:50Hz\n"
            "//实际频率:50.0000000000Hz  相对误差:0.000000ppm\n"
            "//脉宽:1.500000毫秒 (高电平3000/40000个计数)\n"
            "//脉宽范围:1毫秒至2毫秒,共2000步,每步0.5微秒\n"
            "//占用:D9, D10上的analogWrite();Servo库(定时器1)\n"
            "\n"
            "//Kalvo初始化:先设引脚、TOP和占空比,最后选时钟启动定时器\n"
            "void KalvoInit(void)\n"
            "{\n"
            "  DDRB|=_BV(DDB1);\n"
            "  TCCR1B=0;\n"
            "  TCCR1A=0;\n"
            "  TCNT1=0;\n"
            "  ICR1=39999;\n"
            "  OCR1A=2999;\n"
            "  TCCR1A=_BV(COM1A1)|_BV(WGM11);\n"
            "  TCCR1B=_BV(WGM13)|_BV(WGM12)|_BV(CS11);\n"
            "}\n");
}

// The pulse lines in English, and the JSON members that only a pulse adds.
// Phase-correct: 50 Hz is 2 x 8 x 20000 cycles, a step of OCR1A adds 16
// cycles (1 us) to the pulse: 1234.56 us is 1234.56 steps, 1235 high.
TEST(KalvoCliWave, APulseInEnglishAndInJson) {
  const std::vector<std::string> args = {"--lang", "en", "--board", "uno", "--pwm", "phase",
                                         "--period", "20ms", "--pulse", "1234.56us",
                                         "--pulse-range", "0.5ms:2500us", "16000000"};
  const CliRun run = RunCli(args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("//Phase-correct PWM, TOP: ICR1 = 20000 (0x4E20)\n"
                         "//Target: 20 ms\n"
                         "//Achieved frequency: 50.0000000000 Hz  relative error: 0.000000ppm\n"
                         "//Pulse: 1.235000 ms (high for 1235 of 20000 ticks)\n"
                         "//Pulse range: 0.5 ms to 2500 us in 2000 steps of 1 us\n"
                         "//Takes over: "),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("//Duty"), std::string::npos) << "the pulse line stands in its place";

  std::vector<std::string> jsonArgs = args;
  jsonArgs.insert(jsonArgs.begin(), "--json");
  const CliRun jsonRun = RunCli(jsonArgs);
  ASSERT_EQ(jsonRun.exitCode, 0) << jsonRun.err;
  const json answer = json::parse(jsonRun.out);
  EXPECT_EQ(answer["duty_value"], 1235);
  EXPECT_EQ(answer["duty_high_steps"], 1235);
  EXPECT_EQ(answer["pulse_s_text"], "0.001235000");
  EXPECT_EQ(answer["pulse_s"], 0.001235);
  EXPECT_EQ(answer["pulse_range"],
            json::parse(R"({"from":"0.5ms","to":"2500us","steps":2000,"step_us":1})"));
  // The members stand after the error and before what the board's core loses.
  EXPECT_LT(jsonRun.out.find("\"error_ppm_text\""), jsonRun.out.find("\"pulse_s\""));
  EXPECT_LT(jsonRun.out.find("\"pulse_range\""), jsonRun.out.find("\"takes_over\""));

  // Asked for a duty, the answer has none of them.
  const CliRun duty = RunCli({"--json", "--board", "uno", "--pwm", "phase", "--period", "20ms",
                              "--duty", "6.17", "16000000"});
  ASSERT_EQ(duty.exitCode, 0) << duty.err;
  EXPECT_EQ(duty.out.find("pulse"), std::string::npos) << duty.out;
}

TEST(KalvoCliWave, WrongPulseOptionsAreUsageErrors) {
  struct Row {
    std::vector<std::string> args;
    std::string err;  // before the help hint
  };
  const std::vector<std::string> servo = {"--pwm", "fast", "--freq", "50Hz"};
  const auto with = [&servo](std::vector<std::string> more) {
    std::vector<std::string> args = servo;
    args.insert(args.end(), more.begin(), more.end());
    args.push_back("16000000");
    return args;
  };
  const Row rows[] = {
      {with({"--pulse", "1.5ms", "--duty", "7.5"}),
       "kalvo-cli: give one of --pulse and --duty: each sets the high time\n"},
      {{"--output", "toggle", "--freq", "50Hz", "--pulse", "1.5ms", "16000000"},
       "kalvo-cli: --pulse goes with --pwm\n"},
      {{"--pulse", "1.5ms", "16000000", "20"}, "kalvo-cli: --pulse goes with --pwm\n"},
      // 50 Hz is 20 ms: a microsecond more is refused, 20 ms itself is not.
      {with({"--pulse", "20.001ms"}), "kalvo-cli: --pulse is longer than one period of the wave\n"},
      {with({"--pulse", "1,5ms"}),
       "kalvo-cli: --pulse \"1,5ms\": A pulse is the high time, written as a period is, with s, "
       "ms (the default) or us, such as 1.5ms or 1500us\n"},
      {with({"--pulse-range", "1ms:2ms"}), "kalvo-cli: --pulse-range goes with --pulse\n"},
      {with({"--pulse", "1.5ms", "--pulse-range", "2ms:1ms"}),
       "kalvo-cli: --pulse-range \"2ms:1ms\": the shorter pulse comes first, such as 1ms:2ms\n"},
      {with({"--pulse", "1.5ms", "--pulse-range", "2ms:2000us"}),
       "kalvo-cli: --pulse-range \"2ms:2000us\": both ends are the same pulse: a range holds no "
       "steps\n"},
      {with({"--pulse", "1.5ms", "--pulse-range", "1ms..2ms"}),
       "kalvo-cli: --pulse-range \"1ms..2ms\": A pulse range is two pulses with a colon between "
       "them, such as 1ms:2ms\n"},
      {with({"--pulse", "1.5ms", "--pulse-range", "1ms:21ms"}),
       "kalvo-cli: --pulse-range reaches past one period of the wave\n"},
      {{"--pwm", "fast", "--freq", "50Hz", "16000000", "--pulse"},
       "kalvo-cli: option '--pulse' requires a value\n"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.exitCode, 2) << row.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, row.err + kTryHelp);
  }
  EXPECT_EQ(RunCli(with({"--pulse", "20ms"})).exitCode, 0) << "a pulse of the whole period";
}

// Two outputs of Timer1 at once, worked by hand: 16 MHz / 25 kHz is 640
// steps at prescaler 1, ICR1 639; 25 % of 640 is 160 steps high (OCR1A
// 159), 75 % is 480 (OCR1B 479); both pins outputs, both compare outputs on.
TEST(KalvoCliWave, SeveralOutputsOfOneTimerInFull) {
  const CliRun run = RunCli({"--lang", "en", "--mcu", "atmega328p", "--timer", "1", "--pwm",
                             "fast", "--freq", "25kHz", "--duty", "25,75", "16000000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "//Part: ATmega328P\n"
            "//Timer: 1\n"
            "//Pin: OC1A = PB1\n"
            "//Pin: OC1B = PB2\n"
            "//System clock: 16000000Hz  Prescaler: 1\n"
            "//Fast PWM, TOP: ICR1 = 639 (0x27F)\n"
            "//Target: 25 kHz\n"
            "//Achieved frequency: 25000.000000000 Hz  relative error: 0.000000ppm\n"
            "//Duty on OC1A: 25.000000% (OCR1A = 159, high for 160 of 640 ticks, 9.32-bit "
            "resolution)\n"
            "//Duty on OC1B: 75.000000% (OCR1B = 479, high for 480 of 640 ticks, 9.32-bit "
            "resolution)\n"
            "\n"
            "//Kalvo setup: the pin, TOP and duty first, the clock select last\n"
            "void KalvoInit(void)\n"
            "{\n"
            "  DDRB|=_BV(DDB1);\n"
            "  DDRB|=_BV(DDB2);\n"
            "  TCCR1B=0;\n"
            "  TCCR1A=0;\n"
            "  TCNT1=0;\n"
            "  ICR1=639;\n"
            "  OCR1A=159;\n"
            "  OCR1B=479;\n"
            "  TCCR1A=_BV(COM1A1)|_BV(COM1B1)|_BV(WGM11);\n"
            "  TCCR1B=_BV(WGM13)|_BV(WGM12)|_BV(CS10);\n"
            "}\n");

  // The board's pins in the order asked: D10 (OC1B) first.
  const CliRun board = RunCli({"--json", "--board", "uno", "--pwm", "fast", "--freq", "25kHz",
                               "--duty", "75,25", "--pin", "10,9", "16000000"});
  ASSERT_EQ(board.exitCode, 0) << board.err;
  const json outputs = json::parse(board.out)["channels"];
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[0]["channel"], "B");
  EXPECT_EQ(outputs[0]["pin"], "PB2");
  EXPECT_EQ(outputs[0]["board_pin"], "D10");
  EXPECT_EQ(outputs[0]["compare"], 479);
  EXPECT_EQ(outputs[0]["duty_text"], "75.000000");
  EXPECT_EQ(outputs[1]["channel"], "A");
  EXPECT_EQ(outputs[1]["compare"], 159);

  // The proof names every pin: simavr measured OC1A and OC1B of the
  // ATmega2560 (tests/avr), so both are simulated.
  const CliRun proven = RunCli({"--lang", "en", "--board", "mega", "--proof", "simulated",
                                "--pwm", "fast", "--freq", "25kHz", "--duty", "25,75", "16000000"});
  ASSERT_EQ(proven.exitCode, 0) << proven.err;
  EXPECT_NE(proven.out.find("\n//Proof: measured on PB5, PB6 in simavr\n"), std::string::npos)
      << proven.out;

  // One duty keeps the answer it always had: no list member.
  const CliRun one = RunCli({"--json", "--board", "uno", "--pwm", "fast", "--freq", "25kHz",
                             "--duty", "25", "16000000"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_FALSE(json::parse(one.out).contains("channels"));
}

TEST(KalvoCliWave, OutputsThatCannotShareATopAreRefused) {
  struct Row {
    std::vector<std::string> args;
    std::string err;
  };
  const Row rows[] = {
      // An 8-bit timer's variable TOP is OCR2A, channel A's own register.
      {{"--timer", "2", "--channel", "A,B"},
       "Note: Timer2 cannot drive these channels from one TOP: in this mode the compare "
       "register of channel A, OCR2A, holds TOP!\n"},
      // The same by its pins, OC0B PD5 and OC0A PD6.
      {{"--timer", "0", "--pin", "PD5,PD6"},
       "Note: Timer0 cannot drive these channels from one TOP: in this mode the compare "
       "register of channel A, OCR0A, holds TOP!\n"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args = {"--lang", "en", "--mcu", "atmega328p", "--pwm", "fast",
                                     "--freq", "1kHz", "--duty", "10,20"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    args.push_back("16000000");
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 1) << row.err;
    EXPECT_EQ(run.err, row.err);
  }
}

}  // namespace
