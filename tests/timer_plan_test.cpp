// The planner against hand-worked cases and against the brute-force model
// of timer_reference.h on random targets.

#include "core/plan/timer_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/hardware/avr_part.h"
#include "reference/timer_reference.h"
#include "tests/support/model_timer.h"

namespace kalvo {
namespace {

using timer_reference::Wanted;
using timer_reference::Wide;

const AvrPart& Part(std::u16string_view name) { return *FindAvrPart(name); }

using kalvo::testing::ModelNumber;

// Plans over the timers of `part` as --timer any tries them, or just the one
// the model numbers `number`.
Plan Planned(const AvrPart& part, int number, Target target, bool postscale) {
  std::vector<const TimerRow*> timers;
  for (const TimerRow* timer : part.timers) {
    if (number < 0 || ModelNumber(timer->id) == static_cast<unsigned>(number)) {
      timers.push_back(timer);
    }
  }
  PlanRequest request;
  request.timers = {timers.data(), timers.size()};
  request.target = target;
  request.postscale = postscale;
  return PlanTimers(request);
}

constexpr int kAny = -1;

TEST(PlanTimers, HandWorkedCases) {
  struct Row {
    const char* name;
    std::u16string_view part;
    int timer;
    std::uint64_t cyclesNum;  // the target, cyclesNum / cyclesDen cycles
    std::uint64_t cyclesDen;
    bool postscale;
    unsigned wantTimer;
    std::uint32_t wantPrescaler;
    std::uint32_t wantTop;
    std::uint32_t wantK;
    std::uint64_t wantErrorNum;  // in 1 / cyclesDen cycles
  };
  const Row rows[] = {
      // 16000 cycles: 64 x 250 exactly; 32 x 500 does not fit eight bits.
      {"Timer2 at 16 MHz, 1 ms", u"ATmega328P", 2, 16000, 1, false, 2, 64, 0xF9, 1, 0},
      // 1.6e8 cycles = 1024 x 156250 ticks; K = 3 and 4 leave a fraction, 5 gives 31250.
      {"16 MHz, 10 s with a count", u"ATmega328P", 1, 160000000, 1, true, 1, 1024, 31249, 5, 0},
      // 16e6 / 38000 = 421.05 cycles: 421 ticks of 1 on Timer1, 0.0526 cycles short;
      // Timer2 and Timer0 would need 421 ticks of eight bits.
      {"38 kHz, any timer", u"ATmega328P", kAny, 16000000, 38000, false, 1, 1, 420, 1, 2000},
      // Timers 1, 3, 4 and 5 tie exactly; the first of the preference wins.
      {"equal 16-bit timers", u"ATmega2560", kAny, 16000000, 1, false, 1, 256, 62499, 1, 0},
      // 65536 cycles: the full 16-bit range, TOP 0xFFFF, with prescaler 1.
      {"TOP 0xFFFF", u"ATmega328P", 1, 65536, 1, false, 1, 1, 0xFFFF, 1, 0},
      // 256 cycles: the full 8-bit range.
      {"TOP 0xFF", u"ATmega328P", 2, 256, 1, false, 2, 1, 0xFF, 1, 0},
      // 300 cycles on eight bits: 37.5 ticks of 8 round down to 37 (4 cycles
      // short); 4.6875 ticks of 64 give 5 (20 over).
      {"exact half takes the smaller TOP", u"ATtiny85", 0, 300, 1, false, 0, 8, 36, 1, 4},
      // 12288 cycles on the ATmega8's Timer2: 192 ticks of 64 fit eight bits,
      // 96 of 128 too; the smaller prescaler wins.
      {"two exact prescalers", u"ATmega8", 2, 12288, 1, false, 2, 64, 191, 1, 0},
      // 3072 cycles: 384 ticks of 8 do not fit eight bits; 96 of 32 do, and
      // only the asynchronous prescaler has 32.
      {"prescaler 32", u"ATmega8", 2, 3072, 1, false, 2, 32, 95, 1, 0},
      // 1e6 cycles on eight bits with counts: with 1, 1e6 = 4000 x 250 (K = 4000,
      // and no K below 3907 fits); with 8, 125000 = 500 x 250 (K = 500); with
      // 64, 15625 = 125 x 125 (K = 125); with 256, 3906.25 ticks is no whole
      // count; with 1024, 976.5625 neither. The smallest exact K is 125.
      {"Timer0 with a count", u"ATtiny85", 0, 1000000, 1, true, 0, 64, 124, 125, 0},
      // The ATmega32U4's Timer4, ten bits: 16000 cycles are 1000 ticks of
      // 16; 2000 ticks of 8 do not fit.
      {"Timer4 at 16 MHz, 1 ms", u"ATmega32U4", 4, 16000, 1, false, 4, 16, 999, 1, 0},
      // 1024 cycles: the full ten bits at 1, before 512 ticks of 2.
      {"Timer4 TOP 0x3FF", u"ATmega32U4", 4, 1024, 1, false, 4, 1, 0x3FF, 1, 0},
      // 4 cycles: OCR4C 3, the least the hardware keeps.
      {"Timer4 least TOP", u"ATmega32U4", 4, 4, 1, false, 4, 1, 3, 1, 0},
      // 1.6e7 cycles = 2^10 x 5^6: a tick count holds at most 5^4 = 625 of
      // the fives (5^5 > 1024), so K >= 25, and K = 25 leaves 640000 =
      // 1024 x 625 cycles.
      {"Timer4 with a count", u"ATmega32U4", 4, 16000000, 1, true, 4, 1024, 624, 25, 0},
      // The ATmega328PB's Timer4, 16 bits: 10 ms at 16 MHz is 160000 cycles,
      // past 65536 ticks of 1; 20000 ticks of 8 fit, before 2500 of 64.
      {"Timer4 of the ATmega328PB, 10 ms", u"ATmega328PB", 4, 160000, 1, false, 4, 8, 19999, 1,
       0},
      // 16e6 / 38000 = 421.05 cycles, as on the ATmega328P: Timers 1, 3 and 4
      // tie exactly and Timer1, first of the preference, wins.
      {"38 kHz, any timer of the ATmega328PB", u"ATmega328PB", kAny, 16000000, 38000, false, 1, 1,
       420, 1, 2000},
  };
  for (const Row& row : rows) {
    const AvrPart& part = Part(row.part);
    const Plan plan = Planned(part, row.timer, Target{row.cyclesNum, row.cyclesDen}, row.postscale);
    const PlanRow* chosen = plan.chosen ? &*plan.chosen : nullptr;
    ASSERT_NE(chosen, nullptr) << row.name;
    EXPECT_EQ(ModelNumber(chosen->timer->id), row.wantTimer) << row.name;
    EXPECT_EQ(chosen->prescaler, row.wantPrescaler) << row.name;
    EXPECT_EQ(chosen->Top(), row.wantTop) << row.name;
    EXPECT_EQ(chosen->postscale, row.wantK) << row.name;
    EXPECT_TRUE(chosen->error == row.wantErrorNum) << row.name;
  }
}

TEST(PlanTimers, NoSettingOutsideTheReach) {
  struct Row {
    const char* name;
    std::u16string_view part;
    int timer;
    std::uint64_t cycles;
    bool postscale;
  };
  const Row rows[] = {
      {"below half a tick", u"ATmega328P", 1, 0, false},
      {"one timer cycle and a tick too long", u"ATmega328P", 1, 1024ull * 65536 + 1024, false},
      {"eight bits, too long", u"ATmega328P", 2, 1024ull * 256 + 1024, false},
      {"beyond 65535 counts", u"ATmega328P", 1, 1024ull * 65536 * 65535 + 1024ull * 65536, true},
      // OCR4C 2 would read as 3: 3 cycles have no setting, 3.5 round down
      // to 3 ticks of 1 and to 2 of 2, with a count or without.
      {"Timer4 under four ticks", u"ATmega32U4", 4, 3, false},
      {"Timer4 under four ticks with a count", u"ATmega32U4", 4, 3, true},
      {"Timer4, ten bits, a tick too long", u"ATmega32U4", 4, 16384ull * 1025, false},
  };
  for (const Row& row : rows) {
    EXPECT_FALSE(Planned(Part(row.part), row.timer, Target{row.cycles, 1}, row.postscale).chosen)
        << row.name;
  }
  EXPECT_FALSE(Planned(Part(u"ATmega32U4"), 4, Target{7, 2}, false).chosen) << "3.5 cycles";
  // The longest single cycle itself is still reached.
  EXPECT_TRUE(Planned(Part(u"ATmega328P"), 1, Target{1024ull * 65536, 1}, false).chosen);
  EXPECT_TRUE(Planned(Part(u"ATmega32U4"), 4, Target{16384ull * 1024, 1}, false).chosen);
}

// A spread of targets from below one cycle to past every count: log-uniform
// in cycles, written as one of the three ways a target arrives.
Target RandomTarget(std::mt19937_64& rng, double maxLog2) {
  std::uniform_real_distribution<double> exponent(-2.0, maxLog2);
  const double cycles = std::exp2(exponent(rng));
  const std::uint64_t clock = 1 + rng() % 0x7FFFFFFF;
  switch (rng() % 3) {
    case 0: {  // milliseconds
      const auto ms = static_cast<std::uint64_t>(cycles * 1000.0 / static_cast<double>(clock)) + 1;
      return Target{Wide{clock} * (ms & 0x7FFFFFFF), 1000};
    }
    case 1: {  // nanoseconds
      const auto ns = static_cast<std::uint64_t>(cycles * 1e9 / static_cast<double>(clock)) + 1;
      return Target{Wide{clock} * ns, 1000000000};
    }
    default: {  // nano-hertz
      const auto nhz = static_cast<std::uint64_t>(static_cast<double>(clock) * 1e9 / cycles) + 1;
      return Target{Wide{clock} * 1000000000, nhz};
    }
  }
}

unsigned Seed() {
  const char* text = std::getenv("KALVO_REFERENCE_SEED");
  return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 20261215u;
}

// Compares one target on one part and timer choice; true when they agree.
bool AgreesWithModel(const AvrPart& part, const timer_reference::Part& model, int timer,
                     const Target& target, bool postscale) {
  std::vector<timer_reference::Timer> timers;
  for (const auto& t : model.timers) {
    if (timer < 0 || static_cast<int>(t.number) == timer) timers.push_back(t);
  }
  const auto want =
      timer_reference::Best(timers, Wanted{target.cycles, target.denominator}, postscale);
  const Plan plan = Planned(part, timer, target, postscale);
  const PlanRow* got = plan.chosen ? &*plan.chosen : nullptr;
  const std::string where = std::string(model.name) + " timer " + std::to_string(timer) +
                            " target " + std::to_string(static_cast<double>(target.cycles)) +
                            " / " + std::to_string(target.denominator) +
                            (postscale ? " with counts" : "");
  if (!want || !got) {
    EXPECT_EQ(!want, !got) << where;
    return !want == !got;
  }
  EXPECT_EQ(ModelNumber(got->timer->id), want->timer) << where;
  EXPECT_EQ(got->prescaler, want->prescaler) << where;
  EXPECT_EQ(got->ticks, want->ticks) << where;
  EXPECT_EQ(got->postscale, want->count) << where;
  EXPECT_TRUE(got->error == want->distance) << where;
  return ModelNumber(got->timer->id) == want->timer && got->prescaler == want->prescaler &&
         got->ticks == want->ticks && got->postscale == want->count &&
         got->error == want->distance;
}

TEST(PlanTimers, ChoosesLikeTheModelForAMillionRandomTargets) {
  std::mt19937_64 rng(Seed());
  const auto& models = timer_reference::Parts();
  int failures = 0;
  for (int i = 0; i < 1000000 && failures < 10; ++i) {
    const auto& model = models[rng() % models.size()];
    const AvrPart& part = Part(std::u16string(model.name.begin(), model.name.end()));
    const int pick = static_cast<int>(rng() % (model.timers.size() + 1));
    const int timer = pick == 0 ? kAny : static_cast<int>(model.timers[pick - 1].number);
    if (!AgreesWithModel(part, model, timer, RandomTarget(rng, 30.0), false)) ++failures;
  }
  EXPECT_EQ(failures, 0) << "seed " << Seed();
}

// The model tries all 65535 counts, so fewer targets; they reach past one
// timer cycle, where the counts decide.
TEST(PlanTimers, ChoosesLikeTheModelWithCountsForRandomTargets) {
  std::mt19937_64 rng(Seed() + 1);
  const auto& models = timer_reference::Parts();
  int failures = 0;
  for (int i = 0; i < 1500 && failures < 10; ++i) {
    const auto& model = models[rng() % models.size()];
    const AvrPart& part = Part(std::u16string(model.name.begin(), model.name.end()));
    const int pick = static_cast<int>(rng() % (model.timers.size() + 1));
    const int timer = pick == 0 ? kAny : static_cast<int>(model.timers[pick - 1].number);
    if (!AgreesWithModel(part, model, timer, RandomTarget(rng, 44.0), true)) ++failures;
  }
  EXPECT_EQ(failures, 0) << "seed " << Seed() + 1;
}

// Where the counts are hardest: just past one timer cycle, where one cycle
// alone or K = 2 compete, and near the longest counted period, where few
// pairs fit and the search tries them all.
TEST(PlanTimers, ChoosesLikeTheModelAtTheEdgesOfTheCounts) {
  std::mt19937_64 rng(Seed() + 2);
  const auto& models = timer_reference::Parts();
  int failures = 0;
  for (int i = 0; i < 600 && failures < 10; ++i) {
    const auto& model = models[rng() % models.size()];
    const AvrPart& part = Part(std::u16string(model.name.begin(), model.name.end()));
    const auto& timer = model.timers[rng() % model.timers.size()];
    const std::uint64_t divisor = timer.divisors[rng() % timer.divisors.size()];
    const std::uint64_t most = std::uint64_t{1} << timer.bits;
    // In ticks of `divisor`, a thousandth of a tick apart.
    const std::uint64_t lowest = i % 2 == 0 ? most * 1000 : (most * 65535 - most * 64) * 1000;
    const std::uint64_t milliTicks = lowest + rng() % (most * 1000);
    const Target target{Wide{milliTicks} * divisor, 1000};
    if (!AgreesWithModel(part, model, static_cast<int>(timer.number), target, true)) ++failures;
  }
  EXPECT_EQ(failures, 0) << "seed " << Seed() + 2;
}

}  // namespace
}  // namespace kalvo
