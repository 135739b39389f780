// The periodic clocks' answers: the RTC, its PIT, the watchdog and Timer2
// from a watch crystal, each as the planner's search alone (the one timer,
// the target in its clock's cycles) and as the whole answer, fragment and
// figures included, that kalvo-cli prints. Each row asks one question, the
// same every iteration; the goal is under 1 us a plan.

#include <benchmark/benchmark.h>

#include <string_view>

#include "core/answer/timer_answer.h"
#include "core/hardware/avr_part.h"
#include "core/plan/timer_plan.h"

namespace {

struct ClockQuestion {
  std::u16string_view part;
  kalvo::TimerId timer;
  std::u16string_view clock;  // its name on the part; empty for the timer's own
  std::u16string_view period;
};

kalvo::TimerQuestion QuestionOf(const ClockQuestion& asked) {
  kalvo::TimerQuestion question;
  question.part = kalvo::FindAvrPart(asked.part);
  question.timer = kalvo::TimerChoice::One(asked.timer);
  question.clockText = u"16000000";
  question.target = kalvo::ParsePeriod(asked.period);
  question.timerClock = asked.clock;
  question.texts = &kalvo::kEnglishTexts;
  return question;
}

void BM_PlanClockTimer(benchmark::State& state, ClockQuestion asked) {
  const kalvo::TimerQuestion question = QuestionOf(asked);
  const kalvo::TimerRow* timer = question.part->Timer(asked.timer);
  const kalvo::TimerClock* clock = timer->ClockNamed(asked.clock);
  kalvo::PlanRequest request;
  request.timers = {&timer, 1};
  request.target = kalvo::TargetCycles(clock->hz, *question.target);
  if (!kalvo::PlanTimers(request).chosen) {
    state.SkipWithError("no setting");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(kalvo::PlanTimers(request));
}

void BM_AnswerClockTimer(benchmark::State& state, ClockQuestion asked) {
  const kalvo::TimerQuestion question = QuestionOf(asked);
  if (kalvo::AnswerTimer(question).message) {
    state.SkipWithError("no setting");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(kalvo::AnswerTimer(question));
}

constexpr ClockQuestion kRtc{u"ATmega4809", kalvo::TimerId::Rtc(), u"", u"1s"};
constexpr ClockQuestion kRtcCrystal{u"ATmega4809", kalvo::TimerId::Rtc(), u"TOSC32K", u"1.234s"};
constexpr ClockQuestion kPit{u"ATtiny1614", kalvo::TimerId::Pit(), u"", u"1s"};
constexpr ClockQuestion kWatchdog{u"ATmega328P", kalvo::TimerId::Wdt(), u"", u"1s"};
constexpr ClockQuestion kTimer2Crystal{u"ATmega328P", kalvo::TimerId::Classic(2), u"TOSC32K",
                                       u"1s"};

BENCHMARK_CAPTURE(BM_PlanClockTimer, rtc, kRtc);
BENCHMARK_CAPTURE(BM_PlanClockTimer, rtc_crystal, kRtcCrystal);
BENCHMARK_CAPTURE(BM_PlanClockTimer, pit, kPit);
BENCHMARK_CAPTURE(BM_PlanClockTimer, wdt, kWatchdog);
BENCHMARK_CAPTURE(BM_PlanClockTimer, timer2_crystal, kTimer2Crystal);
BENCHMARK_CAPTURE(BM_AnswerClockTimer, rtc, kRtc);
BENCHMARK_CAPTURE(BM_AnswerClockTimer, rtc_crystal, kRtcCrystal);
BENCHMARK_CAPTURE(BM_AnswerClockTimer, pit, kPit);
BENCHMARK_CAPTURE(BM_AnswerClockTimer, wdt, kWatchdog);
BENCHMARK_CAPTURE(BM_AnswerClockTimer, timer2_crystal, kTimer2Crystal);

}  // namespace
