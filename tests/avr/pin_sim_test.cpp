// Waves on a pin, measured where they come out: kalvo-cli writes the
// fragment, avr-gcc builds it with a main that only sleeps, and simavr's
// pin shows the wave. The period and the high time in cycles must be the
// datasheet formulas' for the printed setting:
//   square wave  the pin changes every N x (TOP + 1) cycles
//   fast PWM     period N x (TOP + 1), high N x (OCR + 1)
// worked out by hand for each row below. simavr 1.6 drives no pin in
// phase-correct PWM, so that mode rests on the header check and the
// planner's model.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "sim_rig.h"
#include "sim_rig_test.h"
#include "tests/support/run_program.h"

namespace {

class AvrPinTest : public kalvo::avrtest::SimRigTest {};

struct Row {
  const char* name;
  std::vector<std::string> args;  // kalvo-cli's, the clock last
  std::string mcu;
  std::uint64_t clock;
  char port;
  unsigned bit;
  std::uint64_t period;  // cycles from one rising edge to the next
  std::uint64_t high;    // cycles from a rising edge to the falling one
};

TEST_F(AvrPinTest, ThePinShowsThePeriodAndTheDuty) {
  const Row rows[] = {
      // 16 MHz / (2 x 1 x 211) = 37914.69 Hz on OC1A: a change every 211 cycles.
      {"38 kHz square wave", {"--mcu", "atmega328p", "--output", "toggle", "--freq", "38kHz", "16000000"},
       "atmega328p", 16000000, 'B', 1, 422, 211},
      // Timer2, prescaler 8, TOP 99 on OC2A.
      {"Timer2 square wave", {"--mcu", "atmega328p", "--timer", "2", "--output", "toggle", "--freq", "10kHz", "16000000"},
       "atmega328p", 16000000, 'B', 3, 1600, 800},
      // Timer0, prescaler 64, TOP 124 on OC0A.
      {"Timer0 square wave", {"--mcu", "atmega328p", "--timer", "0", "--output", "toggle", "--freq", "1kHz", "16000000"},
       "atmega328p", 16000000, 'D', 6, 16000, 8000},
      // ICR1 = 639, OCR1A = 159: high 160 of 640.
      {"25 kHz fan PWM on D9", {"--board", "uno", "--pwm", "fast", "--duty", "25", "--freq", "25kHz", "16000000"},
       "atmega328p", 16000000, 'B', 1, 640, 160},
      // OCR2A = 99 at prescaler 8, OCR2B = 29: high 8 x 30 of 8 x 100.
      {"Timer2 PWM on OC2B", {"--mcu", "atmega328p", "--timer", "2", "--pwm", "fast", "--duty", "30", "--freq", "20kHz", "16000000"},
       "atmega328p", 16000000, 'D', 3, 800, 240},
      // TOP 0xFF at prescaler 64, OCR0A = 127: high 64 x 128 of 64 x 256.
      {"fixed TOP on OC0A", {"--mcu", "atmega328p", "--timer", "0", "--channel", "A", "--pwm", "fast", "--duty", "50", "--freq", "1kHz", "16000000"},
       "atmega328p", 16000000, 'D', 6, 16384, 8192},
      // ICR3 = 15999, OCR3C = 1599.
      {"Timer3 channel C", {"--mcu", "atmega2560", "--timer", "3", "--channel", "C", "--pwm", "fast", "--duty", "10", "--freq", "1kHz", "16000000"},
       "atmega2560", 16000000, 'E', 5, 16000, 1600},
      // One control register: TOP 0xFF at prescaler 8, OCR2 = 191.
      {"ATmega8 OC2", {"--mcu", "atmega8", "--timer", "2", "--pwm", "fast", "--duty", "75", "--freq", "4kHz", "8000000"},
       "atmega8", 8000000, 'B', 3, 2048, 1536},
      // A servo's frame: 20 ms at prescaler 8 is ICR1 = 39999, and 1.5 ms
      // is 3000 steps of 8 cycles (OCR1A = 2999).
      {"servo pulse on D9", {"--board", "uno", "--pwm", "fast", "--freq", "50Hz", "--pulse", "1.5ms", "--pulse-range", "1ms:2ms", "16000000"},
       "atmega328p", 16000000, 'B', 1, 320000, 24000},
      // 1.23456 ms is 19752.96 cycles, 2469.12 steps of 8: 2469 steps high.
      {"servo pulse between steps", {"--board", "uno", "--pwm", "fast", "--period", "20ms", "--pulse", "1234.56us", "16000000"},
       "atmega328p", 16000000, 'B', 1, 320000, 19752},
      // Prescaler 8, TOP 99 on OC0A.
      {"ATtiny85 square wave", {"--mcu", "attiny85", "--timer", "0", "--output", "toggle", "--freq", "5kHz", "8000000"},
       "attiny85", 8000000, 'B', 0, 1600, 800},
  };
  int index = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const kalvo_test::ProgramRun answer = rig->Cli(row.args);
    ASSERT_EQ(answer.exitCode, 0) << answer.err;
    const auto built = rig->Build(answer.out, row.mcu, "pin" + std::to_string(index++));
    ASSERT_TRUE(built.complaint.empty()) << built.complaint;
    // The first changes come as the timer starts; a few periods after them
    // the wave is steady.
    constexpr unsigned kChanges = 12;
    const kalvo::avrtest::PinWatch watch = rig->WatchPin(
        built.elf, row.mcu, row.clock, row.port, row.bit, kChanges, 20 * row.period + 100000);
    const std::vector<kalvo::avrtest::PinChange>& changes = watch.changes;
    ASSERT_EQ(changes.size(), kChanges) << watch.diagnostics;
    // From the third rising edge on: every period and every high time.
    std::vector<std::size_t> rising;
    for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
      if (changes[i].level == 1) rising.push_back(i);
    }
    ASSERT_GE(rising.size(), 4u);
    for (std::size_t r = 2; r + 1 < rising.size(); ++r) {
      const std::size_t at = rising[r];
      EXPECT_EQ(changes[rising[r + 1]].cycle - changes[at].cycle, row.period) << "edge " << at;
      EXPECT_EQ(changes[at + 1].cycle - changes[at].cycle, row.high) << "edge " << at;
    }
  }
}


// Several outputs of one timer at once: each pin high for its own duty
// within the one period, worked out by hand from the datasheet formulas.
struct OutputsRow {
  const char* name;
  std::vector<std::string> args;  // kalvo-cli's, the clock last
  std::string mcu;
  std::uint64_t clock;
  std::uint64_t period;  // N x (ICRn + 1) cycles
  struct Output {
    char port;
    unsigned bit;
    std::uint64_t high;  // N x (OCRnx + 1) cycles
  };
  std::vector<Output> outputs;
};

TEST_F(AvrPinTest, EveryOutputShowsItsOwnDuty) {
  const OutputsRow rows[] = {
      // ICR1 = 639: OCR1A = 159 (160 of 640), OCR1B = 479 (480 of 640).
      {"fan bridge on OC1A and OC1B",
       {"--mcu", "atmega328p", "--timer", "1", "--pwm", "fast", "--freq", "25kHz", "--duty", "25,75", "16000000"},
       "atmega328p", 16000000, 640, {{'B', 1, 160}, {'B', 2, 480}}},
      // The board's pins in the order asked: D10 (OC1B) at 40 % is 256 of
      // 640 steps, D9 (OC1A) at 60 % 384.
      {"board pins in their order",
       {"--board", "uno", "--pwm", "fast", "--freq", "25kHz", "--duty", "40,60", "--pin", "10,9", "16000000"},
       "atmega328p", 16000000, 640, {{'B', 2, 256}, {'B', 1, 384}}},
      // An RGB LED on Timer1's three channels: ICR1 = 15999 at prescaler 1,
      // 1600, 8000 and 12800 of 16000 steps high.
      {"RGB on OC1A to OC1C",
       {"--mcu", "atmega2560", "--timer", "1", "--pwm", "fast", "--freq", "1kHz", "--duty", "10,50,80", "16000000"},
       "atmega2560", 16000000, 16000, {{'B', 5, 1600}, {'B', 6, 8000}, {'B', 7, 12800}}},
  };
  int index = 0;
  for (const OutputsRow& row : rows) {
    SCOPED_TRACE(row.name);
    const kalvo_test::ProgramRun answer = rig->Cli(row.args);
    ASSERT_EQ(answer.exitCode, 0) << answer.err;
    const auto built = rig->Build(answer.out, row.mcu, "outputs" + std::to_string(index++));
    ASSERT_TRUE(built.complaint.empty()) << built.complaint;
    for (const OutputsRow::Output& output : row.outputs) {
      SCOPED_TRACE(std::string("P") + output.port + std::to_string(output.bit));
      constexpr unsigned kChanges = 12;
      const kalvo::avrtest::PinWatch watch =
          rig->WatchPin(built.elf, row.mcu, row.clock, output.port, output.bit, kChanges,
                        20 * row.period + 100000);
      const std::vector<kalvo::avrtest::PinChange>& changes = watch.changes;
      ASSERT_EQ(changes.size(), kChanges) << watch.diagnostics;
      std::vector<std::size_t> rising;
      for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
        if (changes[i].level == 1) rising.push_back(i);
      }
      ASSERT_GE(rising.size(), 4u);
      for (std::size_t r = 2; r + 1 < rising.size(); ++r) {
        const std::size_t at = rising[r];
        EXPECT_EQ(changes[rising[r + 1]].cycle - changes[at].cycle, row.period) << "edge " << at;
        EXPECT_EQ(changes[at + 1].cycle - changes[at].cycle, output.high) << "edge " << at;
      }
    }
  }
}

}  // namespace
