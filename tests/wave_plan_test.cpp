// The wave planner against a model that tries every prescaler and every TOP
// of the mode, and the duty's parsing and rounding.

#include "core/plan/wave_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "core/plan/duty.h"
#include "core/answer/wave_answer.h"

namespace kalvo {
namespace {

// The model's setting: the cycles of one period written out from the
// datasheet formulas, and the error compared as |f - f_target| / f_target
// = |target - cycles| / cycles, cross-multiplied.
struct ModelSetting {
  const TimerRow* timer = nullptr;
  std::uint32_t prescaler = 0;
  std::uint32_t top = 0;
  std::uint64_t cycles = 0;
  Uint128 distance = 0;  // |target.cycles - cycles x denominator|
};

std::uint64_t ModelCycles(WaveMode mode, std::uint32_t prescaler, std::uint32_t top) {
  switch (mode) {
    case WaveMode::kToggle:
      return 2ull * prescaler * (top + 1ull);  // f = clock / (2 N (TOP + 1))
    case WaveMode::kFastPwm:
      return 1ull * prescaler * (top + 1ull);  // f = clock / (N (TOP + 1))
    case WaveMode::kPhasePwm:
      break;
  }
  return 2ull * prescaler * top;  // f = clock / (2 N TOP)
}

// The TOPs a mode may use on a channel of a timer, from the datasheets:
// CTC 0 .. max; PWM with TOP in ICRn or OCRnA 3 .. max; PWM on channel A of
// an 8-bit timer, or on a one-output timer, 0xFF only.
std::pair<std::uint32_t, std::uint32_t> ModelTops(const TimerRow& timer, WaveMode mode,
                                                  char16_t channel) {
  const std::uint32_t max = timer.bits == 16 ? 0xFFFF : 0xFF;
  if (mode == WaveMode::kToggle) return {0, max};
  if (timer.bits == 16) return {3, max};
  const bool oneRegister = timer.names->controlB.empty();  // TCCRn alone
  if (!oneRegister && channel == u'B') return {3, max};
  return {0xFF, 0xFF};
}

std::optional<ModelSetting> ModelBest(const AvrPart& part, WaveMode mode, char16_t channel,
                                      const Target& target) {
  std::optional<ModelSetting> best;
  for (const TimerRow* timer : part.timers) {
    const bool oneRegister = timer->names->controlB.empty();  // TCCRn alone
    char16_t used = channel;
    if (used == 0) used = mode != WaveMode::kToggle && timer->bits == 8 ? u'B' : u'A';
    if (oneRegister && used == u'A') used = 0;  // the single output answers to A
    if (part.Pin(timer->id, used) == nullptr) continue;
    const auto [minTop, maxTop] = ModelTops(*timer, mode, used);
    for (const ClockSelect& select : timer->clockSelects) {
      // Every TOP; the nearest spans only count as within reach when the
      // wanted one rounds into the range, so skip the model's clamping:
      // compare every TOP and keep the best.
      for (std::uint32_t top = minTop; top <= maxTop; ++top) {
        ModelSetting s{timer, select.divisor, top, ModelCycles(mode, select.divisor, top), 0};
        s.distance = AbsDiff(target.cycles, Uint128{s.cycles} * target.denominator);
        if (!best) {
          best = s;
          continue;
        }
        const Uint128 mine = s.distance * best->cycles;
        const Uint128 theirs = best->distance * s.cycles;
        if (mine < theirs || (mine == theirs && s.prescaler < best->prescaler)) best = s;
      }
    }
  }
  return best;
}

// Targets inside every timer's reach, so that the model's best over all TOPs
// is also the planner's: periods of 8 .. 60000 cycles at 16 MHz.
TEST(PlanWave, AgreesWithEveryTopOfEveryPrescaler) {
  std::mt19937 random(20261215);
  const AvrPart* parts[] = {FindAvrPart(u"ATmega328P"), FindAvrPart(u"ATmega8"),
                            FindAvrPart(u"ATmega2560"), FindAvrPart(u"ATtiny84"),
                            FindAvrPart(u"ATmega328PB")};
  struct ModeChannel {
    WaveMode mode;
    char16_t channel;
  };
  const ModeChannel cases[] = {
      {WaveMode::kToggle, 0},  {WaveMode::kFastPwm, 0},    {WaveMode::kPhasePwm, 0},
      {WaveMode::kFastPwm, u'A'}, {WaveMode::kPhasePwm, u'B'}, {WaveMode::kFastPwm, u'C'},
  };
  for (const AvrPart* part : parts) {
    for (const ModeChannel& c : cases) {
      for (int i = 0; i < 6; ++i) {
        const std::uint64_t nanoHertz = 270'000'000'000ull + random() % 2'000'000'000'000'000ull;
        const Target target{Uint128{16'000'000} * 1'000'000'000u, nanoHertz};
        WaveRequest request;
        request.part = part;
        request.timers = part->timers;
        request.mode = c.mode;
        request.channel = c.channel;
        request.channelAsked = c.channel != 0;
        request.target = target;
        const WavePlan plan = PlanWave(request);
        const auto model = ModelBest(*part, c.mode, c.channel, target);
        SCOPED_TRACE(::testing::Message() << "ATmega/ATtiny" << part->timers.size() << " case " << i << " mode " << static_cast<int>(c.mode)
                                        << " channel " << static_cast<char>(c.channel)
                                        << " nHz " << nanoHertz);
        ASSERT_EQ(plan.chosen.has_value(), model.has_value());
        if (!model) continue;
        EXPECT_EQ(plan.chosen->timer, model->timer);
        EXPECT_EQ(plan.chosen->prescaler, model->prescaler);
        EXPECT_EQ(plan.chosen->top, model->top);
        EXPECT_EQ(plan.chosen->Cycles(), model->cycles);
      }
    }
  }
}

TEST(PlanWave, GivesTheDocumentedSettings) {
  struct Row {
    const char* name;
    const char16_t* part;
    WaveMode mode;
    std::uint64_t nanoHertz;
    std::uint8_t timer;
    std::uint32_t prescaler;
    std::uint32_t top;
  };
  const Row rows[] = {
      // 16 MHz / (2 x 1 x 211) = 37914.69 Hz; Timer2 ties and comes later.
      {"38 kHz square wave", u"ATmega328P", WaveMode::kToggle, 38'000'000'000'000ull, 1, 1, 210},
      // 16 MHz / 640 = 25 kHz exactly on Timer1; Timer2 needs prescaler 8.
      {"25 kHz fan PWM", u"ATmega328P", WaveMode::kFastPwm, 25'000'000'000'000ull, 1, 1, 639},
      // 16 MHz / (2 x 8 x 20000) = 50 Hz: TOP 20000, not 19999.
      {"50 Hz servo", u"ATmega328P", WaveMode::kPhasePwm, 50'000'000'000ull, 1, 8, 20000},
      // The ATmega328PB's Timers 1, 3 and 4 all make 25 kHz exactly; Timer1
      // comes first.
      {"25 kHz fan PWM on the 328PB", u"ATmega328PB", WaveMode::kFastPwm, 25'000'000'000'000ull,
       1, 1, 639},
  };
  for (const Row& row : rows) {
    const AvrPart* part = FindAvrPart(row.part);
    WaveRequest request;
    request.part = part;
    request.timers = part->timers;
    request.mode = row.mode;
    request.target = {Uint128{16'000'000} * 1'000'000'000u, row.nanoHertz};
    const WavePlan plan = PlanWave(request);
    ASSERT_TRUE(plan.chosen) << row.name;
    EXPECT_EQ(plan.chosen->timer->id.instance, row.timer) << row.name;
    EXPECT_EQ(plan.chosen->prescaler, row.prescaler) << row.name;
    EXPECT_EQ(plan.chosen->top, row.top) << row.name;
  }
}

TEST(PlanWave, RefusesWhatNoTopReaches) {
  const AvrPart* part = FindAvrPart(u"ATmega328P");
  const TimerRow* timer1 = part->Timer(TimerId::Classic(1));
  WaveRequest request;
  request.part = part;
  request.timers = {&timer1, 1};
  request.mode = WaveMode::kFastPwm;
  // Above clock / 4 (TOP 3) and below clock / (1024 x 65536).
  for (const std::uint64_t nanoHertz : {5'000'000'000'000'000ull, 200'000'000ull}) {
    request.target = {Uint128{16'000'000} * 1'000'000'000u, nanoHertz};
    const WavePlan plan = PlanWave(request);
    EXPECT_FALSE(plan.chosen) << nanoHertz;
    EXPECT_TRUE(plan.anyTimerFits);
    EXPECT_EQ(plan.beyondReach, nanoHertz < 1'000'000'000ull) << nanoHertz;
  }
}

// Timer4 of the ATmega32U4 in phase and frequency correct PWM: the counter
// runs up to OCR4C and back, 2 x N x OCR4C cycles a period, OCR4C 3 to
// 0x3FF, N 1 to 16384 in powers of two.
TEST(PlanWave, Timer4DualSlopeTakesTwiceOcr4cStepsAPeriod) {
  const AvrPart* part = FindAvrPart(u"ATmega32U4");
  const TimerRow* timer4 = part->Timer(TimerId::Classic(4));
  ASSERT_NE(timer4, nullptr);
  struct Row {
    const char* name;
    Target target;  // system cycles of one period, as a fraction
    std::optional<std::pair<std::uint32_t, std::uint32_t>> setting;  // prescaler, OCR4C
  };
  const Row rows[] = {
      // 16e6 / 38e3 = 421.05 cycles: 211 steps each way (422, -2245 ppm)
      // beat 210 (420, +2506 ppm).
      {"38 kHz at 16 MHz", {16'000'000, 38'000}, {{1, 211}}},
      // 16000 = 2 x 8 x 1000; at 4, 2000 steps would not fit ten bits.
      {"1 kHz at 16 MHz", {16'000, 1}, {{8, 1000}}},
      {"the least OCR4C", {6, 1}, {{1, 3}}},
      {"OCR4C 2 reads as 3", {4, 1}, std::nullopt},
      {"the 10-bit top at the largest divisor", {2 * 16384 * 1023, 1}, {{16384, 1023}}},
      {"a step past it", {2 * 16384 * 1024, 1}, std::nullopt},
  };
  for (const Row& row : rows) {
    WaveRequest request;
    request.part = part;
    request.timers = {&timer4, 1};
    request.mode = WaveMode::kPhasePwm;
    request.target = row.target;
    const WavePlan plan = PlanWave(request);
    ASSERT_EQ(plan.chosen.has_value(), row.setting.has_value()) << row.name;
    if (!row.setting) continue;
    EXPECT_EQ(plan.chosen->pin->channel, u'A') << row.name;
    EXPECT_EQ(plan.chosen->prescaler, row.setting->first) << row.name;
    EXPECT_EQ(plan.chosen->top, row.setting->second) << row.name;
    EXPECT_EQ(plan.chosen->Cycles(), 2ull * row.setting->first * row.setting->second) << row.name;
    EXPECT_EQ(plan.chosen->Steps(), row.setting->second) << row.name;
  }
}

TEST(Duty, ReadsPercentagesAndRefusesTheRest) {
  struct Row {
    const char16_t* text;
    std::optional<std::pair<int, int>> expected;  // num, den
  };
  const Row rows[] = {
      {u"25", {{25, 1}}},     {u"12.5%", {{125, 10}}}, {u"0", {{0, 1}}},
      {u"100.0", {{1000, 10}}}, {u"100.01", {}},        {u"", {}},
      {u"%", {}},             {u".5", {}},             {u"5.", {}},
      {u"-1", {}},            {u"1e2", {}},            {u"50%%", {}},
  };
  for (const Row& row : rows) {
    const auto duty = ParseDuty(row.text);
    ASSERT_EQ(duty.has_value(), row.expected.has_value());
    if (!duty) continue;
    EXPECT_EQ(static_cast<int>(duty->num), row.expected->first);
    EXPECT_EQ(static_cast<int>(duty->den), row.expected->second);
  }
}

TEST(Duty, RoundsToTheNearestStepAnExactHalfUp) {
  struct Row {
    Duty duty;
    std::uint64_t steps;
    std::uint64_t expected;
  };
  const Row rows[] = {
      {{25, 1}, 640, 160},  {{0, 1}, 640, 0},     {{100, 1}, 640, 640},
      {{50, 1}, 255, 128},  // 127.5 steps: the half rounds up
      {{1, 10}, 4, 0},      // 0.004 steps
      {{125, 10}, 4, 1},    // 0.5 steps
      {{333, 10}, 3, 1},    // 0.999 steps
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DutyStepCount(row.duty, row.steps), row.expected)
        << static_cast<int>(row.duty.num) << "/" << static_cast<int>(row.duty.den);
  }
}

}  // namespace
}  // namespace kalvo
