// kalvo-cli's options: --mcu and its part table, --table, --json, "--", and
// how a wrong command line is reported.
// Expected texts and numbers are worked by hand from the CTC formula
// period = prescaler x ticks / clock, TOP = ticks - 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/support/expected_fragment.h"

namespace {

using kalvo_test::CliRun;
using kalvo_test::ReplacedOnce;
using kalvo_test::RunCli;
using nlohmann::json;

// 16 MHz, 1000 ms: prescaler 256 as for the default fragment, 62500 ticks,
// TOP 62499 = 0xF423; `maskRegister` is where the part keeps OCIE1A and
// `vector` its compare-match A vector.
std::string Body16MHz1s(const std::string& maskRegister,
                        const std::string& vector = "TIMER1_COMPA_vect") {
  std::string text(kalvo_test::kDefaultFragmentUtf8);
  text = ReplacedOnce<char>(text, "时钟:7372800Hz", "时钟:16000000Hz");
  text = ReplacedOnce<char>(text, "TOP值:0x707F", "TOP值:0xF423");
  text = ReplacedOnce<char>(text, "OCR1A=0x707F", "OCR1A=0xF423");
  text = ReplacedOnce<char>(text, "ISR(TIMER1_COMPA_vect)", "ISR(" + vector + ")");
  return ReplacedOnce<char>(text, "  TIMSK|=", "  " + maskRegister + "|=");
}

const std::string kAtmega328pExample = "//器件:ATmega328P\n" + Body16MHz1s("TIMSK1");

std::string Lowercase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

struct PartRow {
  const char* name;       // as the datasheet writes it
  const char* register_;  // the one holding OCIE1A, per the part's datasheet; "-": no Timer1 offered
  const char* vector;     // Timer1's compare-match A vector in avr-libc
  const char* timers;     // the timers with a CTC mode offered, in --timer any order
};

// Every part kalvo-cli should know.
const PartRow kParts[] = {
    {"ATmega8", "TIMSK", "TIMER1_COMPA_vect", "1 2"},
    {"ATmega8A", "TIMSK", "TIMER1_COMPA_vect", "1 2"},
    {"ATmega16", "TIMSK", "TIMER1_COMPA_vect", "1 2"},
    {"ATmega16A", "TIMSK", "TIMER1_COMPA_vect", "1 2"},
    {"ATmega32", "TIMSK", "TIMER1_COMPA_vect", "1 2"},
    {"ATmega32A", "TIMSK", "TIMER1_COMPA_vect", "1 2"},
    {"ATmega64", "TIMSK", "TIMER1_COMPA_vect", "1 3 2 0"},
    {"ATmega64A", "TIMSK", "TIMER1_COMPA_vect", "1 3 2 0"},
    {"ATmega128", "TIMSK", "TIMER1_COMPA_vect", "1 3 2 0"},
    {"ATmega128A", "TIMSK", "TIMER1_COMPA_vect", "1 3 2 0"},
    // No simulator runs these three: --timer any tries every timer.
    {"ATmega162", "TIMSK", "TIMER1_COMPA_vect", "1 3 2 0"},
    {"ATmega8515", "TIMSK", "TIMER1_COMPA_vect", "1 0"},
    {"ATmega8535", "TIMSK", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega48", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega48A", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega48P", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega48PA", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega48PB", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega88", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega88A", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega88P", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega88PA", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega88PB", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega168", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega168A", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega168P", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega168PA", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega168PB", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega328", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega328P", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    // No simulator runs it: --timer any tries all, the 16-bit timers first.
    {"ATmega328PB", "TIMSK1", "TIMER1_COMPA_vect", "1 3 4 2 0"},
    {"ATmega164A", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega164P", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega164PA", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega324A", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega324P", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega324PA", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega644", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega644A", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega644P", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega644PA", "TIMSK1", "TIMER1_COMPA_vect", "1 2 0"},
    {"ATmega1284", "TIMSK1", "TIMER1_COMPA_vect", "1 3 2 0"},
    {"ATmega1284P", "TIMSK1", "TIMER1_COMPA_vect", "1 3 2 0"},
    {"ATmega640", "TIMSK1", "TIMER1_COMPA_vect", "1 3 4 5 2 0"},
    {"ATmega1280", "TIMSK1", "TIMER1_COMPA_vect", "1 3 4 5 2 0"},
    // simavr's ATmega1281 has no Timer4 or Timer5.
    {"ATmega1281", "TIMSK1", "TIMER1_COMPA_vect", "1 3 2 0"},
    {"ATmega2560", "TIMSK1", "TIMER1_COMPA_vect", "1 3 4 5 2 0"},
    {"ATmega2561", "TIMSK1", "TIMER1_COMPA_vect", "1 3 4 5 2 0"},
    {"ATmega32U4", "TIMSK1", "TIMER1_COMPA_vect", "1 3 0"},
    {"ATtiny2313", "TIMSK", "TIMER1_COMPA_vect", "1 0"},
    {"ATtiny2313A", "TIMSK", "TIMER1_COMPA_vect", "1 0"},
    {"ATtiny4313", "TIMSK", "TIMER1_COMPA_vect", "1 0"},
    {"ATtiny24", "TIMSK1", "TIM1_COMPA_vect", "1 0"},
    {"ATtiny24A", "TIMSK1", "TIM1_COMPA_vect", "1 0"},
    {"ATtiny44", "TIMSK1", "TIM1_COMPA_vect", "1 0"},
    {"ATtiny44A", "TIMSK1", "TIM1_COMPA_vect", "1 0"},
    {"ATtiny84", "TIMSK1", "TIM1_COMPA_vect", "1 0"},
    {"ATtiny84A", "TIMSK1", "TIM1_COMPA_vect", "1 0"},
    {"ATtiny25", "-", "", "0"},
    {"ATtiny45", "-", "", "0"},
    // Timer1 of the ATtiny85 runs in avr8js; its eight-bit fragment is
    // held in cli_proof_test.cpp.
    {"ATtiny85", "TIMSK", "", "1 0"},
    // The newer parts, as their avr-libc 2.2 headers name their TCA and TCB
    // instances.
    {"ATmega808", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"ATmega809", "-", "", "tca0 tcb0 tcb1 tcb2 tcb3"},
    {"ATmega1608", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"ATmega1609", "-", "", "tca0 tcb0 tcb1 tcb2 tcb3"},
    {"ATmega3208", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"ATmega3209", "-", "", "tca0 tcb0 tcb1 tcb2 tcb3"},
    {"ATmega4808", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"ATmega4809", "-", "", "tca0 tcb0 tcb1 tcb2 tcb3"},
    {"ATtiny202", "-", "", "tca0 tcb0"},
    {"ATtiny204", "-", "", "tca0 tcb0"},
    {"ATtiny212", "-", "", "tca0 tcb0"},
    {"ATtiny214", "-", "", "tca0 tcb0"},
    {"ATtiny402", "-", "", "tca0 tcb0"},
    {"ATtiny404", "-", "", "tca0 tcb0"},
    {"ATtiny406", "-", "", "tca0 tcb0"},
    {"ATtiny412", "-", "", "tca0 tcb0"},
    {"ATtiny414", "-", "", "tca0 tcb0"},
    {"ATtiny416", "-", "", "tca0 tcb0"},
    {"ATtiny417", "-", "", "tca0 tcb0"},
    {"ATtiny804", "-", "", "tca0 tcb0"},
    {"ATtiny806", "-", "", "tca0 tcb0"},
    {"ATtiny807", "-", "", "tca0 tcb0"},
    {"ATtiny814", "-", "", "tca0 tcb0"},
    {"ATtiny816", "-", "", "tca0 tcb0"},
    {"ATtiny817", "-", "", "tca0 tcb0"},
    {"ATtiny1604", "-", "", "tca0 tcb0"},
    {"ATtiny1606", "-", "", "tca0 tcb0"},
    {"ATtiny1607", "-", "", "tca0 tcb0"},
    {"ATtiny1614", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny1616", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny1617", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny3214", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny3216", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny3217", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny424", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny426", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny427", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny824", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny826", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny827", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny1624", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny1626", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny1627", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny3224", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny3226", "-", "", "tca0 tcb0 tcb1"},
    {"ATtiny3227", "-", "", "tca0 tcb0 tcb1"},
    {"AVR32DA28", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR32DA32", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR32DA48", "-", "", "tca0 tca1 tcb0 tcb1 tcb2 tcb3"},
    {"AVR64DA28", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR64DA32", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR64DA48", "-", "", "tca0 tca1 tcb0 tcb1 tcb2 tcb3"},
    {"AVR64DA64", "-", "", "tca0 tca1 tcb0 tcb1 tcb2 tcb3 tcb4"},
    {"AVR128DA28", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR128DA32", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR128DA48", "-", "", "tca0 tca1 tcb0 tcb1 tcb2 tcb3"},
    {"AVR128DA64", "-", "", "tca0 tca1 tcb0 tcb1 tcb2 tcb3 tcb4"},
    {"AVR32DB28", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR32DB32", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR32DB48", "-", "", "tca0 tca1 tcb0 tcb1 tcb2 tcb3"},
    {"AVR64DB28", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR64DB32", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR64DB48", "-", "", "tca0 tca1 tcb0 tcb1 tcb2 tcb3"},
    {"AVR64DB64", "-", "", "tca0 tca1 tcb0 tcb1 tcb2 tcb3 tcb4"},
    {"AVR128DB28", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR128DB32", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR128DB48", "-", "", "tca0 tca1 tcb0 tcb1 tcb2 tcb3"},
    {"AVR128DB64", "-", "", "tca0 tca1 tcb0 tcb1 tcb2 tcb3 tcb4"},
    {"AVR16DD14", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR16DD20", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR16DD28", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR16DD32", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR32DD14", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR32DD20", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR32DD28", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR32DD32", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR64DD14", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR64DD20", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR64DD28", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR64DD32", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR64DU28", "-", "", "tca0 tcb0 tcb1"},
    {"AVR64DU32", "-", "", "tca0 tcb0 tcb1"},
    {"AVR16EA28", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR16EA32", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR16EA48", "-", "", "tca0 tca1 tcb0 tcb1 tcb2 tcb3"},
    {"AVR32EA28", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR32EA32", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR32EA48", "-", "", "tca0 tca1 tcb0 tcb1 tcb2 tcb3"},
    {"AVR64EA28", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR64EA32", "-", "", "tca0 tcb0 tcb1 tcb2"},
    {"AVR64EA48", "-", "", "tca0 tca1 tcb0 tcb1 tcb2 tcb3"},
    {"AVR16EB14", "-", "", "tcb0 tcb1"},
    {"AVR16EB20", "-", "", "tcb0 tcb1"},
    {"AVR16EB28", "-", "", "tcb0 tcb1"},
    {"AVR16EB32", "-", "", "tcb0 tcb1"},
};

TEST(KalvoCliMcu, TheAtmega328pFragmentInFull) {
  const CliRun run = RunCli({"--mcu", "atmega328p", "16000000", "1000"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, kAtmega328pExample);
  EXPECT_EQ(run.err, "");
}

TEST(KalvoCliMcu, EachPartGetsItsMaskRegisterAndAHeaderLine) {
  for (const PartRow& part : kParts) {
    const std::string name = part.name;
    if (std::string(part.register_) == "-" || std::string(part.vector).empty()) continue;
    // The parts no simulator here runs say so below the part's name.
    const bool compiled = name == "ATmega162" || name == "ATmega8515" || name == "ATmega8535" ||
                          name == "ATmega48PB" || name == "ATmega88PB" || name == "ATmega168PB" ||
                          name == "ATmega328PB" || name == "ATmega644A" || name == "ATmega2561";
    const std::string partLine =
        (name == "ATmega8" ? "" : "//器件:" + name + "\n") +
        (compiled ? "//验证:已用器件的avr-libc头文件编译并经独立模型核对;未在模拟器中运行\n" : "");
    const std::string want = partLine + Body16MHz1s(part.register_, part.vector);
    // The -mmcu spelling, the datasheet spelling and the --mcu=NAME form.
    for (const std::vector<std::string>& option :
         {std::vector<std::string>{"--mcu", Lowercase(name)},
          std::vector<std::string>{"--mcu=" + name}}) {
      std::vector<std::string> args = option;
      args.insert(args.end(), {"16000000", "1000"});
      const CliRun run = RunCli(args);
      EXPECT_EQ(run.exitCode, 0) << option.back();
      EXPECT_EQ(run.out, want) << option.back();
    }
  }
}

TEST(KalvoCliMcu, NoOptionAndAnyCaseOfTheDefaultGiveTheDialogsText) {
  const std::string want = Body16MHz1s("TIMSK");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"16000000", "1000"},
        std::vector<std::string>{"--mcu", "ATMEGA8", "16000000", "1000"}}) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 0) << args[0];
    EXPECT_EQ(run.out, want) << args[0];
  }
  EXPECT_EQ(RunCli({"16000000", "1000", "--mcu", "AtMeGa328P"}).out, kAtmega328pExample);
}

TEST(KalvoCliMcu, ListMcusNamesExactlyTheKnownParts) {
  std::vector<std::string> want;
  for (const PartRow& part : kParts) {
    want.push_back(Lowercase(part.name) + " " + part.register_ + " " + part.timers);
  }
  const CliRun run = RunCli({"--list-mcus"});
  EXPECT_EQ(run.exitCode, 0);
  std::vector<std::string> got;
  std::size_t start = 0;
  for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
    got.push_back(run.out.substr(start, end - start));
  }
  EXPECT_EQ(start, run.out.size()) << "last line without LF";
  std::sort(want.begin(), want.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
}

TEST(KalvoCliMcu, UnknownPartIsAUsageErrorListingTheKnownOnes) {
  // The ATmega324PB: a part Kalvo does not know.
  for (const char* name : {"atmega9", "atmega324pb", "attiny13", "", "atmega8 "}) {
    const CliRun run = RunCli({"--mcu", name, "16000000", "1000"});
    EXPECT_EQ(run.exitCode, 2) << name;
    EXPECT_EQ(run.out, "") << name;
    EXPECT_EQ(run.err.rfind("kalvo-cli: --mcu \"" + std::string(name) + "\": no part of that name\n", 0), 0u)
        << name << ": " << run.err;
    for (const std::string known :
         {"atmega8", "atmega8535", "atmega328p", "atmega2561", "attiny85", "atmega32u4"}) {
      const bool listed = run.err.find(" " + known + " ") != std::string::npos ||
                          run.err.find(" " + known + "\n") != std::string::npos;
      EXPECT_TRUE(listed) << name << " lists " << known;
    }
  }
}

// The last line of every usage error, as GNU programs write it.
const std::string kTryHelp = "Try 'kalvo-cli --help' for more information.\n";

std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(KalvoCliUsageErrors, TheProblemThenWhereToReadMore) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string problem;  // the lines before kTryHelp
  };
  const Row rows[] = {
      {"unknown option", {"--bogus", "7372800", "1000"},
       "kalvo-cli: unrecognized option '--bogus'\n"},
      {"unknown option with a value", {"--bogus=7", "7372800", "1000"},
       "kalvo-cli: unrecognized option '--bogus=7'\n"},
      {"a flag given a value", {"--json=yes", "7372800", "1000"},
       "kalvo-cli: unrecognized option '--json=yes'\n"},
      {"nothing at all", {}, "kalvo-cli: missing CLOCK\n"},
      {"options only", {"--json", "--table"}, "kalvo-cli: missing CLOCK\n"},
      {"a target and no clock", {"--period", "1ms"}, "kalvo-cli: missing CLOCK\n"},
      {"clock only", {"16000000"}, "kalvo-cli: missing PERIOD\n"},
      {"three boxes", {"1", "2", "3"}, "kalvo-cli: unexpected argument '3'\n"},
      {"PERIOD beside --freq", {"--freq", "1kHz", "16000000", "1"},
       "kalvo-cli: unexpected argument '1'\n"},
      {"an option after --", {"--", "7372800", "1000", "--json"},
       "kalvo-cli: unexpected argument '--json'\n"},
      {"--freq without its value", {"--freq"}, "kalvo-cli: option '--freq' requires a value\n"},
      {"--period without its value", {"16000000", "--period"},
       "kalvo-cli: option '--period' requires a value\n"},
      {"--mcu without its value", {"16000000", "1000", "--mcu"},
       "kalvo-cli: option '--mcu' requires a value\n"},
      {"--timer without its value", {"16000000", "1000", "--timer"},
       "kalvo-cli: option '--timer' requires a value\n"},
      {"clock not UTF-8", {"7372800\xff", "1000"}, "kalvo-cli: CLOCK \"7372800\\xFF\": not UTF-8 text\n"},
      {"period an overlong zero", {"7372800", "\xc0\xb0"},
       "kalvo-cli: PERIOD \"\\xC0\\xB0\": not UTF-8 text\n"},
      {"--lang", {"--lang", "fr", "16000000", "1"},
       "kalvo-cli: --lang \"fr\": write zh (the default) or en\n"},
      // --lang says what it takes when its value is left out.
      {"--lang without its value", {"16000000", "1", "--lang"},
       "kalvo-cli: --lang \"\": write zh (the default) or en\n"},
      {"--timer 6", {"--timer", "6", "16000000", "1"},
       "kalvo-cli: --timer \"6\": write a timer number 0 to 5, tca0, tca1, tcb0 to tcb4, rtc, "
       "pit, wdt, or any\n"},
      {"a timer the part lacks", {"--timer", "0", "16000000", "1"},
       "kalvo-cli: the ATmega8 has no Timer0 with a CTC mode; its timers: 1 2\n"},
      {"--period and --freq", {"--period", "1ms", "--freq", "1kHz", "16000000"},
       "kalvo-cli: give one of --period and --freq, once\n"},
      {"a malformed --period", {"--period", "2,5ms", "16000000"},
       "kalvo-cli: --period \"2,5ms\": A period is a decimal number with s, ms (the default) or "
       "us, such as 2.5ms, 250us or 10s, with at most nine digits after the point in seconds\n"},
      // What a reason quotes is escaped: it stays one line of text, and no
      // byte reaches the terminal as a control or as broken UTF-8.
      {"--timer not UTF-8", {"--timer", "\xff", "1", "2"},
       "kalvo-cli: --timer \"\\xFF\": not UTF-8 text\n"},
      {"a terminal escape in --board", {"--board", "\x1b]0;title\x07", "1"},
       "kalvo-cli: --board \"\\x1B]0;title\\x07\": write uno, nano, mega, leonardo, micro or "
       "nano-every\n"},
      {"a line break in --duty", {"--pwm", "fast", "--duty", "5\n0", "--freq", "1kHz", "1"},
       "kalvo-cli: --duty \"5\\n0\": A duty is a percentage from 0 to 100, such as 25, 12.5 "
       "or 50%\n"},
      {"a C1 control and a backslash in an option",
       {"--x\xc2\x85\\", "1", "2"},
       "kalvo-cli: unrecognized option '--x\\u0085\\\\'\n"},
      {"an unknown part with a carriage return", {"--mcu", "atmega\r8", "1", "2"},
       "kalvo-cli: --mcu \"atmega\\r8\": no part of that name\nknown parts:\n"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.exitCode, 2) << row.name;
    EXPECT_EQ(run.out, "") << row.name;
    if (row.problem.ends_with("known parts:\n")) {
      // The reason on its line, the part list after it.
      EXPECT_EQ(run.err.rfind(row.problem, 0), 0u) << row.name << ": " << run.err;
      EXPECT_TRUE(run.err.ends_with(kTryHelp)) << row.name;
      continue;
    }
    EXPECT_EQ(run.err, row.problem + kTryHelp) << row.name;
    EXPECT_LE(LineCount(run.err), 3u) << row.name << ": " << run.err;
  }
}

// The fragment copies PERIOD into its handler's comment line: a line break
// there would end the comment and let the rest stand as C. Every control
// character is refused, with the dialog's question and the planner's.
TEST(KalvoCliUsageErrors, APeriodWithAControlCharacterIsRefused) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string shown;  // PERIOD as the reason quotes it
  };
  const Row rows[] = {
      {"a line break and code", {"16000000", "10\n#error injected"}, "10\\n#error injected"},
      {"a carriage return, with --lf", {"--lf", "16000000", "10\r"}, "10\\r"},
      {"a tab, with a timer named", {"--timer", "2", "16000000", "1\t"}, "1\\t"},
      {"a C0 control", {"--mcu", "atmega328p", "16000000", "\x01" "5"}, "\\x015"},
      {"DEL", {"16000000", "5\x7f"}, "5\\x7F"},
      {"a C1 control, next line", {"16000000", "5\xc2\x85"}, "5\\u0085"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.exitCode, 2) << row.name;
    EXPECT_EQ(run.out, "") << row.name;
    EXPECT_EQ(run.err, "kalvo-cli: PERIOD \"" + row.shown +
                           "\": holds a control character: write a number of milliseconds\n" +
                           kTryHelp)
        << row.name;
  }
  // Printable text, other scripts' included, is still copied as typed.
  const CliRun kept = RunCli({"16000000", "5毫"});
  EXPECT_EQ(kept.exitCode, 0) << kept.err;
  EXPECT_NE(kept.out.find("此中断发生周期是:5毫毫秒\n"), std::string::npos) << kept.out;
}

// With an option for the planner, CLOCK is read as --freq reads a
// frequency: whole hertz, with a unit; the dialog's question (two boxes and
// no such option) still reads it as the dialog's box does.
TEST(KalvoCliClock, ReadStrictlyBesideThePlannersOptions) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string shown;  // in the header, on stdout; or the start of stderr
  };
  const Row rows[] = {
      {"MHz", {"--lang", "en", "--freq", "1Hz", "16MHz"}, 0, "//System clock: 16000000Hz"},
      {"a point in MHz", {"--lang", "en", "--freq", "1kHz", "7.3728MHz"}, 0,
       "//System clock: 7372800Hz"},
      {"kHz with a timer", {"--lang", "en", "--timer", "1", "32.768kHz", "1000"}, 0,
       "//System clock: 32768Hz"},
      {"Hz, a wave", {"--lang", "en", "--output", "toggle", "--freq", "1kHz", "8000000Hz"}, 0,
       "//System clock: 8000000Hz"},
      {"a space", {"--freq", "1Hz", "16 MHz"}, 2, "kalvo-cli: CLOCK \"16 MHz\": A clock is a whole"},
      {"a fraction of a hertz", {"--freq", "1Hz", "0.5Hz"}, 2, "kalvo-cli: CLOCK \"0.5Hz\": A clock"},
      {"an exponent", {"--postscale", "1e6", "1"}, 2, "kalvo-cli: CLOCK \"1e6\": A clock"},
      {"past INT32_MAX", {"--freq", "1Hz", "2147483648"}, 2,
       "kalvo-cli: CLOCK \"2147483648\": A clock is a whole number of hertz with Hz (the default), "
       "kHz or MHz, such as 16000000, 16MHz or 7.3728MHz, at most 2147483647 Hz\n"},
      {"INT32_MAX itself", {"--lang", "en", "--period", "1ms", "2147483647"}, 0,
       "//System clock: 2147483647Hz"},
      // Zero and negative keep the answer's own messages.
      {"zero", {"--lang", "en", "--freq", "1Hz", "0MHz"}, 1,
       "Bad input: Input must not be empty or zero!\n"},
      {"negative", {"--lang", "en", "--freq", "1Hz", "--", "-16MHz"}, 1,
       "Bad input: Input must not be negative!\n"},
      // The dialog's question: the box stops at the first non-digit, 16 Hz.
      {"the dialog's question", {"--lang", "en", "16MHz", "1000"}, 0, "//System clock: 16Hz"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.exitCode, row.exitCode) << row.name << ": " << run.err;
    const std::string& text = row.exitCode == 0 ? run.out : run.err;
    EXPECT_NE(text.find(row.shown), std::string::npos) << row.name << ": " << text;
    if (row.exitCode == 2) EXPECT_EQ(LineCount(run.err), 2u) << row.name << ": " << run.err;
  }
}

TEST(KalvoCliUsageErrors, AnUnknownPartStillListsTheKnownOnesThenTheHint) {
  const CliRun run = RunCli({"--mcu", "atmega9", "16000000", "1000"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err.rfind("kalvo-cli: --mcu \"atmega9\": no part of that name\nknown parts:\n", 0), 0u)
      << run.err;
  ASSERT_GE(run.err.size(), kTryHelp.size());
  EXPECT_EQ(run.err.substr(run.err.size() - kTryHelp.size()), kTryHelp);
  EXPECT_NE(run.err.find(" atmega328p "), std::string::npos) << run.err;
}

// After "--" every argument is a box text: one starting with "-" is the
// negative number it always was, one starting with "--" too.
TEST(KalvoCliDoubleDash, EndsTheOptions) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string out;
    std::string err;
  };
  const std::string negative = "错误输入: 输入不能为负数!\n";
  const std::string noDigits = "错误输入: 输入不能为空或零!\n";
  const Row rows[] = {
      {"before the boxes", {"--", "7372800", "1000"}, 0, std::string(kalvo_test::kDefaultFragmentUtf8), ""},
      {"between the boxes", {"7372800", "--", "1000"}, 0, std::string(kalvo_test::kDefaultFragmentUtf8), ""},
      {"options before it count", {"--mcu", "atmega328p", "--", "16000000", "1000"}, 0,
       kAtmega328pExample, ""},
      {"a negative clock", {"--", "-5", "1000"}, 1, "", negative},
      {"a negative clock without it", {"-5", "1000"}, 1, "", negative},
      {"an option name as the clock", {"--", "--json", "1000"}, 1, "", noDigits},
      {"a second -- is a box", {"--", "--", "1000"}, 1, "", noDigits},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.exitCode, row.exitCode) << row.name;
    EXPECT_EQ(run.out, row.out) << row.name;
    EXPECT_EQ(run.err, row.err) << row.name;
  }
}

// 100 kHz, 1 ms = 100 cycles, worked by hand:
//   1: 100 ticks exactly, TOP 99 = 0x63, 1.000000 ms, error 0.
//   8: 12.5 ticks, the half rounds down: 12 ticks = 96 cycles, TOP 0xB,
//      0.960000 ms, error 4 cycles = 4/100 = 40000 ppm.
//   64: 1.5625 -> 2 ticks = 128 cycles, TOP 0x1, 1.280000 ms, error 28
//      cycles = 280000 ppm.
//   256: 0.39 -> 0 ticks; 1024: 0.098 -> 0 ticks; neither can be made.
const std::string kTable100kHz1ms =
    "prescaler  ticks   TOP  period/ms  error/cycles   error/ppm  feasible  chosen\n"
    "        1    100  0x63   1.000000         0.000       0.000       yes     yes\n"
    "        8     12   0xB   0.960000         4.000   40000.000       yes      no\n"
    "       64      2   0x1   1.280000        28.000  280000.000       yes      no\n"
    "      256      0     -          -             -           -        no      no\n"
    "     1024      0     -          -             -           -        no      no\n";

// 7.3728 MHz, 3 ms = 22118.4 cycles:
//   1: 22118 ticks, TOP 0x5665, 22118/7372.8 = 2.9999457 ms, error 0.4
//      cycles = 0.4/22118.4 = 18.0845 ppm.
//   8: 2764.8 -> 2765 ticks = 22120 cycles, 3.0002170 ms, 1.6 = 72.3380 ppm.
//   64: 345.6 -> 346 = 22144 cycles, 3.0034722 ms, 25.6 = 1157.4074 ppm.
//   256: 86.4 -> 86 = 22016 cycles, 2.9861111 ms, 102.4 = 4629.6296 ppm.
//   1024: 21.6 -> 22 = 22528 cycles, 3.0555556 ms, 409.6 = 18518.5185 ppm.
const std::string kTable7MHz3ms =
    "prescaler  ticks     TOP  period/ms  error/cycles  error/ppm  feasible  chosen\n"
    "        1  22118  0x5665   2.999946         0.400     18.084       yes     yes\n"
    "        8   2765   0xACC   3.000217         1.600     72.338       yes      no\n"
    "       64    346   0x159   3.003472        25.600   1157.407       yes      no\n"
    "      256     86    0x55   2.986111       102.400   4629.630       yes      no\n"
    "     1024     22    0x15   3.055556       409.600  18518.519       yes      no\n";

TEST(KalvoCliTable, RowsWorkedByHand) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string out;
  };
  const Row rows[] = {
      {"100 kHz 1 ms", {"--table-only", "100000", "1"}, kTable100kHz1ms},
      {"7.3728 MHz 3 ms", {"--table-only", "7372800", "3"}, kTable7MHz3ms},
      // 62500 or 15625 ticks, both exact: the smaller prescaler is chosen.
      {"after the fragment",
       {"--mcu", "atmega328p", "--table", "16000000", "1000"},
       kAtmega328pExample + "\n" +
           "prescaler     ticks     TOP    period/ms  error/cycles  error/ppm  feasible  chosen\n"
           "        1  16000000       -            -             -          -        no      no\n"
           "        8   2000000       -            -             -          -        no      no\n"
           "       64    250000       -            -             -          -        no      no\n"
           "      256     62500  0xF423  1000.000000         0.000      0.000       yes     yes\n"
           "     1024     15625  0x3D08  1000.000000         0.000      0.000       yes      no\n"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.exitCode, 0) << row.name;
    EXPECT_EQ(run.out, row.out) << row.name;
    EXPECT_EQ(run.err, "") << row.name;
  }
}

TEST(KalvoCliTable, CrlfAppliesToTheTableToo) {
  std::string want;
  for (char c : kTable100kHz1ms) want += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(RunCli({"--crlf", "--table-only", "100000", "1"}).out, want);
}

TEST(KalvoCliTable, AMessageReplacesTheTable) {
  const CliRun run = RunCli({"--table", "16000000", "5000"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "提示: 定时器1无法产生此周期中断!\n");
}

json ParseJsonLine(const CliRun& run, const std::string& name) {
  if (run.out.empty()) {
    ADD_FAILURE() << name << ": nothing on stdout; stderr: " << run.err;
    return json();
  }
  EXPECT_EQ(run.out.back(), '\n') << name;
  EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << name << ": one line";
  return json::parse(run.out);  // throws, and so fails the test, on malformed JSON
}

TEST(KalvoCliJson, TheChosenSettingFieldByField) {
  const CliRun run = RunCli({"--json", "--mcu", "ATmega328P", "16000000", "1000"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  const json got = ParseJsonLine(run, "328p");
  EXPECT_EQ(got.at("mcu"), "atmega328p");
  EXPECT_EQ(got.at("clock"), 16000000);
  EXPECT_EQ(got.at("period"), 1000);
  EXPECT_EQ(got.at("prescaler"), 256);
  EXPECT_EQ(got.at("top"), 62499);
  EXPECT_EQ(got.at("ticks"), 62500);
  EXPECT_EQ(got.at("error_cycles").get<double>(), 0.0);
  EXPECT_EQ(got.at("error_ppm").get<double>(), 0.0);
  EXPECT_EQ(got.at("achieved_period_ms").get<double>(), 1000.0);
  EXPECT_EQ(got.at("text"), kAtmega328pExample);
  EXPECT_FALSE(got.contains("table"));
  EXPECT_EQ(got.size(), 10u) << got.dump();
}

TEST(KalvoCliJson, TableRowsWithNullsWhereNotFeasible) {
  const CliRun run = RunCli({"--json", "--table-only", "100000", "1"});
  EXPECT_EQ(run.exitCode, 0);
  const json got = ParseJsonLine(run, "100 kHz");
  EXPECT_EQ(got.at("mcu"), "atmega8");
  EXPECT_EQ(got.at("prescaler"), 1);
  EXPECT_EQ(got.at("top"), 99);
  EXPECT_FALSE(got.contains("text")) << "--table-only leaves the fragment out";
  const json want = json::parse(R"([
    {"prescaler": 1, "ticks": 100, "feasible": true, "chosen": true, "top": 99,
     "error_cycles": 0, "error_ppm": 0, "achieved_period_ms": 1.0},
    {"prescaler": 8, "ticks": 12, "feasible": true, "chosen": false, "top": 11,
     "error_cycles": 4.0, "error_ppm": 40000.0, "achieved_period_ms": 0.96},
    {"prescaler": 64, "ticks": 2, "feasible": true, "chosen": false, "top": 1,
     "error_cycles": 28.0, "error_ppm": 280000.0, "achieved_period_ms": 1.28},
    {"prescaler": 256, "ticks": 0, "feasible": false, "chosen": false, "top": null,
     "error_cycles": null, "error_ppm": null, "achieved_period_ms": null},
    {"prescaler": 1024, "ticks": 0, "feasible": false, "chosen": false, "top": null,
     "error_cycles": null, "error_ppm": null, "achieved_period_ms": null}])");
  const json& table = got.at("table");
  ASSERT_EQ(table.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(table[i].size(), want[i].size()) << "row " << i;
    for (const auto& [key, value] : want[i].items()) {
      // Numbers compared as doubles: 0 and 0.000 are the same number.
      if (value.is_number()) {
        EXPECT_EQ(table[i].at(key).get<double>(), value.get<double>()) << "row " << i << " " << key;
      } else {
        EXPECT_EQ(table[i].at(key), value) << "row " << i << " " << key;
      }
    }
  }
}

TEST(KalvoCliJson, RoundedFieldsOfAnInexactSetting) {
  const json got = ParseJsonLine(RunCli({"--json", "7372800", "3"}), "7.3728 MHz");
  EXPECT_EQ(got.at("ticks"), 22118);
  EXPECT_EQ(got.at("top"), 22117);
  EXPECT_DOUBLE_EQ(got.at("error_cycles").get<double>(), 0.4);
  EXPECT_DOUBLE_EQ(got.at("error_ppm").get<double>(), 18.084);
  EXPECT_DOUBLE_EQ(got.at("achieved_period_ms").get<double>(), 2.999946);
}

TEST(KalvoCliJson, TextEscapesSurviveTheRoundTrip) {
  // The period text is copied into the last comment line as typed: quote,
  // backslash and non-ASCII must all come back (a control character is
  // refused: APeriodWithAControlCharacterIsRefused).
  const std::string period = "3\"\\ms毫";
  const CliRun run = RunCli({"--json", "--crlf", "7372800", period});
  EXPECT_EQ(run.exitCode, 0);
  const std::string text = ParseJsonLine(run, "escapes").at("text");
  EXPECT_EQ(text.rfind("//系统时钟:7372800Hz  分频:1\r\n", 0), 0u) << text;
  const std::string tail =
      "此中断发生周期是:" + period + "毫秒\r\nISR(TIMER1_COMPA_vect)\r\n{\r\n\r\n}\r\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(KalvoCliJson, MessagesAsErrorObjectsWithExitCode1) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    const char* text;
    const char* caption;
  };
  const Row rows[] = {
      {"empty clock", {"", "1000"}, "输入不能为空或零!", "错误输入"},
      {"negative period", {"7372800", "-1"}, "输入不能为负数!", "错误输入"},
      {"no setting", {"16000000", "5000"}, "定时器1无法产生此周期中断!", "提示"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args = {"--json", "--table"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 1) << row.name;
    EXPECT_EQ(run.err, "") << row.name;
    const json want = {{"error", {{"text", row.text}, {"caption", row.caption}}}};
    EXPECT_EQ(ParseJsonLine(run, row.name), want) << row.name;
  }
}

}  // namespace
