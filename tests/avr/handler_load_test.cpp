// The fragment's empty compare-match handler under load on a simulated AVR:
// at the shortest period its cycle counts allow, every compare match runs
// the handler once and main keeps counting; one cycle shorter, and at half
// that period, compare matches are lost.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "handler_cycles.h"
#include "sim_rig.h"
#include "sim_rig_test.h"

namespace {

using kalvo::avrtest::InterruptPath;
using kalvo::avrtest::kSimavrResponseCycles;
using kalvo::avrtest::ShortestServedPeriod;

// Compare matches each run must see.
constexpr std::uint64_t kPeriods = 10000;
// Cycles before KalvoInit starts the timer: the C start-up, at most a few
// hundred cycles even where it clears the ATmega2560's RAM pointers.
constexpr std::uint64_t kStartUpCycles = 1000;

// kalvo-cli is asked for 100 cycles, 6.25 us at 16 MHz, which only
// prescaler 1 makes exactly; the runs then shorten the compare value in its
// fragment, so the handler, the registers and the vector stay kalvo-cli's.
constexpr std::uint64_t kClockHz = 16000000;
constexpr const char* kPeriodText = "6.25us";
constexpr std::uint32_t kAnsweredTop = 99;

// busy_main.c's loop: in, subi, out, rjmp. simavr runs two of them after
// each reti (see handler_cycles.h); the longest two in a row, out and rjmp,
// take 1 + 2 cycles.
constexpr unsigned kMainCyclesAfterReti = 3;

class AvrHandlerLoadTest : public kalvo::avrtest::SimRigTest {};

// The fragment with TOP in place of kAnsweredTop in its OCRnA assignment,
// which must hold the value once; nothing otherwise.
std::optional<std::string> WithTop(std::string fragment, std::uint32_t top) {
  char answered[16], wanted[16];
  std::snprintf(answered, sizeof answered, "A=0x%X;", static_cast<unsigned>(kAnsweredTop));
  std::snprintf(wanted, sizeof wanted, "A=0x%X;", static_cast<unsigned>(top));
  const std::size_t at = fragment.find(answered);
  if (at == std::string::npos || fragment.find(answered, at + 1) != std::string::npos) {
    return std::nullopt;
  }
  return fragment.replace(at, std::string(answered).size(), wanted);
}

TEST_F(AvrHandlerLoadTest, EmptyHandlerKeepsUpDownToItsCycleCount) {
  struct Row {
    const char* name;
    const char* mcu;
    const char* timer;
    unsigned vectorJumpCycles;  // jmp 3, rjmp 2 (one-word vectors, 8 KiB of flash)
    unsigned retiCycles;        // 4, 5 with a 3-byte PC
  };
  const Row rows[] = {
      {"ATmega328P Timer1, 16 bits", "atmega328p", "1", 3, 4},
      {"ATmega328P Timer2, 8 bits", "atmega328p", "2", 3, 4},
      {"ATtiny85 Timer0, one-word vectors", "attiny85", "0", 2, 4},
      {"ATmega2560 Timer1, 3-byte PC", "atmega2560", "1", 3, 5},
  };
  for (const Row& row : rows) {
    const auto answer = rig->Cli({"--mcu", row.mcu, "--timer", row.timer, "--period", kPeriodText,
                                  std::to_string(kClockHz)});
    const auto header = kalvo::avrtest::ParseHeader(answer.out);
    if (answer.exitCode != 0 || !header || header->prescaler != 1 || header->top != kAnsweredTop) {
      ADD_FAILURE() << row.name << ": expected prescaler 1 and TOP " << kAnsweredTop
                    << " from kalvo-cli, got exit " << answer.exitCode << ":\n"
                    << answer.out << answer.err;
      continue;
    }
    const unsigned limit = ShortestServedPeriod(
        InterruptPath{kSimavrResponseCycles, row.vectorJumpCycles, row.retiCycles},
        kMainCyclesAfterReti);
    for (const unsigned period : {limit, limit - 1, limit / 2}) {
      const std::string label = std::string(row.name) + ", " + std::to_string(period) +
                                " cycles (shortest served: " + std::to_string(limit) + ")";
      const auto source = WithTop(answer.out, period - 1);
      if (!source) {
        ADD_FAILURE() << label << ": no compare value " << kAnsweredTop << " to shorten in\n"
                      << answer.out;
        continue;
      }
      const auto built = rig->Build(
          *source, row.mcu, std::string(row.mcu) + "-t" + row.timer + "-" + std::to_string(period),
          kalvo::avrtest::MainLoop::kCounts);
      if (!built.complaint.empty()) {
        ADD_FAILURE() << label << ": " << built.complaint;
        continue;
      }
      const auto load =
          rig->Load(built.elf, row.mcu, kClockHz, kStartUpCycles + (kPeriods + 1) * period);
      if (!load.ran || load.entries == 0) {
        ADD_FAILURE() << label << ": " << load.entries << " interrupts in " << built.elf.string()
                      << "; " << load.diagnostics;
        continue;
      }
      // The timer matches every `period` cycles; an interrupt taken a few
      // cycles late still rounds to its own match.
      const std::uint64_t matches = (load.lastEntry - load.firstEntry + period / 2) / period + 1;
      if (matches < kPeriods) {
        ADD_FAILURE() << label << ": " << matches << " compare matches, too few to tell";
        continue;
      }
      // Main's loop is four instructions, and the core runs at least one
      // after each reti.
      const bool mainKeepsCounting = load.mainWrites * 4 + 4 >= load.entries;
      if (period == limit) {
        EXPECT_EQ(load.entries, matches) << label << ": compare matches lost";
        EXPECT_TRUE(mainKeepsCounting) << label << ": main wrote PORTB " << load.mainWrites
                                       << " times in " << load.entries << " interrupts";
      } else {
        EXPECT_LT(load.entries, matches) << label << ": every compare match served";
      }
    }
  }
}

}  // namespace
