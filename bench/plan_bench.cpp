// The planner's cost per call: every timer and prescaler of the ATmega2560
// (six timers, 34 pairs) against a spread of targets, without and with
// software counts; and with counts the slowest target a search of many finds,
// beside the brute force that tries every count with its nearest TOP.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "core/hardware/avr_part.h"
#include "core/plan/timer_plan.h"
#include "reference/timer_reference.h"

namespace {

kalvo::PlanRequest AnyTimerRequest(bool postscale) {
  kalvo::PlanRequest request;
  request.timers = kalvo::FindAvrPart(u"ATmega2560")->timers;
  request.postscale = postscale;
  return request;
}

// Periods from 10 us to 10^4 s, log-uniform, in nanoseconds, at clocks of
// 1 to 32 MHz: the spread of what people ask for, reachable or not.
std::vector<kalvo::Target> SpreadTargets(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<kalvo::Target> targets;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t clock = 1000000 + random() % 31000001;
    const double unit = static_cast<double>(random() >> 11) * 0x1.0p-53;
    const auto ns = static_cast<std::uint64_t>(std::pow(10.0, 4.0 + 9.0 * unit));
    targets.push_back({kalvo::Uint128{clock} * ns, 1000000000});
  }
  return targets;
}

void RunPlan(benchmark::State& state, bool postscale) {
  kalvo::PlanRequest request = AnyTimerRequest(postscale);
  const std::vector<kalvo::Target> targets = SpreadTargets(256, 1);
  std::size_t next = 0;
  for (auto _ : state) {
    request.target = targets[next];
    next = next + 1 == targets.size() ? 0 : next + 1;
    benchmark::DoNotOptimize(kalvo::PlanTimers(request));
  }
}

void BM_PlanAnyTimer(benchmark::State& state) { RunPlan(state, false); }
void BM_PlanAnyTimerCounted(benchmark::State& state) { RunPlan(state, true); }

// The slowest of many targets with counts, each timed as the fastest of a
// few calls so that a busy machine does not pick the target.
const kalvo::Target& SlowestCountedTarget() {
  static const kalvo::Target slowest = [] {
    kalvo::PlanRequest request = AnyTimerRequest(true);
    kalvo::Target worst{};
    double worstSeconds = -1;
    for (const kalvo::Target& target : SpreadTargets(20000, 2)) {
      request.target = target;
      double fastest = 1e9;
      for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(kalvo::PlanTimers(request));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, took.count());
      }
      if (fastest > worstSeconds) {
        worstSeconds = fastest;
        worst = target;
      }
    }
    return worst;
  }();
  return slowest;
}

void BM_PlanCountedSlowestFound(benchmark::State& state) {
  kalvo::PlanRequest request = AnyTimerRequest(true);
  request.target = SlowestCountedTarget();
  for (auto _ : state) benchmark::DoNotOptimize(kalvo::PlanTimers(request));
}

void BM_BruteForceCountedSlowestFound(benchmark::State& state) {
  const kalvo::Target& target = SlowestCountedTarget();
  const auto& parts = timer_reference::Parts();
  const auto atmega2560 = std::find_if(parts.begin(), parts.end(),
                                       [](const auto& part) { return part.name == "atmega2560"; });
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        timer_reference::Best(atmega2560->timers, {target.cycles, target.denominator}, true));
  }
}

BENCHMARK(BM_PlanAnyTimer);
BENCHMARK(BM_PlanAnyTimerCounted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanCountedSlowestFound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteForceCountedSlowestFound)->Unit(benchmark::kMillisecond);

}  // namespace
