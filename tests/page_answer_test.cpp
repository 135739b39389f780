// The page's answer (PageQuestionJson) against kalvo-cli's --json --table
// for the same question: every member kalvo-cli writes, and every member
// of each row of its table, is in the page's answer with the same value;
// the page's own members come beside them. The chosen settings are worked
// by hand from the datasheets' formulas (ticks = clock / prescaler / the
// target's frequency; a toggled pin's f = clock / (2 x prescaler x span)).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"
#include "core/text/utf8.h"
#include "web/page_answer.h"

namespace {

using kalvo_test::CliRun;
using kalvo_test::RunCli;
using nlohmann::json;

struct Row {
  const char* name;
  std::vector<std::string> cliArgs;  // before --json --table
  json page;                         // the page's question
  // Worked by hand; -1 where the row is a message.
  long long prescaler;
  long long top;
};

// Each member of `cli` in `page` with the same value; the names of those
// that are not, and of a table row that is missing or different.
std::vector<std::string> Disagreements(const json& cli, const json& page) {
  std::vector<std::string> found;
  for (const auto& [key, value] : cli.items()) {
    if (!page.contains(key)) {
      found.push_back(key + " missing");
    } else if (key == "table") {
      if (!page[key].is_array() || page[key].size() != value.size()) {
        found.push_back("table of another length");
        continue;
      }
      for (std::size_t i = 0; i < value.size(); ++i) {
        for (const std::string& inner : Disagreements(value[i], page[key][i])) {
          found.push_back("table[" + std::to_string(i) + "]." + inner);
        }
      }
    } else if (page[key] != value) {
      found.push_back(key + ": " + page[key].dump() + " for " + value.dump());
    }
  }
  return found;
}

TEST(PageAnswer, CarriesKalvoCliJsonMemberForMember) {
  const Row rows[] = {
      {"Timer2 of an ATmega328P, 1 ms: 16000 cycles are 250 ticks of /64",
       {"--mcu", "atmega328p", "--timer", "2", "--period", "1ms", "16000000"},
       {{"mode", "interrupt"}, {"part", "ATmega328P"}, {"timer", "2"}, {"clock", "16000000"},
        {"number", "1"}, {"unit", "ms"}},
       64, 249},
      {"any timer of an ATmega8 at 8 MHz, 1 kHz, in English: Timer1 counts 8000 at /1",
       {"--mcu", "atmega8", "--timer", "any", "--lang", "en", "--freq", "1kHz", "8000000"},
       {{"mode", "interrupt"}, {"part", "ATmega8"}, {"timer", "any"}, {"clock", "8000000"},
        {"number", "1"}, {"unit", "kHz"}, {"language", "en"}},
       1, 7999},
      {"TCA0 of an ATmega4809, proven by compiling only, says so in both",
       {"--mcu", "atmega4809", "--timer", "tca0", "--period", "1ms", "16000000"},
       {{"mode", "interrupt"}, {"part", "ATmega4809"}, {"timer", "tca0"}, {"clock", "16000000"},
        {"number", "1"}, {"unit", "ms"}},
       1, 15999},
      {"a square wave of 38 kHz: 16 MHz / (2 x 211) is nearer than / (2 x 210)",
       {"--mcu", "atmega8", "--output", "toggle", "--freq", "38kHz", "16000000"},
       {{"mode", "toggle"}, {"part", "ATmega8"}, {"timer", "any"}, {"clock", "16000000"},
        {"number", "38"}, {"unit", "kHz"}},
       1, 210},
      {"fast PWM at 25 kHz and 25 % on an Uno's D9: 640 steps",
       {"--board", "uno", "--pwm", "fast", "--duty", "25", "--freq", "25kHz", "16000000"},
       {{"mode", "fast"}, {"part", "ATmega328P"}, {"board", "uno"}, {"timer", "any"},
        {"clock", "16000000"}, {"number", "25"}, {"unit", "kHz"}, {"duty", "25"}},
       1, 639},
      {"the ATtiny85's Timer1 on its 64 MHz PLL, 250 kHz: 256 steps",
       {"--mcu", "attiny85", "--timer", "1", "--pll", "--pwm", "fast", "--duty", "50", "--freq",
        "250kHz", "8000000"},
       {{"mode", "fast"}, {"part", "ATtiny85"}, {"timer", "1"}, {"clock", "8000000"},
        {"number", "250"}, {"unit", "kHz"}, {"duty", "50"}, {"pll", "true"}},
       1, 255},
      {"Timer2 of an ATmega328P on its 32.768 kHz crystal, 1 s: 32768 / 128 is 256 ticks",
       {"--mcu", "atmega328p", "--timer", "2", "--timer-clock", "tosc32k", "--period", "1s",
        "16000000"},
       {{"mode", "interrupt"}, {"part", "ATmega328P"}, {"timer", "2"}, {"clock", "16000000"},
        {"number", "1"}, {"unit", "s"}, {"timerClock", "TOSC32K"}},
       128, 255},
      {"the RTC of an ATmega4809 on EXTCLK at 32768 Hz, 0.5 s: 16384 ticks of /1",
       {"--mcu", "atmega4809", "--timer", "rtc", "--timer-clock", "extclk:32768", "--period",
        "500ms", "20000000"},
       {{"mode", "interrupt"}, {"part", "ATmega4809"}, {"timer", "rtc"}, {"clock", "20000000"},
        {"number", "500"}, {"unit", "ms"}, {"timerClock", "EXTCLK:32768"}},
       1, 16383},
      {"the PIT of an ATmega4809 on INT1K, 1 s: a period of 1024 cycles, no TOP",
       {"--mcu", "atmega4809", "--timer", "pit", "--timer-clock", "int1k", "--period", "1s",
        "20000000"},
       {{"mode", "interrupt"}, {"part", "ATmega4809"}, {"timer", "pit"}, {"clock", "20000000"},
        {"number", "1"}, {"unit", "s"}, {"timerClock", "INT1K"}},
       1024, 0},
      {"a clock of 0 is the same message",
       {"--mcu", "atmega8", "--period", "1ms", "0"},
       {{"mode", "interrupt"}, {"part", "ATmega8"}, {"timer", "any"}, {"clock", "0"},
        {"number", "1"}, {"unit", "ms"}},
       -1, -1},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args = row.cliArgs;
    args.insert(args.begin(), {"--json", "--table"});
    const CliRun run = RunCli(args);
    const json cli = json::parse(run.out, nullptr, false);
    ASSERT_TRUE(cli.is_object()) << row.name << "\n" << run.out << run.err;
    const json page = json::parse(
        kalvo::web::PageQuestionJson(kalvo::DecodeUtf8Leniently(row.page.dump())), nullptr, false);
    ASSERT_TRUE(page.is_object()) << row.name;

    if (row.prescaler < 0) {
      EXPECT_TRUE(cli.contains("error")) << row.name << "\n" << run.out;
    } else {
      EXPECT_EQ(cli.value("prescaler", -1LL), row.prescaler) << row.name;
      EXPECT_EQ(cli.value("top", -1LL), row.top) << row.name;
      ASSERT_TRUE(cli.contains("table") && !cli["table"].empty()) << row.name;
    }
    EXPECT_EQ(Disagreements(cli, page), std::vector<std::string>()) << row.name;
  }
}

}  // namespace

namespace {

// The pin select's list against the boards' pinouts and the parts'
// datasheets: the Uno's D3 is OC2B on PD3, in every mode Timer2 has; the
// ATmega2560's PB7 is both OC0A and OC1C, listed once; a TCB has no dual
// slope; a part's alternative pins are listed after its own; a name no
// board or part has lists nothing.
TEST(PageAnswer, PinListNamesEachPinOnceWithTheModesThatReachIt) {
  struct PinRow {
    const char* name;
    std::u16string part, board;
    const char* value;  // a pin of the list, or nullptr for a list of null
    json expected;      // that pin's entry
  };
  const PinRow rows[] = {
      {"the Uno's D3", u"", u"uno", "D3",
       {{"value", "D3"}, {"port", "PD3"}, {"modes", {"toggle", "fast", "phase"}}}},
      {"the ATmega2560's PB7, two timers' pin", u"ATmega2560", u"", "PB7",
       {{"value", "PB7"}, {"port", "PB7"}, {"modes", {"toggle", "fast", "phase"}}}},
      {"the Nano Every's D6, TCB0", u"", u"nano-every", "D6",
       {{"value", "D6"}, {"port", "PF4"}, {"modes", {"toggle", "fast"}}}},
      // Alternative routes: the ATtiny1616's WO2 on PB5 only by TCA0's
      // route (no square wave: that is WO0's); the AVR128DA48's PC0,
      // TCB2's own pin and TCA0's WO0 on port C, with TCA's dual slope.
      {"the ATtiny1616's PB5, TCA0's WO2 routed", u"ATtiny1616", u"", "PB5",
       {{"value", "PB5"}, {"port", "PB5"}, {"modes", {"fast", "phase"}}}},
      {"the AVR128DA48's PC0, TCB2 and TCA0 routed", u"AVR128DA48", u"", "PC0",
       {{"value", "PC0"}, {"port", "PC0"}, {"modes", {"toggle", "fast", "phase"}}}},
      {"a board no one makes", u"", u"due", nullptr, nullptr},
      {"a part no one makes", u"ATmega9", u"", nullptr, nullptr},
  };
  for (const PinRow& row : rows) {
    const json list = json::parse(kalvo::web::PinListJson(row.part, row.board), nullptr, false);
    if (row.value == nullptr) {
      EXPECT_TRUE(list.is_null()) << row.name;
      continue;
    }
    ASSERT_TRUE(list.is_array()) << row.name;
    std::vector<json> found;
    for (const json& pin : list) {
      if (pin.value("value", "") == row.value) found.push_back(pin);
    }
    ASSERT_EQ(found.size(), 1u) << row.name;
    EXPECT_EQ(found[0], row.expected) << row.name;
  }
}

}  // namespace

namespace {

// A measurement: the page's answer, through either door (the page asks
// a measurement through PageMeasureQuestionJson), carries kalvo-cli's
// --json member for member, and its own ends of the range and durations. Worked by hand from
// the datasheets: a tick is prescaler / clock; the slow end must fit 16
// bits (65535 ticks) or take the overflow count's 32.
TEST(PageAnswer, MeasurementCarriesKalvoCliJsonMemberForMember) {
  struct CaptureRow {
    const char* name;
    std::vector<std::string> cliArgs;  // before --json
    json page;
    // Worked by hand; prescaler -1 where the row is a message.
    long long prescaler;
    long long countBits;
    const char* fastEnd;
    const char* slowEnd;
    const char* tickText;
  };
  const CaptureRow rows[] = {
      {"ATmega328P, 50 Hz to 20 kHz at 16 MHz: 320000 ticks at the slow end need 32 bits",
       {"--mcu", "atmega328p", "--lang", "en", "--capture", "period", "--range", "50Hz:20kHz",
        "16000000"},
       {{"mode", "measure"}, {"part", "ATmega328P"}, {"timer", "any"}, {"clock", "16000000"},
        {"capture", "period"}, {"range", "50Hz:20kHz"}, {"language", "en"}},
       1, 32, "20kHz", "50Hz", "62.5 ns"},
      {"an Uno's D8, a 1 to 2 ms pulse: 32000 ticks fit 16 bits",
       {"--board", "uno", "--capture", "pulse", "--range", "1ms:2ms", "--edge", "falling",
        "--noise-canceller", "--pin", "D8", "16000000"},
       {{"mode", "measure"}, {"part", "ATmega328P"}, {"board", "uno"}, {"timer", "any"},
        {"clock", "16000000"}, {"capture", "pulse"}, {"range", "1ms:2ms"}, {"edge", "falling"},
        {"noiseCanceler", "true"}, {"pin", "D8"}},
       1, 16, "1ms", "2ms", "62.5纳秒"},
      {"ATmega4809's PA2 through an event channel, 1 to 100 kHz at 20 MHz: 20000 ticks of /1",
       {"--mcu", "atmega4809", "--lang", "en", "--capture", "freq", "--range", "1kHz:100kHz",
        "--pin", "PA2", "20000000"},
       {{"mode", "measure"}, {"part", "ATmega4809"}, {"timer", "any"}, {"clock", "20000000"},
        {"capture", "freq"}, {"range", "1kHz:100kHz"}, {"pin", "PA2"}, {"language", "en"}},
       1, 16, "100kHz", "1kHz", "50 ns"},
      {"a TCB with no pin is the same message",
       {"--mcu", "atmega4809", "--capture", "period", "--range", "1ms:2ms", "20000000"},
       {{"mode", "measure"}, {"part", "ATmega4809"}, {"timer", "any"}, {"clock", "20000000"},
        {"capture", "period"}, {"range", "1ms:2ms"}},
       -1, 0, "", "", ""},
  };
  for (const CaptureRow& row : rows) {
    std::vector<std::string> args = row.cliArgs;
    args.insert(args.begin(), "--json");
    const CliRun run = RunCli(args);
    const json cli = json::parse(run.out, nullptr, false);
    ASSERT_TRUE(cli.is_object()) << row.name << "\n" << run.out << run.err;
    const std::u16string question = kalvo::DecodeUtf8Leniently(row.page.dump());
    const json page = json::parse(kalvo::web::PageQuestionJson(question), nullptr, false);
    ASSERT_TRUE(page.is_object()) << row.name;
    EXPECT_EQ(Disagreements(cli, page), std::vector<std::string>()) << row.name;
    const json measured = json::parse(kalvo::web::PageMeasureQuestionJson(question), nullptr, false);
    EXPECT_EQ(Disagreements(cli, measured), std::vector<std::string>()) << row.name << " (measure)";
    if (row.prescaler < 0) {
      EXPECT_TRUE(cli.contains("error")) << row.name << "\n" << run.out;
      continue;
    }
    EXPECT_EQ(cli.value("prescaler", -1LL), row.prescaler) << row.name;
    EXPECT_EQ(cli.value("count_bits", -1LL), row.countBits) << row.name;
    EXPECT_EQ(page.value("fast_end", ""), row.fastEnd) << row.name;
    EXPECT_EQ(page.value("slow_end", ""), row.slowEnd) << row.name;
    EXPECT_EQ(page.value("tick_text", ""), row.tickText) << row.name;
  }
}

// The measurement's pin select against the datasheets and the boards:
// ICP1 is PB0 on the ATmega328P, the Uno's D8; the Mega's ICP4 and ICP5
// are D49 and D48; the ATmega4809's TCBs take a pin of port A or B, which
// must be chosen; the ATtiny85 has no input capture.
TEST(PageAnswer, CapturePinListHasEachPartsMeasurablePins) {
  struct CapturePinRow {
    const char* name;
    std::u16string part, board;
    json expected;  // the whole list, or the first pins and "needed"
    std::size_t first;  // how many of its pins are compared; 0: all
  };
  const CapturePinRow rows[] = {
      {"the ATmega328P's ICP1", u"ATmega328P", u"",
       {{"pins", {{{"value", "PB0"}, {"port", "PB0"}}}}, {"needed", false}}, 0},
      {"the Uno's D8", u"", u"uno",
       {{"pins", {{{"value", "D8"}, {"port", "PB0"}}}}, {"needed", false}}, 0},
      {"the Mega's D49 and D48", u"", u"mega",
       {{"pins", {{{"value", "D49"}, {"port", "PL0"}}, {{"value", "D48"}, {"port", "PL1"}}}},
        {"needed", false}}, 0},
      {"the ATmega4809's port A first", u"ATmega4809", u"",
       {{"pins", {{{"value", "PA0"}, {"port", "PA0"}}, {{"value", "PA1"}, {"port", "PA1"}}}},
        {"needed", true}}, 2},
      {"the ATtiny85 measures nothing", u"ATtiny85", u"", {{"pins", json::array()}, {"needed", true}}, 0},
  };
  for (const CapturePinRow& row : rows) {
    json list = json::parse(kalvo::web::CapturePinListJson(row.part, row.board), nullptr, false);
    ASSERT_TRUE(list.is_object()) << row.name;
    if (row.first != 0) {
      ASSERT_GE(list["pins"].size(), row.first) << row.name;
      list["pins"].erase(list["pins"].begin() + static_cast<std::ptrdiff_t>(row.first),
                         list["pins"].end());
    }
    EXPECT_EQ(list, row.expected) << row.name;
  }
  EXPECT_TRUE(json::parse(kalvo::web::CapturePinListJson(u"", u"due"), nullptr, false).is_null());
}

}  // namespace
