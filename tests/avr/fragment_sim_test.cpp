// The generated fragment on a simulated AVR: built with avr-gcc, run in
// simavr at the given clock, its compare-match interrupt must come every
// (TOP + 1) x prescaler cycles, and that period must miss the wanted
// clock x period / 1000 cycles by exactly the error its header prints.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "sim_rig.h"
#include "sim_rig_test.h"

namespace {

namespace fs = std::filesystem;
using kalvo::avrtest::SimRig;
using kalvo::avrtest::CyclesText;
using kalvo::avrtest::FragmentHeader;
using kalvo::avrtest::ParseHeader;
using kalvo::avrtest::WithPortWriteInHandler;

// PORTB writes to wait for: the first handler runs after start-up, the four
// after it give three periods from one steady interrupt to the next.
constexpr unsigned kWrites = 5;

std::uint64_t Distance(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : b - a; }

class AvrFragmentTest : public kalvo::avrtest::SimRigTest {};

// What a fragment proved on the simulator.
struct Proof {
  FragmentHeader header;
  std::uint64_t period = 0;  // cycles from one compare-match interrupt to the next
};

// Writes, builds and runs the fragment for the two box texts on `mcu`, and
// checks its period against its header. clockHz and periodMs are the numbers
// the boxes hold. Adds a failure naming `label` and gives nothing when any
// step or check fails. `fileName` names the case's files in the scratch folder.
std::optional<Proof> Prove(SimRig& rig, const std::string& label, const std::string& clockText,
                           const std::string& periodText, std::uint64_t clockHz,
                           std::uint64_t periodMs, const std::string& mcu,
                           const std::string& fileName) {
  const auto built = rig.BuildAnswer(rig.Generate(clockText, periodText, mcu), mcu, fileName);
  if (!built.complaint.empty()) {
    ADD_FAILURE() << label << ": " << built.complaint;
    return std::nullopt;
  }
  const FragmentHeader& header = built.header;

  const std::uint64_t expected = (std::uint64_t{header.top} + 1) * header.prescaler;
  const auto probe = rig.Measure(built.elf, mcu, clockHz, kWrites);
  if (!probe.complete) {
    ADD_FAILURE() << label << ": expected an interrupt every " << expected
                  << " cycles, saw " << probe.writeCycles.size() << " of " << kWrites
                  << " in " << built.elf.string() << "; " << probe.diagnostics;
    return std::nullopt;
  }
  std::string periods;
  bool steady = true;
  for (unsigned i = 2; i < kWrites; ++i) {
    const std::uint64_t measured = probe.writeCycles[i] - probe.writeCycles[i - 1];
    periods += (periods.empty() ? "" : ", ") + std::to_string(measured);
    steady = steady && measured == expected;
  }
  if (!steady) {
    ADD_FAILURE() << label << ": expected " << expected << " cycles ((TOP 0x" << std::hex
                  << std::uppercase << header.top << std::dec << " + 1) x prescaler "
                  << header.prescaler << ") between interrupts, measured " << periods << " ("
                  << built.elf.string() << ")";
    return std::nullopt;
  }

  // Both sides in thousandths of a cycle, so the comparison is exact.
  const std::uint64_t wanted = clockHz * periodMs;
  const std::string measuredError = CyclesText(Distance(expected * 1000, wanted));
  if (measuredError != header.error) {
    ADD_FAILURE() << label << ": wanted " << CyclesText(wanted) << " cycles, measured "
                  << expected << ", which is off by " << measuredError
                  << "; the header says the error is " << header.error;
    return std::nullopt;
  }
  return Proof{header, expected};
}

struct FixedCase {
  const char* name;
  const char* clockText;
  const char* periodText;
  std::uint64_t clockHz;  // as the clock box reads
  std::uint64_t periodMs;
  // Worked by hand: ticks = clock x period / (1000 x prescaler), rounded,
  // TOP = ticks - 1, error = |ticks x prescaler - clock x period / 1000|.
  std::uint32_t prescaler;
  std::uint32_t top;
  const char* error;
  const char* mcu = "atmega8";
};

const FixedCase kFixedCases[] = {
    {"default box texts", "7372800", "1000", 7372800, 1000, 256, 0x707F, "0.000000"},
    {"8 MHz, 1 ms", "8000000", "1", 8000000, 1, 1, 0x1F3F, "0.000000"},
    {"part of a cycle at prescaler 1", "7372800", "3", 7372800, 3, 1, 0x5665, "0.400000"},
    {"16 MHz, 1 s", "16000000", "1000", 16000000, 1000, 256, 0xF423, "0.000000"},
    {"prescaler 8", "11059200", "10", 11059200, 10, 8, 0x35FF, "0.000000"},
    {"an exact half tick rounds down", "65534500", "1", 65534500, 1, 1, 0xFFFD, "0.500000"},
    {"TOP 0xFFFE, the largest Kalvo writes", "65535500", "1", 65535500, 1, 1, 0xFFFE, "0.500000"},
    {"65536 ticks refused, prescaler 8 instead", "65536500", "1", 65536500, 1, 8, 0x1FFF,
     "0.500000"},
    {"clock of eleven nines, clamped", "99999999999", "1", 2147483647, 1, 64, 0x8311,
     "27.647000"},
    {"prescaler 64", "16000000", "100", 16000000, 100, 64, 0x61A7, "0.000000"},
    {"prescaler 1024", "16000000", "4000", 16000000, 4000, 1024, 0xF423, "0.000000"},
    {"longest period, TOP 0xFFFE at 1024", "6710784", "10000", 6710784, 10000, 1024, 0xFFFE,
     "0.000000"},
    {"half a 1024 tick rounds down, error 512", "40960512", "1000", 40960512, 1000, 1024, 0x9C3F,
     "512.000000"},
    {"odd clock, equal errors keep prescaler 1", "1000003", "7", 1000003, 7, 1, 0x1B57,
     "0.021000"},
    {"one cycle off, 256 kept over 1024", "14745599", "1000", 14745599, 1000, 256, 0xE0FF,
     "1.000000"},
    {"part of a cycle at prescaler 64", "3686401", "777", 3686401, 777, 64, 0xAED2, "13.577000"},
    {"64-cycle period", "64000", "1", 64000, 1, 1, 0x3F, "0.000000"},
    {"period text copied into the comment", "7372800", "1000ms", 7372800, 1000, 256, 0x707F,
     "0.000000"},
    // The same fragments with TIMSK1 on a part of today.
    {"ATmega328P, 16 MHz, 1 s", "16000000", "1000", 16000000, 1000, 256, 0xF423, "0.000000",
     "atmega328p"},
    {"ATmega328P, part of a cycle", "7372800", "3", 7372800, 3, 1, 0x5665, "0.400000",
     "atmega328p"},
    {"ATmega328P, TOP 0xFFFE", "65535500", "1", 65535500, 1, 1, 0xFFFE, "0.500000",
     "atmega328p"},
    {"ATmega328P, prescaler 64", "3686401", "777", 3686401, 777, 64, 0xAED2, "13.577000",
     "atmega328p"},
    {"ATmega328P, prescaler 1024", "6710784", "10000", 6710784, 10000, 1024, 0xFFFE, "0.000000",
     "atmega328p"},
};

TEST_F(AvrFragmentTest, FixedCases) {
  int index = 0;
  for (const FixedCase& row : kFixedCases) {
    const std::string label = std::string(row.name) + " (" + row.mcu + ", clock " +
                              row.clockText + ", period " + row.periodText + ")";
    const auto proof = Prove(*rig, label, row.clockText, row.periodText, row.clockHz,
                             row.periodMs, row.mcu, "fixed" + std::to_string(index++));
    if (!proof) continue;
    EXPECT_EQ(proof->header.prescaler, row.prescaler) << label;
    EXPECT_EQ(proof->header.top, row.top) << label;
    EXPECT_EQ(proof->header.error, row.error) << label;
  }
}

// 1000 Hz and 1 ms is one system cycle: TOP 0 at prescaler 1, the only
// prescaler ever chosen for a single tick. No AVR takes an interrupt every
// cycle (the handler alone runs for about thirty), and simavr runs no timer
// whose period is one cycle, so this fragment is built but not run.
TEST_F(AvrFragmentTest, TopZeroBuilds) {
  const auto answer = rig->Generate("1000", "1", "atmega8");
  ASSERT_EQ(answer.exitCode, 0) << answer.err;
  const auto header = ParseHeader(answer.out);
  ASSERT_TRUE(header.has_value()) << answer.out;
  EXPECT_EQ(header->prescaler, 1u);
  EXPECT_EQ(header->top, 0u);
  EXPECT_EQ(header->error, "0.000000");
  const auto source = WithPortWriteInHandler(answer.out);
  ASSERT_TRUE(source.has_value()) << answer.out;
  EXPECT_EQ(rig->Build(*source, "atmega8", "top0").complaint, "");
}

// The dialog's fragment, unchanged, builds for the other parts whose
// Timer/Counter1 registers and bits are named as on the ATmega8.
TEST_F(AvrFragmentTest, UnchangedFragmentBuildsForPartsLikeTheAtmega8) {
  struct Input {
    const char* clock;
    const char* period;
  };
  // One for each clock-select suffix: prescalers 1, 8, 64, 256, 1024.
  const Input inputs[] = {{"8000000", "1"},
                          {"11059200", "10"},
                          {"16000000", "100"},
                          {"7372800", "1000"},
                          {"16000000", "4000"}};
  for (const char* mcu : {"atmega16", "atmega32", "atmega8535"}) {
    for (const Input& input : inputs) {
      const auto answer = rig->Generate(input.clock, input.period, "atmega8");
      ASSERT_EQ(answer.exitCode, 0) << input.clock << " " << input.period << ": " << answer.err;
      const std::string name = std::string(mcu) + "-" + input.clock + "-" + input.period;
      EXPECT_EQ(rig->Build(answer.out, mcu, name).complaint, "")
          << mcu << ", clock " << input.clock << ", period " << input.period;
    }
  }
}

// Independent of the program: for every prescaler, the nearest whole number
// of ticks (an exact half rounding down); usable when it is 1 to 65535
// ticks. The smallest distance any usable one leaves, in thousandths of a
// cycle; nothing when none is usable.
std::optional<std::uint64_t> SmallestResidual(std::uint64_t clockHz, std::uint64_t periodMs) {
  const std::uint64_t wanted = clockHz * periodMs;  // thousandths of a cycle
  std::optional<std::uint64_t> smallest;
  for (std::uint64_t prescaler : {1, 8, 64, 256, 1024}) {
    const std::uint64_t tick = prescaler * 1000;
    const std::uint64_t below = wanted / tick;
    const std::uint64_t ticks = wanted - below * tick > tick / 2 ? below + 1 : below;
    if (ticks < 1 || ticks > 65535) continue;
    const std::uint64_t residual = Distance(ticks * tick, wanted);
    if (!smallest || residual < *smallest) smallest = residual;
  }
  return smallest;
}

std::uint64_t SweepSeed() {
  if (const char* text = std::getenv("KALVO_AVR_SEED")) return std::strtoull(text, nullptr, 10);
  std::random_device device;
  return (std::uint64_t{device()} << 32) | device();
}

// Feasible cases to simulate, and how many may fail before the sweep stops.
constexpr unsigned kSweepCases = 200;
constexpr unsigned kSweepFailureLimit = 5;
// Every so many simulated cases also run on the ATmega328P.
constexpr unsigned kAtmega328pEvery = 8;

// Clocks drawn evenly from 1 MHz to 32 MHz, periods from 1 ms to 10000 ms
// evenly on a log scale so that every prescaler comes up. Only the raw
// mt19937_64 output is used, which the C++ standard fixes, so a seed gives
// the same cases everywhere.
TEST_F(AvrFragmentTest, RandomClocksAndPeriods) {
  const std::uint64_t seed = SweepSeed();
  std::cout << "sweep seed " << seed << " (KALVO_AVR_SEED=" << seed << " repeats it)\n";
  std::mt19937_64 random(seed);

  unsigned simulated = 0, refused = 0, failures = 0;
  std::map<std::uint32_t, unsigned> byPrescaler;
  while (simulated < kSweepCases && failures < kSweepFailureLimit) {
    const std::uint64_t clockHz = 1000000 + random() % 31000001;
    const double logScale = static_cast<double>(random() >> 11) * 0x1.0p-53;
    const std::uint64_t periodMs =
        std::min<std::uint64_t>(10000, std::llround(std::pow(10000.0, logScale)));
    const std::string clockText = std::to_string(clockHz);
    const std::string periodText = std::to_string(periodMs);
    const std::string label =
        "seed " + std::to_string(seed) + ", clock " + clockText + " Hz, period " + periodText + " ms";

    const auto smallest = SmallestResidual(clockHz, periodMs);
    if (!smallest) {
      const auto answer = rig->Generate(clockText, periodText, "atmega8");
      if (answer.exitCode != 1) {
        ADD_FAILURE() << label << ": no prescaler reaches it, yet kalvo-cli exited with "
                      << answer.exitCode << ":\n" << answer.out;
        ++failures;
      }
      ++refused;
      continue;
    }

    ++simulated;
    const std::string fileName = "sweep" + std::to_string(simulated);
    const auto proof =
        Prove(*rig, label, clockText, periodText, clockHz, periodMs, "atmega8", fileName);
    if (!proof) {
      ++failures;
      continue;
    }
    ++byPrescaler[proof->header.prescaler];
    const std::uint64_t residual = Distance(proof->period * 1000, clockHz * periodMs);
    if (residual != *smallest) {
      ADD_FAILURE() << label << ": measured " << proof->period << " cycles, off by "
                    << CyclesText(residual) << "; a prescaler with its nearest tick count is off by "
                    << CyclesText(*smallest);
      ++failures;
    }
    if (simulated % kAtmega328pEvery == 0 &&
        !Prove(*rig, label + ", ATmega328P", clockText, periodText, clockHz, periodMs,
               "atmega328p", fileName + "-328p")) {
      ++failures;
    }
  }

  std::cout << "sweep: " << simulated << " simulated, " << refused
            << " refused by every prescaler; chosen prescalers:";
  for (const auto& [prescaler, count] : byPrescaler) std::cout << " " << prescaler << "x" << count;
  std::cout << "\n";
}

}  // namespace
