// Every proof claim held to a measurement. kalvo-cli lists what it claims
// (--list-timers for the interrupts, --list-waves for each wave on its pin);
// the sweep builds each part's fragments, runs them in a simulator and
// measures them:
//   interrupt    the handler's port write comes every N x (TOP + 1) cycles
//   square wave  the pin changes every N x (TOP + 1) cycles
//   fast PWM     period N x steps, high N x high steps
//   phase PWM    period 2 x N x steps, high 2 x N x high steps
// with N, TOP and the steps as the fragment prints them. A claim of a
// simulator that did not measure it fails, and so does a measurement that
// nothing claims or that disagrees with the formula. simavr drives no pin in
// phase-correct PWM, so that mode is measured in avr8js only; avr8js is
// used where it is exact (second-simulator facts): phase-correct PWM and
// square waves on the ATmega328P, the ATtiny85's Timer1 interrupt.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim_rig.h"
#include "sim_rig_test.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using kalvo_test::ProgramRun;
using kalvo_test::RunProgram;
using kalvo::avrtest::ParsePinChanges;
using kalvo::avrtest::PinChange;

constexpr std::uint64_t kClock = 16000000;

// Which simavr model runs each part's firmware: the part's own, or, where
// simavr has none, a sibling's whose firmware for every fragment is byte
// for byte the one built for the part (checked below), so that running it
// is running the part's own. The ATmega8535, 48PB, 88PB, 168PB, 644A and
// 2561 have no such sibling (their firmware differs from the ATmega16's,
// 48P's, 88P's, 168P's, 644's and 1281's) and are proven by compiling.
struct SimavrCore {
  const char* part;
  const char* core;
};
const SimavrCore kSimavrCores[] = {
    {"atmega8", "atmega8"},         {"atmega8a", "atmega8"},       {"atmega16", "atmega16"},
    {"atmega16a", "atmega16"},      {"atmega32", "atmega32"},      {"atmega32a", "atmega32"},
    {"atmega64", "atmega128"},     {"atmega64a", "atmega128"},
    {"atmega128", "atmega128"},     {"atmega128a", "atmega128"},   {"atmega48", "atmega48"},
    {"atmega48a", "atmega48"},      {"atmega48p", "atmega48p"},    {"atmega48pa", "atmega48pa"},
    {"atmega88", "atmega88"},      {"atmega88a", "atmega88"},
    {"atmega88p", "atmega88p"},     {"atmega88pa", "atmega88pa"},  
    {"atmega168", "atmega168"},     {"atmega168a", "atmega168"},   {"atmega168p", "atmega168p"},
    {"atmega168pa", "atmega168pa"}, {"atmega328", "atmega328"},
    {"atmega328p", "atmega328p"},   {"atmega164a", "atmega164p"},   {"atmega164p", "atmega164p"},
    {"atmega164pa", "atmega164pa"}, {"atmega324a", "atmega324a"},  {"atmega324p", "atmega324p"},
    {"atmega324pa", "atmega324pa"}, {"atmega644", "atmega644"},    
    {"atmega644p", "atmega644p"},   {"atmega644pa", "atmega644p"}, {"atmega1284", "atmega1284"},
    {"atmega1284p", "atmega1284p"}, {"atmega640", "atmega1280"},   {"atmega1280", "atmega1280"},
    {"atmega1281", "atmega1281"},   {"atmega2560", "atmega2560"},  
    {"atmega32u4", "atmega32u4"},   {"attiny2313", "attiny2313"},  {"attiny2313a", "attiny2313a"},
    {"attiny4313", "attiny4313"},   {"attiny24", "attiny24"},      {"attiny24a", "attiny24"},
    {"attiny44", "attiny44"},       {"attiny44a", "attiny44"},     {"attiny84", "attiny84"},
    {"attiny84a", "attiny84"},      {"attiny25", "attiny25"},      {"attiny45", "attiny45"},
    {"attiny85", "attiny85"},
};
// The parts avr8js runs, with its ready-made or header-checked configuration.
const char* const kAvr8jsParts[] = {"atmega328p", "attiny85"};

// One claim: a part's interrupt ("atmega8 1") or wave on its pin ("atmega8
// 1 fast A PB1"), and what kalvo-cli says of it.
struct Claim {
  std::string timer;
  std::string mode;     // empty for an interrupt
  std::string channel;  // "-" for a timer's single output
  std::string port;     // "PB1"
  std::string simulator;  // empty for compiled
};

// kalvo-cli's --list-timers or --list-waves, read once for every part.
const std::string& Listing(const std::string& list) {
  static std::map<std::string, std::string> listings;
  if (!listings.contains(list)) {
    const ProgramRun run = RunProgram({KALVO_CLI_PATH, list});
    EXPECT_EQ(run.exitCode, 0) << list << ": " << run.err;
    listings[list] = run.out;
  }
  return listings[list];
}

// The claims of `mcu`, in kalvo-cli's order.
std::vector<Claim> ClaimsOf(const std::string& mcu) {
  std::vector<Claim> claims;
  for (const char* list : {"--list-timers", "--list-waves"}) {
    std::istringstream lines(Listing(list));
    std::string line;
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string part, proof;
      Claim claim;
      fields >> part >> claim.timer;
      if (std::string(list) == "--list-waves") fields >> claim.mode >> claim.channel >> claim.port;
      fields >> proof >> claim.simulator;
      if (part == mcu) claims.push_back(claim);
    }
  }
  return claims;
}

std::string Name(const std::string& mcu, const Claim& claim) {
  std::string name = mcu + " timer " + claim.timer;
  if (!claim.mode.empty()) name += " " + claim.mode + " " + claim.channel + " on " + claim.port;
  return name;
}

// A file name from a claim's words.
std::string FileName(const std::string& text) {
  std::string name;
  for (const char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
  return name;
}

std::string AvrTool(const char* tool) {
  const fs::path gcc = KALVO_AVR_GCC_PATH;
  return (gcc.parent_path() / tool).string();
}

// The bytes the firmware puts in flash.
std::string FlashImage(const fs::path& elf) {
  const fs::path image = fs::path(elf).replace_extension(".bin");
  const ProgramRun run =
      RunProgram({AvrTool("avr-objcopy"), "-O", "binary", elf.string(), image.string()});
  if (run.exitCode != 0) return "(avr-objcopy failed: " + run.err + ")";
  std::ifstream in(image, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a simulator showed: the wave's period and high time, steady from the
// third rising edge on; nothing where the pin did not move so, or the
// period or high time varied.
struct Shape {
  std::uint64_t period = 0;
  std::uint64_t high = 0;
  friend bool operator==(const Shape&, const Shape&) = default;
};
std::optional<Shape> SteadyShape(const std::vector<PinChange>& changes) {
  std::vector<std::size_t> rising;
  for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
    if (changes[i].level == 1) rising.push_back(i);
  }
  if (rising.size() < 4) return std::nullopt;
  std::optional<Shape> steady;
  for (std::size_t r = 2; r + 1 < rising.size(); ++r) {
    const Shape shape{changes[rising[r + 1]].cycle - changes[rising[r]].cycle,
                      changes[rising[r] + 1].cycle - changes[rising[r]].cycle};
    if (steady && !(*steady == shape)) return std::nullopt;
    steady = shape;
  }
  return steady;
}

constexpr unsigned kChanges = 14;

// kalvo-cli's arguments for a wave claim, and the period and high time its
// fragment's figures give.
std::vector<std::string> WaveArguments(const std::string& mcu, const Claim& claim) {
  std::vector<std::string> args = {"--json", "--mcu", mcu, "--timer", claim.timer};
  if (claim.channel != "-") args.insert(args.end(), {"--channel", claim.channel});
  if (claim.mode == "toggle") {
    args.insert(args.end(), {"--output", "toggle", "--freq", "10kHz"});
  } else {
    args.insert(args.end(), {"--pwm", claim.mode, "--duty", "25", "--freq", "1kHz"});
  }
  args.push_back(std::to_string(kClock));
  return args;
}
Shape ExpectedShape(const std::string& mode, const json& answer) {
  const std::uint64_t n = answer.at("prescaler");
  if (mode == "toggle") {
    const std::uint64_t half = n * (answer.at("top").get<std::uint64_t>() + 1);
    return {2 * half, half};
  }
  const std::uint64_t steps = answer.at("duty_steps");
  const std::uint64_t high = answer.at("duty_high_steps");
  const std::uint64_t slopes = mode == "phase" ? 2 : 1;
  return {slopes * n * steps, slopes * n * high};
}

class ProofSweepTest : public kalvo::avrtest::SimRigTest,
                       public ::testing::WithParamInterface<SimavrCore> {};

// A built firmware for the part, and for its simavr model where that is a
// sibling's, which must be the same bytes.
std::optional<fs::path> BuildForCore(kalvo::avrtest::SimRig& rig, const std::string& source,
                                     const SimavrCore& core, const std::string& name) {
  const auto built = rig.Build(source, core.part, name);
  if (!built.complaint.empty()) {
    ADD_FAILURE() << name << ": " << built.complaint;
    return std::nullopt;
  }
  if (std::string(core.core) != core.part) {
    const auto sibling = rig.Build(source, core.core, name + "-" + core.core);
    if (!sibling.complaint.empty() || FlashImage(built.elf) != FlashImage(sibling.elf)) {
      ADD_FAILURE() << name << ": the firmware built for " << core.core
                    << " is not the part's own, so simavr's " << core.core
                    << " cannot stand in for it " << sibling.complaint;
      return std::nullopt;
    }
  }
  return built.elf;
}

// Whether simavr's model of the part showed the claim as the formula says;
// a disagreement fails where the wave or interrupt is claimed as simavr's.
// Where it is not, simavr's model is known to go its own way (no CTC in the
// ATmega16 family's Timer0, say) and the claim stays compiled.
bool MeasuredInSimavr(kalvo::avrtest::SimRig& rig, const SimavrCore& core, const Claim& claim) {
  const std::string name = Name(core.part, claim);
  if (claim.mode.empty()) {
    const ProgramRun answer = rig.Cli({"--mcu", core.part, "--timer", claim.timer, "--period",
                                       "1ms", std::to_string(kClock)});
    const auto fragment = kalvo::avrtest::WithPortWriteInHandler(answer.out);
    const auto header = kalvo::avrtest::ParseHeader(answer.out);
    if (answer.exitCode != 0 || !fragment || !header) {
      // Timer4 of the ATmega32U4 writes its TOP in a header of its own;
      // simavr does not run it.
      if (!claim.simulator.empty()) ADD_FAILURE() << name << ": no fragment to run\n" << answer.out;
      return false;
    }
    const auto elf = BuildForCore(rig, *fragment, core, FileName(name));
    if (!elf) return false;
    const std::uint64_t expected = std::uint64_t{header->prescaler} * (header->top + 1);
    const auto probe = rig.Measure(*elf, core.core, kClock, 5, 8 * expected + 100000);
    if (!probe.complete) return false;
    for (std::size_t i = 2; i < probe.writeCycles.size(); ++i) {
      const std::uint64_t measured = probe.writeCycles[i] - probe.writeCycles[i - 1];
      if (measured != expected) {
        if (!claim.simulator.empty()) {
          ADD_FAILURE() << name << ": the interrupt came after " << measured << " cycles, not "
                        << expected;
        }
        return false;
      }
    }
    return true;
  }
  const ProgramRun run = rig.Cli(WaveArguments(core.part, claim));
  if (run.exitCode != 0) {
    ADD_FAILURE() << name << ": " << run.out << run.err;
    return false;
  }
  const json answer = json::parse(run.out);
  const auto elf = BuildForCore(rig, answer.at("text"), core, FileName(name));
  if (!elf) return false;
  const Shape expected = ExpectedShape(claim.mode, answer);
  const auto shape = SteadyShape(rig.WatchPin(*elf, core.core, kClock, claim.port[1],
                                              claim.port[2] - '0', kChanges,
                                              kChanges * expected.period + 100000)
                                     .changes);
  if (!shape) return false;  // the model drives no wave on this pin
  if (!(*shape == expected)) {
    if (claim.simulator.empty()) return false;
    ADD_FAILURE() << name << ": simavr shows period " << shape->period << " high " << shape->high
                  << ", the fragment's figures give " << expected.period << " and "
                  << expected.high;
    return false;
  }
  return true;
}

// Every simavr claim of the part measured, and every wave and interrupt
// simavr measured claimed. Phase-correct PWM is not run: simavr drives no
// pin in that mode.
TEST_P(ProofSweepTest, SimavrClaimsAreItsMeasurements) {
  const SimavrCore& core = GetParam();
  const std::vector<Claim> claims = ClaimsOf(core.part);
  ASSERT_FALSE(claims.empty()) << core.part << " is not in --list-timers";
  for (const Claim& claim : claims) {
    if (claim.mode == "phase" || claim.simulator == "avr8js") continue;
    const bool measured = MeasuredInSimavr(*rig, core, claim);
    if (claim.simulator == "simavr") {
      EXPECT_TRUE(measured) << Name(core.part, claim) << " is claimed as measured in simavr";
    } else {
      EXPECT_FALSE(measured) << Name(core.part, claim)
                             << " measured right in simavr but claimed compiled";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachPart, ProofSweepTest, ::testing::ValuesIn(kSimavrCores),
                         [](const ::testing::TestParamInfo<SimavrCore>& info) {
                           return std::string(info.param.part);
                         });

class ProofClaimTest : public kalvo::avrtest::SimRigTest {};

// No part claims what the sweeps do not run.
TEST_F(ProofClaimTest, EveryClaimedPartIsSwept) {
  std::set<std::string> swept;
  for (const SimavrCore& core : kSimavrCores) swept.insert(core.part);
  std::set<std::string> avr8js(std::begin(kAvr8jsParts), std::end(kAvr8jsParts));
  for (const char* list : {"--list-timers", "--list-waves"}) {
    std::istringstream lines(Listing(list));
    std::string line;
    while (std::getline(lines, line)) {
      const std::string part = line.substr(0, line.find(' '));
      if (line.ends_with(" simulated simavr")) {
        EXPECT_TRUE(swept.contains(part)) << line;
      }
      if (line.ends_with(" simulated avr8js")) {
        EXPECT_TRUE(avr8js.contains(part)) << line;
      }
    }
  }
}

// avr8js's model of the ATtiny85's port B and Timer1 addresses: the part's
// own header's, as avr-gcc -mmcu=attiny85 defines them.
TEST_F(ProofClaimTest, Avr8jsConfigurationsAreTheHeaders) {
  const ProgramRun described = RunProgram({KALVO_NODE_PATH, KALVO_AVR8JS_HARNESS, "--describe"});
  ASSERT_EQ(described.exitCode, 0) << described.err;
  const json models = json::parse(described.out);
  for (const auto& [mcu, addresses] : models.items()) {
    const fs::path empty = rig->Scratch() / "empty.c";
    std::ofstream(empty) << "";
    const ProgramRun macros = RunProgram({KALVO_AVR_GCC_PATH, "-mmcu=" + mcu, "-dM", "-E",
                                          "-include", "avr/io.h", empty.string()});
    ASSERT_EQ(macros.exitCode, 0) << macros.err;
    for (const auto& [name, address] : addresses.items()) {
      // "#define PORTB _SFR_IO8(0x18)" is data address 0x38; a vector's
      // number is its word address on a part with one-word vectors.
      std::istringstream lines(macros.out);
      std::string line;
      std::optional<unsigned> defined;
      while (std::getline(lines, line)) {
        unsigned value = 0;
        if (std::sscanf(line.c_str(), ("#define " + name + " _SFR_IO8(0x%x)").c_str(), &value) == 1) {
          defined = value + 0x20;
        } else if (std::sscanf(line.c_str(), ("#define " + name + " _SFR_MEM8(0x%x)").c_str(),
                               &value) == 1) {
          defined = value;
        } else if (std::sscanf(line.c_str(), ("#define " + name + "_num %u").c_str(), &value) == 1) {
          defined = value;
        }
      }
      ASSERT_TRUE(defined.has_value()) << mcu << " header has no " << name;
      EXPECT_EQ(*defined, address.get<unsigned>()) << mcu << " " << name;
    }
  }
}

// The pin's shape in avr8js; nothing where it did not move steadily.
std::optional<Shape> Avr8jsShape(const fs::path& elf, const std::string& mcu,
                                 const std::string& port, std::uint64_t maxCycles) {
  const fs::path hex = fs::path(elf).replace_extension(".hex");
  const ProgramRun copied =
      RunProgram({AvrTool("avr-objcopy"), "-O", "ihex", elf.string(), hex.string()});
  if (copied.exitCode != 0) {
    ADD_FAILURE() << copied.err;
    return std::nullopt;
  }
  const ProgramRun run =
      RunProgram({KALVO_NODE_PATH, KALVO_AVR8JS_HARNESS, hex.string(), mcu, port.substr(1, 1),
                  port.substr(2), std::to_string(kChanges), std::to_string(maxCycles)});
  if (run.exitCode == 2) ADD_FAILURE() << "the avr8js harness: " << run.err;
  return SteadyShape(ParsePinChanges(run.out));
}

// The ATmega328P's square waves and phase-correct PWM in avr8js: each must
// show the formula's figures; a phase-correct PWM so measured is claimed as
// avr8js's, and a square wave must look the same in simavr.
TEST_F(ProofClaimTest, Avr8jsClaimsAreItsMeasurements) {
  const std::string mcu = "atmega328p";
  unsigned measured = 0;
  for (const Claim& claim : ClaimsOf(mcu)) {
    if (claim.mode != "toggle" && claim.mode != "phase") continue;
    const std::string name = Name(mcu, claim);
    const ProgramRun run = rig->Cli(WaveArguments(mcu, claim));
    ASSERT_EQ(run.exitCode, 0) << name << run.err;
    const json answer = json::parse(run.out);
    const auto built = rig->Build(answer.at("text"), mcu, FileName(name) + "-avr8js");
    ASSERT_TRUE(built.complaint.empty()) << built.complaint;
    const Shape expected = ExpectedShape(claim.mode, answer);
    const auto shape =
        Avr8jsShape(built.elf, mcu, claim.port, kChanges * expected.period + 100000);
    ASSERT_TRUE(shape.has_value()) << name << ": avr8js showed no steady wave";
    EXPECT_EQ(*shape, expected) << name << ": avr8js shows period " << shape->period << " high "
                                << shape->high << ", the figures give " << expected.period
                                << " and " << expected.high;
    if (claim.mode == "phase") {
      EXPECT_EQ(claim.simulator, "avr8js") << name;
    }
    if (claim.mode == "toggle") {
      const auto simavr = rig->WatchPin(built.elf, mcu, kClock, claim.port[1], claim.port[2] - '0',
                                        kChanges, kChanges * expected.period + 100000);
      EXPECT_EQ(SteadyShape(simavr.changes), shape) << name << ": simavr and avr8js disagree";
    }
    ++measured;
  }
  EXPECT_EQ(measured, 12u) << "six square waves and six phase-correct PWM pins";
}

// The ATtiny85's Timer1 interrupt in avr8js: the handler's port write
// every N x (TOP + 1) cycles, for a divisor simavr's timers do not have.
TEST_F(ProofClaimTest, Avr8jsMeasuresTheTiny85Timer1Interrupt) {
  std::optional<Claim> timer1;
  for (const Claim& claim : ClaimsOf("attiny85")) {
    if (claim.mode.empty() && claim.timer == "1") timer1 = claim;
  }
  ASSERT_TRUE(timer1.has_value());
  EXPECT_EQ(timer1->simulator, "avr8js") << "measured right in avr8js below";
  for (const char* period : {"1ms", "100us", "3ms"}) {
    const std::string name = std::string("attiny85 Timer1 every ") + period;
    const auto built = rig->BuildAnswer(
        rig->Cli({"--mcu", "attiny85", "--timer", "1", "--period", period, "8000000"}),
        "attiny85", FileName(name));
    ASSERT_TRUE(built.complaint.empty()) << name << ": " << built.complaint;
    const std::uint64_t ticks = std::uint64_t{built.header.prescaler} * (built.header.top + 1);
    const auto shape = Avr8jsShape(built.elf, "attiny85", "PB0", 20 * ticks + 1000);
    ASSERT_TRUE(shape.has_value()) << name << ": no steady port write";
    EXPECT_EQ(*shape, (Shape{2 * ticks, ticks})) << name;
  }
}

// The ATtiny85's Timer1 square wave on OC1A in avr8js, at divisors simavr's
// timers do not have. avr8js counts this timer's PWM up and down, which the
// datasheet does not describe, and models no PLL: those stay compiled.
TEST_F(ProofClaimTest, Avr8jsMeasuresTheTiny85Timer1SquareWave) {
  std::map<std::string, std::string> simulatorOf;  // "toggle A": its simulator
  for (const Claim& claim : ClaimsOf("attiny85")) {
    if (claim.timer == "1" && !claim.mode.empty()) {
      simulatorOf[claim.mode + " " + claim.channel] = claim.simulator;
    }
  }
  EXPECT_EQ(simulatorOf, (std::map<std::string, std::string>{
                             {"toggle A", "avr8js"}, {"fast A", ""}, {"fast B", ""}}));
  for (const char* freq : {"10kHz", "38kHz", "200Hz", "3Hz"}) {
    const std::string name = std::string("attiny85 Timer1 square wave at ") + freq;
    const std::vector<std::string> args = {"--json", "--proof", "compiled", "--mcu", "attiny85",
                                           "--timer", "1", "--output", "toggle", "--freq", freq,
                                           "8000000"};
    const ProgramRun run = rig->Cli(args);
    ASSERT_EQ(run.exitCode, 0) << name << run.err;
    const json answer = json::parse(run.out);
    EXPECT_EQ(answer.value("simulator", ""), "avr8js") << name;
    const auto built = rig->Build(answer.at("text"), "attiny85", FileName(name));
    ASSERT_TRUE(built.complaint.empty()) << built.complaint;
    const Shape expected = ExpectedShape("toggle", answer);
    const auto shape =
        Avr8jsShape(built.elf, "attiny85", "PB1", kChanges * expected.period + 100000);
    ASSERT_TRUE(shape.has_value()) << name << ": avr8js showed no steady wave";
    EXPECT_EQ(*shape, expected) << name << ": avr8js shows period " << shape->period << " high "
                                << shape->high << ", the figures give " << expected.period
                                << " and " << expected.high;
    // The PLL's 64 MHz reaches down to 64 MHz / (2 x 16384 x 256), 7.6 Hz.
    if (std::string(freq) == "3Hz") continue;
    std::vector<std::string> fromPll = args;
    fromPll.insert(fromPll.end() - 1, "--pll");
    const json pll = json::parse(rig->Cli(fromPll).out);
    EXPECT_EQ(pll.value("proof", ""), "compiled") << name << " from the PLL: " << pll.dump();
    EXPECT_FALSE(pll.contains("simulator")) << name << " from the PLL";
  }
}

// A servo's pulse in phase-correct PWM, which only avr8js runs: the pin is
// high for 2 x prescaler x OCR cycles of 2 x prescaler x TOP, worked by
// hand at 16 MHz and prescaler 8 (ICR1 = 20000, 16 cycles a step).
TEST_F(ProofClaimTest, Avr8jsMeasuresAPhaseCorrectServoPulse) {
  struct PulseRow {
    const char* pulse;
    Shape expected;
  };
  const PulseRow rows[] = {
      {"1.5ms", {320000, 24000}},     // 1500 steps
      {"1000.5us", {320000, 16016}},  // 16008 cycles, 1000.5 steps: the half rounds up
      {"2ms", {320000, 32000}},       // 2000 steps
  };
  for (const PulseRow& row : rows) {
    const std::string name = std::string("phase-correct servo pulse of ") + row.pulse;
    const ProgramRun run = rig->Cli(
        {"--board", "uno", "--pwm", "phase", "--freq", "50Hz", "--pulse", row.pulse, "16000000"});
    ASSERT_EQ(run.exitCode, 0) << name << run.err;
    const auto built = rig->Build(run.out, "atmega328p", FileName(name));
    ASSERT_TRUE(built.complaint.empty()) << name << ": " << built.complaint;
    const auto shape = Avr8jsShape(built.elf, "atmega328p", "PB1", kChanges * 320000 + 100000);
    ASSERT_TRUE(shape.has_value()) << name << ": avr8js showed no steady wave";
    EXPECT_EQ(*shape, row.expected) << name << ": avr8js shows period " << shape->period
                                    << " high " << shape->high;
  }
}

// Two outputs of Timer1 in phase-correct PWM, which simavr 1.6 does not
// drive: ICR1 = 8000 at prescaler 1 is 2 x 8000 cycles a period; 25 % of
// 8000 steps is OCR1A = 2000, high 2 x 2000 cycles, and 60 % on D10 is
// OCR1B = 4800, high 2 x 4800.
TEST_F(ProofClaimTest, Avr8jsMeasuresEachOfSeveralPhaseCorrectOutputs) {
  const ProgramRun run = rig->Cli(
      {"--board", "uno", "--pwm", "phase", "--freq", "1kHz", "--duty", "25,60", "16000000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto built = rig->Build(run.out, "atmega328p", FileName("phase-correct outputs"));
  ASSERT_TRUE(built.complaint.empty()) << built.complaint;
  const struct {
    const char* pin;
    Shape expected;
  } outputs[] = {{"PB1", {16000, 4000}}, {"PB2", {16000, 9600}}};
  for (const auto& output : outputs) {
    const auto shape = Avr8jsShape(built.elf, "atmega328p", output.pin, kChanges * 16000 + 100000);
    ASSERT_TRUE(shape.has_value()) << output.pin << ": avr8js showed no steady wave";
    EXPECT_EQ(*shape, output.expected) << output.pin << ": avr8js shows period " << shape->period
                                       << " high " << shape->high;
  }
}

}  // namespace
