// kalvo-cli and the timers no simulator here runs: Timer0 of the ATmega16
// family, Timer1 of the ATtiny25/45, Timer4 of the ATmega32U4, TCA and
// TCB of the newer parts.
// They answer when named and say how they are proven; --timer any keeps to
// the timers a simulator runs unless --proof compiled; --proof names the
// proof of any answer, and the simulator that measured it. Values are worked by hand from period = (TOP + 1) x prescaler.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"

namespace {

using kalvo_test::CliRun;
using kalvo_test::RunCli;
using nlohmann::json;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

const std::string kCompiledLine =
    "//Proof: built with the part's avr-libc header, checked by a model; not simulated\n";

TEST(KalvoCliProof, CompiledTimersAnswerWithTheirRegistersAndSaySo) {
  struct Row {
    std::vector<std::string> args;
    std::vector<std::string> lines;  // each must appear
  };
  const Row rows[] = {
      // 16 MHz x 1 ms = 16000 cycles = 16000 ticks at DIV1: PER 15999. The
      // reset through the split view, with both halves named, as the
      // megaAVR 0's header gives no CMDEN name: an overflow interrupt.
      {{"--mcu", "atmega4809", "--timer", "tca0", "--period", "1ms", "16000000"},
       {"//TOP in PER: 15999 (0x3E7F)\n",
        "  TCA0.SINGLE.CTRLA=0;\n  TCA0.SPLIT.CTRLESET=TCA_SPLIT_CMD_RESET_gc|0x03;\n"
        "  TCA0.SINGLE.CTRLECLR=TCA_SINGLE_DIR_bm|TCA_SINGLE_LUPD_bm;\n"
        "  TCA0.SINGLE.PER=0x3E7F;\n",
        "  TCA0.SINGLE.INTCTRL=TCA_SINGLE_OVF_bm;\n",
        "  TCA0.SINGLE.CTRLA=TCA_SINGLE_CLKSEL_DIV1_gc|TCA_SINGLE_ENABLE_bm;\n",
        "//Kalvo overflow interrupt, period: 1 ms\n"
        "ISR(TCA0_OVF_vect)\n{\n  TCA0.SINGLE.INTFLAGS=TCA_SINGLE_OVF_bm;\n"}},
      // 2e6 cycles: 244.14 ticks of 8192 and 122.07 of 16384 miss by the
      // same 1152 cycles; the smaller divisor wins. TOP 243 in OCR1C and OCR1A.
      {{"--mcu", "attiny45", "--timer", "1", "--period", "250ms", "8000000"},
       {"Prescaler: 8192\n", "//CTC TOP: 0xF3\n",
        "  TCCR1=_BV(CTC1)|_BV(CS13)|_BV(CS12)|_BV(CS11);\n  OCR1C=0xF3;\n  OCR1A=0xF3;\n",
        "  TIMSK|=_BV(OCIE1A);\n", "//Kalvo CTC interrupt, period: 250 ms\nISR(TIMER1_COMPA_vect)\n"}},
      // 8000 cycles = 125 ticks of 64.
      {{"--mcu", "atmega16", "--timer", "0", "--period", "1ms", "8000000"},
       {"Prescaler: 64\n", "  TCCR0=_BV(WGM01)|_BV(CS00)|_BV(CS01);\n  OCR0=0x7C;\n",
        "  TIMSK|=_BV(OCIE0);\n", "ISR(TIMER0_COMP_vect)\n"}},
      // 20 MHz / 1 kHz = 20000 ticks of CLK_PER; the CLKDIV names of the
      // megaAVR 0 and the DIV names of the AVR DA.
      {{"--mcu", "atmega4809", "--timer", "tcb3", "--freq", "1kHz", "20000000"},
       {"//TOP in CCMP: 19999 (0x4E1F)\n", "  TCB3.CTRLB=TCB_CNTMODE_INT_gc;\n",
        "  TCB3.CCMP=0x4E1F;\n", "  TCB3.CTRLA=TCB_CLKSEL_CLKDIV1_gc|TCB_ENABLE_bm;\n",
        "//Kalvo periodic interrupt, frequency: 1 kHz\n"
        "ISR(TCB3_INT_vect)\n{\n  TCB3.INTFLAGS=TCB_CAPT_bm;\n"}},
      // 100000 cycles: past 65536 ticks of CLK_PER, 50000 of CLK_PER / 2.
      {{"--mcu", "AVR128DA48", "--timer", "TCB1", "--period", "5ms", "20000000"},
       {"Prescaler: 2\n", "  TCB1.CTRLA=TCB_CLKSEL_DIV2_gc|TCB_ENABLE_bm;\n",
        "  TCB1.CCMP=0xC34F;\n"}},
      // 16000 cycles = 1000 ticks of 16, OCR4C 999 = 0x3E7 written through
      // TC4H, high byte first; 2000 ticks of 8 do not fit ten bits. Stopped
      // first, the clock (CS43:0 = 0101) last; TOV4 is cleared by hardware.
      {{"--mcu", "atmega32u4", "--timer", "4", "--period", "1ms", "16000000"},
       {"Prescaler: 16\n", "//TOP in OCR4C: 999 (0x3E7)\n", "{\n  TCCR4B=0;\n",
        "  TC4H=0x3;\n  OCR4C=0xE7;\n  TIMSK4=_BV(TOIE4);\n  TCCR4B=_BV(CS42)|_BV(CS40);\n}\n",
        "//Kalvo overflow interrupt, period: 1 ms\nISR(TIMER4_OVF_vect)\n{\n\n}\n"}},
      // A software count clears the flag before it counts.
      {{"--mcu", "attiny1614", "--timer", "tca0", "--period", "10s", "--postscale", "20000000"},
       {"ISR(TCA0_OVF_vect)\n{\n  TCA0.SINGLE.INTFLAGS=TCA_SINGLE_OVF_bm;\n  static uint8_t count;\n"}},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args = {"--lang", "en"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 0) << row.args[1] << " " << row.args[3] << ": " << run.err;
    EXPECT_TRUE(Has(run.out, kCompiledLine)) << run.out;
    for (const std::string& line : row.lines) EXPECT_TRUE(Has(run.out, line)) << line << run.out;
  }
}

TEST(KalvoCliProof, AnyTimerKeepsToSimulatedTimersUnlessAsked) {
  // 33 ms at 8 MHz is 264000 cycles: past Timer0's 1024 x 256 = 262144, so
  // only Timer1 of the ATtiny25/45/85 reaches it, best with 129 ticks of
  // 2048 (264192; 257.8 ticks of 1024 do not fit eight bits). The
  // ATtiny45's Timer1 is compiled; the ATtiny85's ran in avr8js.
  const CliRun simulatedOnly =
      RunCli({"--json", "--mcu", "attiny45", "--timer", "any", "--period", "33ms", "8000000"});
  EXPECT_EQ(simulatedOnly.exitCode, 1) << "Timer0 alone cannot reach 33 ms: " << simulatedOnly.out;
  const CliRun withCompiled = RunCli({"--json", "--mcu", "attiny45", "--timer", "any",
                                      "--proof", "compiled", "--period", "33ms", "8000000"});
  ASSERT_EQ(withCompiled.exitCode, 0) << withCompiled.err;
  const json answer = json::parse(withCompiled.out);
  EXPECT_EQ(answer["timer"], 1);
  EXPECT_EQ(answer["proof"], "compiled");
  EXPECT_FALSE(answer.contains("simulator"));
  EXPECT_EQ(answer["prescaler"], 2048);
  const CliRun tiny85 = RunCli({"--json", "--proof", "simulated", "--mcu", "attiny85", "--timer",
                                "any", "--period", "33ms", "8000000"});
  ASSERT_EQ(tiny85.exitCode, 0) << tiny85.err;
  const json measured = json::parse(tiny85.out);
  EXPECT_EQ(measured["timer"], 1);
  EXPECT_EQ(measured["prescaler"], 2048);
  EXPECT_EQ(measured["proof"], "simulated");
  EXPECT_EQ(measured["simulator"], "avr8js");
  EXPECT_TRUE(Has(measured["text"], "//验证:已在avr8js模拟器中运行\n")) << measured["text"];

  // A newer part has only compiled timers: --timer any tries them, TCA first.
  const CliRun newer =
      RunCli({"--json", "--mcu", "atmega4809", "--timer", "any", "--period", "1ms", "16000000"});
  ASSERT_EQ(newer.exitCode, 0) << newer.err;
  EXPECT_EQ(json::parse(newer.out)["timer"], "TCA0");
  EXPECT_EQ(json::parse(newer.out)["proof"], "compiled");
}

TEST(KalvoCliProof, ProofIsNamedWhenAskedAndOnlyThen) {
  const std::vector<std::string> timer2 = {"--json", "--mcu",   "atmega328p", "--timer",
                                           "2",      "--freq", "1kHz",       "16000000"};
  const json plain = json::parse(RunCli(timer2).out);
  EXPECT_FALSE(plain.contains("proof")) << "today's --json stays as it was";
  std::vector<std::string> asked = timer2;
  asked.insert(asked.begin(), {"--proof", "simulated"});
  const json named = json::parse(RunCli(asked).out);
  EXPECT_EQ(named["proof"], "simulated");
  EXPECT_EQ(named["simulator"], "simavr");
  EXPECT_TRUE(Has(named["text"], "//验证:已在simavr模拟器中运行\n"));
  EXPECT_EQ(named["top"], plain["top"]);
}

TEST(KalvoCliProof, ListTimersGivesEveryTimerWithItsProof) {
  const CliRun run = RunCli({"--list-timers"});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* line : {"atmega328p 2 simulated simavr\n", "atmega16 0 compiled\n",
                           "attiny85 1 simulated avr8js\nattiny85 0 simulated simavr\n",
                           "attiny45 0 simulated simavr\nattiny45 1 compiled\n",
                           "atmega4809 tca0 compiled\n", "atmega4809 tcb3 compiled\n",
                           "avr128da64 tca1 compiled\n", "avr16eb32 tcb1 compiled\n",
                           "atmega32u4 0 simulated simavr\natmega32u4 4 compiled\n",
                           // simavr has no ATmega8535, and its ATmega16 runs other bytes
                           "atmega8535 1 compiled\n"}) {
    EXPECT_TRUE(Has(run.out, line)) << line;
  }
  EXPECT_FALSE(Has(run.out, "avr16eb32 tca0")) << "the AVR EB has no TCA";
}

// --help's list of what is proven by compiling only, as the datasheets'
// timers and simavr's models give it: simavr runs no TCA or TCB, no Timer0
// of the ATmega16 family in CTC, no Timer4 of the 32U4, no Timer4 or 5 of
// its ATmega1281, no Timer1 of the ATtiny25/45 (avr8js runs the 85's), and
// has no model of the ATmega162, 8515, 8535, 48PB, 88PB, 168PB, 328PB, 644A,
// 2561.
TEST(KalvoCliProof, HelpListsTheCompiledTimersByPart) {
  const CliRun run = RunCli({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(Has(run.out,
                  "Proven by compiling only, as no simulator here runs their interrupts: tca0,\n"
                  "tca1, tcb0 to tcb4, rtc, pit, wdt on every part, and these timers of these\n"
                  "parts:\n"
                  "  timers 0: atmega16 atmega16a atmega32 atmega32a\n"
                  "  timers 1 3 2 0: atmega162\n"
                  "  timers 1 0: atmega8515\n"
                  "  timers 1 2 0: atmega8535 atmega48pb atmega88pb atmega168pb atmega644a\n"
                  "  timers 1 3 4 2 0: atmega328pb\n"
                  "  timers 4 5: atmega1281\n"
                  "  timers 1 3 4 5 2 0: atmega2561\n"
                  "  timers 4: atmega32u4\n"
                  "  timers 1: attiny25 attiny45\n"
                  "A wave's proof is its own"))
      << run.out;
}

// Each wave on its pin, with the simulator that measured it there: simavr
// drives no pin of the ATtiny84's timers and none in phase-correct mode,
// which avr8js measured on the ATmega328P. The ATmega328PB's datasheet puts
// OC3A on PD0, OC4A on PD1 and OC3B and OC4B both on PD2; no simulator
// here models the part.
TEST(KalvoCliProof, ListWavesGivesEveryPinWithItsProof) {
  const CliRun run = RunCli({"--list-waves"});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* line :
       {"atmega328p 1 toggle A PB1 simulated simavr\n", "atmega328p 1 fast B PB2 simulated simavr\n",
        "atmega328p 1 phase A PB1 simulated avr8js\n", "atmega328p 2 phase B PD3 simulated avr8js\n",
        "atmega168 1 phase A PB1 compiled\n", "attiny84 1 toggle A PA6 compiled\n",
        "atmega8 2 fast - PB3 simulated simavr\n", "atmega32u4 1 fast C PB7 compiled\n",
        "atmega4809 tca0 fast 0 PA0 compiled\n", "atmega328pb 3 toggle A PD0 compiled\n",
        "atmega328pb 4 fast A PD1 compiled\n", "atmega328pb 3 phase B PD2 compiled\n",
        "atmega328pb 4 fast B PD2 compiled\n"}) {
    EXPECT_TRUE(Has(run.out, line)) << line;
  }
}

// The proof line of a wave names its pin and simulator, with --proof only.
TEST(KalvoCliProof, WaveProofLineNamesThePinAndSimulator) {
  struct Row {
    std::vector<std::string> args;
    std::string line;  // "" where none may appear
    std::string proof;
    std::string simulator;
  };
  const Row rows[] = {
      {{"--lang", "en", "--proof", "simulated", "--mcu", "atmega328p", "--pwm", "phase", "--duty",
        "30", "--freq", "1kHz", "16000000"},
       "//Proof: measured on PB1 in avr8js\n", "simulated", "avr8js"},
      {{"--proof", "simulated", "--mcu", "atmega328p", "--timer", "2", "--pwm", "fast", "--freq",
        "20kHz", "16000000"},
       "//验证:PD3引脚已在simavr模拟器中测量\n", "simulated", "simavr"},
      {{"--lang", "en", "--proof", "simulated", "--mcu", "attiny84", "--timer", "1", "--output",
        "toggle", "--freq", "40kHz", "8000000"},
       "//Proof: built with the part's avr-libc header, checked by a model; not simulated\n",
       "compiled", ""},
      {{"--lang", "en", "--mcu", "atmega328p", "--pwm", "phase", "--duty", "30", "--freq", "1kHz",
        "16000000"},
       "", "", ""},
  };
  for (const Row& row : rows) {
    const CliRun text = RunCli(row.args);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    if (row.line.empty()) {
      EXPECT_FALSE(Has(text.out, "//Proof")) << "today's text stays as it was\n" << text.out;
      continue;
    }
    EXPECT_TRUE(Has(text.out, row.line)) << row.line << text.out;
    std::vector<std::string> args = row.args;
    args.insert(args.begin(), "--json");
    const json answer = json::parse(RunCli(args).out);
    EXPECT_EQ(answer["proof"], row.proof) << row.line;
    EXPECT_EQ(answer.value("simulator", ""), row.simulator) << row.line;
  }
}

TEST(KalvoCliProof, RefusalsNameWhatIsMissing) {
  struct Row {
    std::vector<std::string> args;
    std::string error;
  };
  const Row rows[] = {
      {{"--proof", "simulated", "--mcu", "atmega16", "--timer", "0", "8000000", "1"},
       "kalvo-cli: Timer0 of the ATmega16 is proven by compiling only: no simulator here runs "
       "it\n"},
      // The dialog's question asks about Timer1, which the ATtiny45 has
      // only by compiling.
      {{"--proof", "simulated", "--mcu", "attiny45", "8000000", "1"},
       "kalvo-cli: Timer1 of the ATtiny45 is proven by compiling only: no simulator here runs "
       "it\n"},
      {{"--proof", "simulated", "--mcu", "atmega4809", "--timer", "any", "8000000", "1"},
       "kalvo-cli: no timer of the ATmega4809 runs in a simulator here; its timers are proven "
       "by compiling only\n"},
      {{"--mcu", "atmega4809", "--timer", "1", "8000000", "1"},
       "kalvo-cli: the ATmega4809 has no Timer1; its timers: tca0 tcb0 tcb1 tcb2 tcb3\n"},
      {{"--mcu", "atmega4809", "--timer", "tca1", "8000000", "1"},
       "kalvo-cli: the ATmega4809 has no TCA1; its timers: tca0 tcb0 tcb1 tcb2 tcb3\n"},
      {{"--mcu", "atmega16", "--timer", "3", "8000000", "1"},
       "kalvo-cli: the ATmega16 has no Timer3; its timers: 1 2 0\n"},
      {{"--timer", "tcb5", "8000000", "1"},
       "kalvo-cli: --timer \"tcb5\": write a timer number 0 to 5, tca0, tca1, tcb0 to tcb4, rtc, "
       "pit, wdt, or any\n"},
      {{"--proof", "maybe", "8000000", "1"}, "kalvo-cli: --proof \"maybe\": write simulated or compiled\n"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.exitCode, 2) << row.error;
    EXPECT_EQ(run.err, row.error + "Try 'kalvo-cli --help' for more information.\n");
  }
}

// Waves go on the timers a simulator runs, and on the newer parts' TCA and TCB,
// which say they are compiled; a part whose pins Kalvo does not know gets
// none.
TEST(KalvoCliProof, WavesGoWhereTheirPinsAreKnown) {
  const CliRun named = RunCli({"--lang", "en", "--mcu", "atmega16", "--timer", "0", "--output",
                               "toggle", "--freq", "1kHz", "16000000"});
  EXPECT_EQ(named.exitCode, 1);
  EXPECT_TRUE(Has(named.err, "does not write waves on this timer's pins yet")) << named.err;
  const CliRun unknownPins = RunCli({"--lang", "en", "--mcu", "avr16eb28", "--pwm", "fast",
                                     "--freq", "1kHz", "16000000"});
  EXPECT_EQ(unknownPins.exitCode, 1);
  EXPECT_TRUE(Has(unknownPins.err, "does not write waves on this part's pins yet"))
      << unknownPins.err;
  const CliRun newer = RunCli({"--lang", "en", "--json", "--proof", "compiled", "--mcu",
                               "atmega4809", "--pwm", "fast", "--freq", "1kHz", "16000000"});
  ASSERT_EQ(newer.exitCode, 0) << newer.err;
  EXPECT_EQ(json::parse(newer.out)["timer"], "TCA0");
  EXPECT_EQ(json::parse(newer.out)["proof"], "compiled");
  EXPECT_TRUE(Has(json::parse(newer.out)["text"].get<std::string>(), "//Proof: "));
  // With --timer any the ATmega16's wave is Timer1's or Timer2's, as before.
  const CliRun any = RunCli({"--json", "--proof", "compiled", "--mcu", "atmega16", "--output",
                             "toggle", "--freq", "1kHz", "16000000"});
  ASSERT_EQ(any.exitCode, 0) << any.err;
  EXPECT_NE(json::parse(any.out)["timer"], 0);
  EXPECT_EQ(json::parse(any.out)["proof"], "simulated");
}

TEST(KalvoCliProof, NanoEveryNotesWhatItsCoreDoesWithTheTimer) {
  struct Row {
    const char* timer;
    const char* name;
    std::vector<std::string> notes;  // in order, the whole of each line, under the timer's
  };
  const Row rows[] = {
      {"tcb3", "TCB3",
       {"//Note: TCB3 counts millis() in the Arduino core, which defines its handler: in a "
        "sketch this fragment will not link\n"}},
      {"tca0", "TCA0",
       {"//Note: TCA0 runs the Arduino core's analogWrite() on D5, D9, D10\n",
        "//Note: TCA0 clocks the Arduino core's PWM on D3, D6\n"}},
      {"tcb1", "TCB1",
       {"//Note: TCB1 runs the Arduino core's analogWrite() on D3\n",
        "//Note: TCB1 plays the Arduino core's tone()\n"}},
      {"tcb2", "TCB2", {"//Note: TCB2 runs the Servo library\n"}},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli({"--lang", "en", "--board", "nano-every", "--timer", row.timer,
                               "--period", "1ms", "16000000"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "//Part: ATmega4809\n")) << run.out;
    std::string notes;
    for (const std::string& note : row.notes) notes += note;
    EXPECT_TRUE(Has(run.out, "//Timer: " + std::string(row.name) + "\n" + notes))
        << row.timer << "\n" << run.out;
  }
  // An interrupt on the Uno's Timer0 has never carried a note, and does not.
  const CliRun uno = RunCli({"--lang", "en", "--board", "uno", "--timer", "0", "--period", "1ms",
                             "16000000"});
  EXPECT_FALSE(Has(uno.out, "//Note:")) << uno.out;
}

}  // namespace
