// A pulse held to one period of its wave, and counted in a setting's duty
// steps: the edges worked by hand, where a rounding or an off-by-one in the
// exact arithmetic would show.

#include "core/plan/pulse.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvo {
namespace {

TEST(LongerThanPeriod, DecidesExactlyAtTheEdge) {
  struct Row {
    const char* name;
    std::uint64_t nanoseconds;
    std::u16string_view target;
    bool frequency;
    bool longer;
  };
  const Row rows[] = {
      {"50 Hz is 20 ms", 20'000'000, u"50Hz", true, false},
      {"a nanosecond past 50 Hz", 20'000'001, u"50Hz", true, true},
      // 3 Hz lasts 333333333.3 ns: no whole nanosecond equals it.
      {"under a third of a second", 333'333'333, u"3Hz", true, false},
      {"over a third of a second", 333'333'334, u"3Hz", true, true},
      {"a period as long", 2'000'000, u"2ms", false, false},
      {"a period a nanosecond short", 2'000'001, u"2ms", false, true},
      {"none is never longer", 0, u"1MHz", true, false},
  };
  for (const Row& row : rows) {
    const ParsedTarget target = row.frequency ? ParseFrequency(row.target) : ParsePeriod(row.target);
    ASSERT_EQ(target.status, TargetStatus::kOk) << row.name;
    EXPECT_EQ(LongerThanPeriod(row.nanoseconds, target), row.longer) << row.name;
  }
}

TEST(PulseRangeSteps, CountsTheStepsBetweenTheEndsTheRegisterMakes) {
  struct Row {
    const char* name;
    std::u16string_view from, to;
    std::uint32_t clock;
    std::uint32_t prescaler;
    std::uint32_t factor;  // 2 in phase-correct PWM
    std::uint64_t steps;
  };
  const Row rows[] = {
      // 16000 to 32000 cycles in steps of 8.
      {"a servo at 16 MHz, prescaler 8", u"1ms", u"2ms", 16000000, 8, 1, 2000},
      {"phase-correct, steps of 16", u"1ms", u"2ms", 16000000, 8, 2, 1000},
      // 1.2 us is 19.2 cycles, 2.4 steps: the first pulse inside is 3
      // steps; 2.4 us is 38.4 cycles, 4.8 steps: the last is 4.
      {"ends between steps", u"1.2us", u"2.4us", 16000000, 8, 1, 1},
      {"no pulse the register makes inside", u"1.1us", u"1.4us", 16000000, 8, 1, 0},
      // 14.7456 MHz, steps of 64: 1 ms is 230.4 steps and 2 ms 460.8, so
      // the pulses inside are 231 to 460 steps, 229 steps apart.
      {"a crystal of no whole microseconds", u"1ms", u"2ms", 14745600, 64, 1, 229},
      {"from none", u"0ms", u"1us", 16000000, 1, 1, 16},
  };
  for (const Row& row : rows) {
    WaveRow setting;
    setting.prescaler = row.prescaler;
    setting.shape.factor = row.factor;
    const Target from = TargetCycles(row.clock, ParsePeriod(row.from));
    const Target to = TargetCycles(row.clock, ParsePeriod(row.to));
    EXPECT_EQ(PulseRangeSteps(from, to, setting), row.steps) << row.name;
  }
}

}  // namespace
}  // namespace kalvo
