// Every timer kind, targets with units and software counts on a simulated
// AVR: the fragment kalvo-cli writes is built with avr-gcc and run in simavr;
// the user's part of its handler (a PORTB write) must run every
// K x (TOP + 1) x prescaler cycles, that period must miss the wanted one by
// exactly the printed error, and the choice must be the one the separate
// model of timer_reference.h makes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "reference/timer_reference.h"
#include "sim_rig.h"
#include "sim_rig_test.h"

namespace {

namespace fs = std::filesystem;
using kalvo::avrtest::SimRig;
using timer_reference::Wide;

constexpr unsigned kWrites = 5;

class AvrTimerTest : public kalvo::avrtest::SimRigTest {};

// num / den with six decimals, the last rounded half up, as the header
// writes errors; worked out here again rather than taken from the program.
std::string SixDecimals(Wide num, Wide den) {
  const Wide scaled = (num * 2000000 + den) / (2 * den);
  std::string digits;
  for (Wide v = scaled; v != 0 || digits.size() < 7; v /= 10) {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
  }
  return digits.substr(0, digits.size() - 6) + "." + digits.substr(digits.size() - 6);
}

// The number after `prefix` at the start of a line, or 1 when there is none
// (the software count line appears only above 1).
std::uint64_t NumberAfter(const std::string& text, const std::string& prefix) {
  std::size_t at = text.rfind(prefix, 0) == 0 ? 0 : text.find("\n" + prefix);
  if (at == std::string::npos) return 1;
  if (at != 0) ++at;
  return std::strtoull(text.c_str() + at + prefix.size(), nullptr, 10);
}

// simavr's model of the ATmega8, ATmega16 and ATmega32 divides Timer2's clock
// by 16 for CS22:CS20 = 011, where their datasheets (and simavr's own source
// comment) say 32. The same asynchronous prescaler runs right in simavr's
// ATmega328P, ATmega2560 and ATmega128, so prescaler 32 is proven there and
// only compared here: the ATmega8 generation's fragment must write the same
// bits as the ATmega328P's proven one.
bool SimulatorMisdividesPrescaler32(const std::string& mcu, unsigned timer) {
  return timer == 2 && (mcu == "atmega8" || mcu == "atmega16" || mcu == "atmega32");
}
constexpr const char* kPrescaler32Bits = "_BV(CS21)|_BV(CS20);";

struct Case {
  std::string mcu;
  std::vector<std::string> options;  // --timer, --period / --freq, --postscale
  std::uint64_t clockHz;
  Wide wantedNum;  // the wanted period: wantedNum / wantedDen cycles
  Wide wantedDen;
  std::string period;  // the positional PERIOD in ms, after CLOCK, if any
};

struct Proof {
  unsigned timer = 0;
  std::uint32_t prescaler = 0;
  std::uint32_t top = 0;
  std::uint64_t count = 1;
  std::uint64_t period = 0;  // measured cycles between two runs of the user's part
};

std::optional<Proof> Prove(SimRig& rig, const Case& c, const std::string& label,
                           const std::string& fileName) {
  std::vector<std::string> args = {"--mcu", c.mcu};
  args.insert(args.end(), c.options.begin(), c.options.end());
  args.push_back(std::to_string(c.clockHz));
  if (!c.period.empty()) args.push_back(c.period);
  const auto built = rig.BuildAnswer(rig.Cli(args), c.mcu, fileName);
  if (!built.complaint.empty()) {
    ADD_FAILURE() << label << ": " << built.complaint;
    return std::nullopt;
  }
  const kalvo::avrtest::FragmentHeader& header = built.header;
  Proof proof;
  proof.timer = static_cast<unsigned>(NumberAfter(built.text, "//定时器:"));
  proof.prescaler = header.prescaler;
  proof.top = header.top;
  proof.count = NumberAfter(built.text, "//软件计数:");
  const std::uint64_t expected = proof.count * (std::uint64_t{proof.top} + 1) * proof.prescaler;
  if (proof.prescaler == 32 && SimulatorMisdividesPrescaler32(c.mcu, proof.timer)) {
    if (built.text.find(kPrescaler32Bits) == std::string::npos) {
      ADD_FAILURE() << label << ": prescaler 32 without " << kPrescaler32Bits << "\n" << built.text;
      return std::nullopt;
    }
    proof.period = expected;
    return proof;
  }
  const auto probe = rig.Measure(built.elf, c.mcu, c.clockHz, kWrites, 8 * expected + 100000);
  if (!probe.complete) {
    ADD_FAILURE() << label << ": expected the handler's user part every " << expected
                  << " cycles, saw " << probe.writeCycles.size() << " of " << kWrites << " in "
                  << built.elf.string() << "; " << probe.diagnostics;
    return std::nullopt;
  }
  for (unsigned i = 2; i < kWrites; ++i) {
    const std::uint64_t measured = probe.writeCycles[i] - probe.writeCycles[i - 1];
    if (measured != expected) {
      ADD_FAILURE() << label << ": expected " << expected << " cycles (K " << proof.count
                    << " x (TOP " << proof.top << " + 1) x " << proof.prescaler << "), measured "
                    << measured << " (" << built.elf.string() << ")";
      return std::nullopt;
    }
  }
  proof.period = expected;
  const Wide made = Wide{expected} * c.wantedDen;
  const std::string measuredError =
      SixDecimals(made > c.wantedNum ? made - c.wantedNum : c.wantedNum - made, c.wantedDen);
  if (measuredError != header.error) {
    ADD_FAILURE() << label << ": the measured period is off by " << measuredError
                  << " cycles; the header says " << header.error;
    return std::nullopt;
  }
  return proof;
}

// Targets as kalvo-cli takes them, with the wanted cycles kept exact here: a
// period in nanoseconds written as seconds with nine decimals, a rate in
// whole hertz.
Case PeriodCase(std::string mcu, std::vector<std::string> timer, std::uint64_t clockHz,
                std::uint64_t ns, bool postscale) {
  // Nanoseconds written as seconds with nine decimals: 2500000 -> "0.002500000s".
  std::string digits = std::to_string(ns);
  if (digits.size() < 10) digits.insert(0, 10 - digits.size(), '0');
  const std::string text =
      digits.substr(0, digits.size() - 9) + "." + digits.substr(digits.size() - 9) + "s";
  Case c{std::move(mcu), std::move(timer), clockHz, Wide{clockHz} * ns, 1000000000, ""};
  c.options.insert(c.options.end(), {"--period", text});
  if (postscale) c.options.push_back("--postscale");
  return c;
}

Case FrequencyCase(std::string mcu, std::vector<std::string> timer, std::uint64_t clockHz,
                   std::uint64_t hz, bool postscale) {
  Case c{std::move(mcu), std::move(timer), clockHz, Wide{clockHz}, hz, ""};
  c.options.insert(c.options.end(), {"--freq", std::to_string(hz) + "Hz"});
  if (postscale) c.options.push_back("--postscale");
  return c;
}

TEST_F(AvrTimerTest, EveryTimerKindOnTheSimulatedParts) {
  struct Row {
    Case c;
    unsigned timer;
    std::uint32_t prescaler;
    std::uint32_t top;
    std::uint64_t count;
  };
  const Row rows[] = {
      // 16000 cycles = 64 x 250 on the ATmega328P's Timer2.
      {{"atmega328p", {"--timer", "2"}, 16000000, 16000, 1, "1"}, 2, 64, 0xF9, 1},
      {PeriodCase("atmega328p", {"--timer", "0"}, 16000000, 1000000, false), 0, 64, 0xF9, 1},
      // 65536 cycles: the full range of OCR1A, which the dialog never uses.
      {PeriodCase("atmega328p", {"--timer", "1"}, 16000000, 4096000, false), 1, 1, 0xFFFF, 1},
      // 8 MHz, 1 ms: 8000 = 32 x 250, the asynchronous prescaler's 32 ...
      {PeriodCase("atmega328p", {"--timer", "2"}, 8000000, 1000000, false), 2, 32, 0xF9, 1},
      // ... and on the ATmega8, written with the same bits (see above).
      {PeriodCase("atmega8", {"--timer", "2"}, 8000000, 1000000, false), 2, 32, 0xF9, 1},
      // One control register, TCCR2, on the ATmega8: 16000 = 64 x 250.
      {PeriodCase("atmega8", {"--timer", "2"}, 16000000, 1000000, false), 2, 64, 0xF9, 1},
      // The ATmega128: Timer0 with one control register and the asynchronous
      // prescaler, Timer2 with the other, Timer3 enabled in ETIMSK.
      {PeriodCase("atmega128", {"--timer", "0"}, 16000000, 500000, false), 0, 32, 0xF9, 1},
      {PeriodCase("atmega128", {"--timer", "2"}, 16000000, 1000000, false), 2, 64, 0xF9, 1},
      {PeriodCase("atmega128", {"--timer", "3"}, 16000000, 100000000, false), 3, 64, 0x61A7, 1},
      {PeriodCase("atmega2560", {"--timer", "3"}, 16000000, 1000000000, false), 3, 256, 0xF423, 1},
      {FrequencyCase("atmega2560", {"--timer", "4"}, 16000000, 50, false), 4, 8, 0x9C3F, 1},
      {PeriodCase("atmega2560", {"--timer", "5"}, 16000000, 250000, false), 5, 1, 0xF9F, 1},
      {PeriodCase("atmega32u4", {"--timer", "0"}, 16000000, 100000, false), 0, 8, 0xC7, 1},
      {PeriodCase("atmega32u4", {"--timer", "1"}, 16000000, 20000000, false), 1, 8, 0x9C3F, 1},
      {PeriodCase("atmega32u4", {"--timer", "3"}, 8000000, 500000000, false), 3, 64, 0xF423, 1},
      {PeriodCase("attiny2313", {"--timer", "0"}, 8000000, 1000000, false), 0, 64, 0x7C, 1},
      {PeriodCase("attiny2313", {"--timer", "1"}, 8000000, 1000000, false), 1, 1, 0x1F3F, 1},
      {PeriodCase("attiny84", {"--timer", "0"}, 1000000, 1000000, false), 0, 8, 0x7C, 1},
      {PeriodCase("attiny84", {"--timer", "1"}, 1000000, 100000000, false), 1, 8, 0x30D3, 1},
      {PeriodCase("attiny85", {"--timer", "0"}, 8000000, 2000000, false), 0, 64, 0xF9, 1},
      // A 38 kHz carrier: 421.05 cycles, 421 of prescaler 1 on Timer1.
      {FrequencyCase("atmega328p", {"--timer", "any"}, 16000000, 38000, false), 1, 1, 420, 1},
      // Software counts: 10 s = 5 x 31250 x 1024 on Timer1 ...
      {PeriodCase("atmega328p", {}, 16000000, 10000000000, true), 1, 1024, 31249, 5},
      // ... and 1 s on eight bits: 125 x 125 x 64.
      {PeriodCase("attiny85", {"--timer", "0"}, 1000000, 1000000000, true), 0, 64, 124, 125},
      // 1 Hz on the ATmega8's Timer2 at 8 MHz: 8e6 is no whole number of 1024
      // ticks; 256 x 31250 = 256 x 250 x 125, the smallest count of all.
      {FrequencyCase("atmega8", {"--timer", "2"}, 8000000, 1, true), 2, 256, 0xF9, 125},
  };
  int index = 0;
  for (const Row& row : rows) {
    std::string label = row.c.mcu;
    for (const std::string& option : row.c.options) label += " " + option;
    label += " " + std::to_string(row.c.clockHz);
    const auto proof = Prove(*rig, row.c, label, "fixed" + std::to_string(index++));
    if (!proof) continue;
    EXPECT_EQ(proof->timer, row.timer) << label;
    EXPECT_EQ(proof->prescaler, row.prescaler) << label;
    EXPECT_EQ(proof->top, row.top) << label;
    EXPECT_EQ(proof->count, row.count) << label;
  }
}

std::uint64_t SweepSeed() {
  if (const char* text = std::getenv("KALVO_AVR_SEED")) return std::strtoull(text, nullptr, 10);
  std::random_device device;
  return (std::uint64_t{device()} << 32) | device();
}

// The parts simavr models, each with the timers the model knows.
const char* const kSimulatedParts[] = {"atmega8",    "atmega16",   "atmega128",
                                       "atmega328p", "atmega2560", "atmega32u4",
                                       "attiny2313", "attiny84",   "attiny45"};

TEST_F(AvrTimerTest, RandomPartsTimersAndTargets) {
  const std::uint64_t seed = SweepSeed();
  std::cout << "timer sweep seed " << seed << " (KALVO_AVR_SEED=" << seed << " repeats it)\n";
  std::mt19937_64 random(seed);
  unsigned simulated = 0, refused = 0, failures = 0, counted = 0;
  while (simulated < 80 && failures < 5) {
    const std::string mcu = kSimulatedParts[random() % std::size(kSimulatedParts)];
    const timer_reference::Part* model = nullptr;
    for (const auto& part : timer_reference::Parts()) {
      if (part.name == mcu) model = &part;
    }
    if (model == nullptr) {  // the ATmega16's timers are the model's ATmega16 row
      ADD_FAILURE() << mcu << " is not in the model";
      return;
    }
    // The timers simavr runs: those --timer any tries on these parts.
    std::vector<timer_reference::Timer> simulatedTimers;
    for (const auto& timer : model->timers) {
      if (timer.simulated) simulatedTimers.push_back(timer);
    }
    const std::size_t pick = random() % (simulatedTimers.size() + 1);
    std::vector<timer_reference::Timer> timers = simulatedTimers;
    std::vector<std::string> timerOption = {"--timer", "any"};
    if (pick != 0) {
      timers = {simulatedTimers[pick - 1]};
      timerOption = {"--timer", std::to_string(simulatedTimers[pick - 1].number)};
    }
    const bool postscale = random() % 3 == 0;
    const std::uint64_t clockHz = 1000000 + random() % 19000001;
    // 2^8 to 2^22 cycles per period (2^26 with counts), log-uniform: no
    // handler keeps up with an interrupt every few dozen cycles.
    const double unit = static_cast<double>(random() >> 11) * 0x1.0p-53;
    const double cycles = std::exp2(8.0 + unit * (postscale ? 18.0 : 14.0));
    Case c =
        random() % 2 == 0
            ? PeriodCase(mcu, timerOption, clockHz,
                         static_cast<std::uint64_t>(cycles * 1e9 / static_cast<double>(clockHz)),
                         postscale)
            : FrequencyCase(mcu, timerOption, clockHz,
                            static_cast<std::uint64_t>(static_cast<double>(clockHz) / cycles) + 1,
                            postscale);
    std::string label = "seed " + std::to_string(seed) + ": " + mcu;
    for (const std::string& option : c.options) label += " " + option;
    label += " " + std::to_string(clockHz);

    const auto want = timer_reference::Best(timers, {c.wantedNum, c.wantedDen}, postscale);
    if (!want) {
      std::vector<std::string> args = {"--mcu", mcu};
      args.insert(args.end(), c.options.begin(), c.options.end());
      args.push_back(std::to_string(clockHz));
      if (rig->Cli(args).exitCode != 1) {
        ADD_FAILURE() << label << ": the model finds no setting, kalvo-cli does";
        ++failures;
      }
      ++refused;
      continue;
    }
    ++simulated;
    const auto proof = Prove(*rig, c, label, "sweep" + std::to_string(simulated));
    if (!proof) {
      ++failures;
      continue;
    }
    counted += proof->count > 1;
    const bool same = proof->timer == want->timer && proof->prescaler == want->prescaler &&
                      proof->top + 1 == want->ticks && proof->count == want->count;
    if (!same) {
      ADD_FAILURE() << label << ": chose timer " << proof->timer << " /" << proof->prescaler
                    << " TOP " << proof->top << " K " << proof->count << "; the model: timer "
                    << want->timer << " /" << want->prescaler << " ticks " << want->ticks << " K "
                    << want->count;
      ++failures;
    }
  }
  std::cout << "timer sweep: " << simulated << " simulated (" << counted
            << " with a software count), " << refused << " refused\n";
}

}  // namespace
