// Cost of one answer from the core: CalcCtcSetting and Generate per call,
// beside a compare-value scan that tries every OCR1A value for each prescaler.
// Every benchmark cycles through the same fixed inputs, one per iteration, so
// the time per iteration is the mean time per call over that mix.
//
// Heap allocations are counted by replacing the global operator new; the
// counter "allocs_per_call" is the mean over the timed calls and
// "extra_allocs_max" the most any one input needs beyond the allocation of
// the returned text itself.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/box_number.h"
#include "core/answer/dialog_question.h"
#include "core/text/texts.h"
#include "core/plan/target.h"
#include "core/plan/wave_plan.h"

namespace {

// Written only by the replaced operator new; the benchmarks run on one thread.
std::uint64_t g_allocations = 0;

void* CountedAllocate(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* CountedAllocateAligned(std::size_t size, std::size_t alignment) {
  ++g_allocations;
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return CountedAllocateAligned(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return CountedAllocateAligned(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

struct NumberInput {
  const char* name;
  std::int32_t clock;  // Hz
  std::int32_t period; // ms
};

// Each prescaler chosen at least once, exact and inexact periods, and one
// period no prescaler reaches.
constexpr NumberInput kNumberInputs[] = {
    {"prescaler 1", 8000000, 1},
    {"prescaler 1, error 0.4", 7372800, 3},
    {"prescaler 8", 11059200, 10},
    {"prescaler 64", 16000000, 100},
    {"prescaler 64, clamped clock", 2147483647, 1},
    {"prescaler 256", 7372800, 1000},
    {"prescaler 1024", 16000000, 4000},
    {"no setting", 16000000, 5000},
};
constexpr std::size_t kNumberInputCount = std::size(kNumberInputs);

struct TextInput {
  const char* name;
  std::u16string_view clock;
  std::u16string_view period;
};

// The box texts the dialog passes: every prescaler, each of the three
// messages, and the texts the parser has to work through (full-width digits,
// leading blanks, trailing units, too many digits).
constexpr TextInput kTextInputs[] = {
    {"prescaler 1", u"8000000", u"1"},
    {"prescaler 8", u"11059200", u"10"},
    {"prescaler 64", u"99999999999", u"1"},
    {"prescaler 256", u"7372800", u"1000"},
    {"prescaler 256, full-width", u"７３７２８００", u"１０００"},
    {"prescaler 1024", u"  16000000", u"4000ms"},
    {"message: empty or zero", u"", u"1000"},
    {"message: negative", u"-1", u"1"},
    {"message: no setting", u"16000000", u"5000"},
};
constexpr std::size_t kTextInputCount = std::size(kTextInputs);

// What many calculators do: for every prescaler try every compare value
// 0..65535, work out the period it gives and keep the closest. Errors are
// compared as exact integers (thousandths of a system cycle) rather than as
// floating-point periods, which only makes this baseline faster. 65535 is
// tried and refused, like every TOP above kalvo::kMaxCount. A prescaler
// counts only when its closest TOP is also the rounded tick count (at most
// half a tick away, an exact half rounding down), and ties keep the smaller
// prescaler: the same answers as the core.
std::optional<kalvo::CtcSetting> ScanCtcSetting(std::int32_t clock, std::int32_t period) {
  const std::uint64_t product = std::uint64_t{static_cast<std::uint32_t>(clock)} *
                                static_cast<std::uint32_t>(period);
  std::optional<kalvo::CtcSetting> best;
  std::uint64_t bestResidual = 0;
  for (std::uint32_t prescaler : kalvo::kPrescalers) {
    const std::uint64_t tick = std::uint64_t{prescaler} * 1000;
    std::uint32_t closestTop = 0;
    std::uint64_t closestResidual = UINT64_MAX;
    bool closestAbove = false;
    for (std::uint32_t top = 0; top <= 0xFFFF; ++top) {
      if (top > kalvo::kMaxCount) continue;
      const std::uint64_t produced = tick * (top + 1);
      const bool above = produced > product;
      const std::uint64_t residual = above ? produced - product : product - produced;
      if (residual < closestResidual) {
        closestTop = top;
        closestResidual = residual;
        closestAbove = above;
      }
    }
    const std::uint64_t half = tick / 2;
    const bool rounded = closestResidual < half || (closestResidual == half && !closestAbove);
    if (!rounded || (best && closestResidual >= bestResidual)) continue;
    best = kalvo::CtcSetting{prescaler, static_cast<std::uint16_t>(closestTop),
                             static_cast<double>(closestResidual) / 1000.0};
    bestResidual = closestResidual;
  }
  return best;
}

// Generate with the scan in place of CalcCtcSetting: the same parsing, checks
// and text, so the two differ only in the search.
kalvo::GenerateResult ScanGenerate(std::u16string_view clockText, std::u16string_view periodText) {
  const std::int32_t period = kalvo::ParseBoxNumber(periodText);
  const std::int32_t clock = kalvo::ParseBoxNumber(clockText);
  if (clock == 0 || period == 0) {
    return {kalvo::Message{kalvo::texts::kEmptyOrZeroInput, kalvo::texts::kBadInputCaption}, {}};
  }
  if (clock < 0 || period < 0) {
    return {kalvo::Message{kalvo::texts::kNegativeInput, kalvo::texts::kBadInputCaption}, {}};
  }
  const std::optional<kalvo::CtcSetting> setting = ScanCtcSetting(clock, period);
  if (!setting) {
    return {kalvo::Message{kalvo::texts::kNoSetting, kalvo::texts::kNoSettingCaption}, {}};
  }
  return {std::nullopt, kalvo::BuildExampleCode(clock, *setting, periodText)};
}

bool SameSetting(const std::optional<kalvo::CtcSetting>& a,
                 const std::optional<kalvo::CtcSetting>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->prescaler == b->prescaler && a->count == b->count && a->error == b->error);
}

// The comparison means something only if both searches give the same
// answers; a baseline that disagrees stops the run.
bool BaselineAgrees() {
  bool agrees = true;
  for (const NumberInput& input : kNumberInputs) {
    if (!SameSetting(kalvo::CalcCtcSetting(input.clock, input.period),
                     ScanCtcSetting(input.clock, input.period))) {
      std::fprintf(stderr, "core_bench: scan and CalcCtcSetting differ for %s\n", input.name);
      agrees = false;
    }
  }
  for (const TextInput& input : kTextInputs) {
    const kalvo::GenerateResult core = kalvo::Generate(input.clock, input.period);
    const kalvo::GenerateResult scan = ScanGenerate(input.clock, input.period);
    if (!(core.message == scan.message) || core.code != scan.code) {
      std::fprintf(stderr, "core_bench: scan and Generate differ for %s\n", input.name);
      agrees = false;
    }
  }
  return agrees;
}

// The most allocations any one input costs beyond that of the returned text
// (a text this long never fits the string's own small buffer).
template <typename GenerateFn>
double ExtraAllocationsMax(GenerateFn generate) {
  std::uint64_t most = 0;
  for (const TextInput& input : kTextInputs) {
    const std::uint64_t before = g_allocations;
    const kalvo::GenerateResult result = generate(input.clock, input.period);
    const std::uint64_t own = result.code.empty() ? 0 : 1;
    const std::uint64_t extra = g_allocations - before - own;
    if (extra > most) most = extra;
  }
  return static_cast<double>(most);
}

void SetAllocationCounters(benchmark::State& state, std::uint64_t allocations) {
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_CalcCtcSetting(benchmark::State& state) {
  std::size_t next = 0;
  const std::uint64_t before = g_allocations;
  for (auto _ : state) {
    const NumberInput& input = kNumberInputs[next];
    next = next + 1 == kNumberInputCount ? 0 : next + 1;
    benchmark::DoNotOptimize(kalvo::CalcCtcSetting(input.clock, input.period));
  }
  SetAllocationCounters(state, g_allocations - before);
}

void BM_ScanCtcSetting(benchmark::State& state) {
  std::size_t next = 0;
  for (auto _ : state) {
    const NumberInput& input = kNumberInputs[next];
    next = next + 1 == kNumberInputCount ? 0 : next + 1;
    benchmark::DoNotOptimize(ScanCtcSetting(input.clock, input.period));
  }
}

template <typename GenerateFn>
void RunGenerate(benchmark::State& state, GenerateFn generate) {
  state.counters["extra_allocs_max"] = ExtraAllocationsMax(generate);
  std::size_t next = 0;
  const std::uint64_t before = g_allocations;
  for (auto _ : state) {
    const TextInput& input = kTextInputs[next];
    next = next + 1 == kTextInputCount ? 0 : next + 1;
    kalvo::GenerateResult result = generate(input.clock, input.period);
    benchmark::DoNotOptimize(result);
  }
  SetAllocationCounters(state, g_allocations - before);
}

void BM_Generate(benchmark::State& state) { RunGenerate(state, kalvo::Generate); }
void BM_ScanGenerate(benchmark::State& state) { RunGenerate(state, ScanGenerate); }

// One PWM target planned over every timer of the ATmega2560 on each of its
// channels: four 16-bit timers with three pins, two 8-bit timers with two.
// An iteration is one PlanWave on one channel, cycling through A, B, C and
// the default and through a few frequencies.
void BM_PlanPwmAtmega2560(benchmark::State& state) {
  const kalvo::AvrPart* part = kalvo::FindAvrPart(u"ATmega2560");
  constexpr char16_t kChannels[] = {0, u'A', u'B', u'C'};
  constexpr std::uint64_t kNanoHertz[] = {25'000'000'000'000, 50'000'000'000, 38'000'000'000'000,
                                          1'234'567'000'000};
  std::size_t next = 0;
  for (auto _ : state) {
    kalvo::WaveRequest request;
    request.part = part;
    request.timers = part->timers;
    request.mode = kalvo::WaveMode::kFastPwm;
    request.channel = kChannels[next % 4];
    request.channelAsked = request.channel != 0;
    request.target = {kalvo::Uint128{16'000'000} * 1'000'000'000u, kNanoHertz[next / 4 % 4]};
    next = (next + 1) % 16;
    kalvo::WavePlan plan = kalvo::PlanWave(request);
    benchmark::DoNotOptimize(plan);
  }
}

// One square wave planned over every timer of the ATmega2560: toggle, 38 kHz
// (an infrared carrier) at 16 MHz, on each timer's default channel; the same
// question every iteration. A plan that chooses no timer stops the run, since
// it would time a refusal.
void BM_PlanToggleAtmega2560(benchmark::State& state) {
  const kalvo::AvrPart* part = kalvo::FindAvrPart(u"ATmega2560");
  kalvo::WaveRequest request;
  request.part = part;
  request.timers = part->timers;
  request.mode = kalvo::WaveMode::kToggle;
  request.target = kalvo::TargetCycles(16'000'000, kalvo::ParseFrequency(u"38kHz"));
  if (!kalvo::PlanWave(request).chosen) {
    state.SkipWithError("no timer of the ATmega2560 makes 38 kHz at 16 MHz");
    return;
  }
  for (auto _ : state) {
    kalvo::WavePlan plan = kalvo::PlanWave(request);
    benchmark::DoNotOptimize(plan);
  }
}

// A PWM asked on a pin of the ATmega4809: every timer tried on every one
// of its outputs, the default pins and the PORTMUX alternatives (TCA0 on
// six ports, each TCB's alternative pin), cycling through pins TCA0 and
// the TCBs reach by default and by a route.
void BM_PlanPwmOnPinAtmega4809(benchmark::State& state) {
  const kalvo::AvrPart* part = kalvo::FindAvrPart(u"ATmega4809");
  constexpr kalvo::PortPin kPins[] = {{u'A', 1}, {u'D', 2}, {u'F', 4}, {u'C', 1}};
  std::size_t next = 0;
  for (auto _ : state) {
    kalvo::WaveRequest request;
    request.part = part;
    request.timers = part->timers;
    request.mode = kalvo::WaveMode::kFastPwm;
    request.pin = kPins[next];
    request.target = {kalvo::Uint128{16'000'000} * 1'000'000'000u, 38'000'000'000'000};
    next = (next + 1) % 4;
    kalvo::WavePlan plan = kalvo::PlanWave(request);
    benchmark::DoNotOptimize(plan);
  }
}

// The same on the AVR128DA48, the part with the most routes Kalvo knows:
// TCA0 on ports A to F, TCA1 on port B and PC4 to PC6, four TCBs each with
// its alternative pin.
void BM_PlanPwmOnPinAvr128da48(benchmark::State& state) {
  const kalvo::AvrPart* part = kalvo::FindAvrPart(u"AVR128DA48");
  constexpr kalvo::PortPin kPins[] = {{u'A', 1}, {u'C', 5}, {u'F', 4}, {u'D', 2}};
  std::size_t next = 0;
  for (auto _ : state) {
    kalvo::WaveRequest request;
    request.part = part;
    request.timers = part->timers;
    request.mode = kalvo::WaveMode::kFastPwm;
    request.pin = kPins[next];
    request.target = {kalvo::Uint128{16'000'000} * 1'000'000'000u, 38'000'000'000'000};
    next = (next + 1) % 4;
    kalvo::WavePlan plan = kalvo::PlanWave(request);
    benchmark::DoNotOptimize(plan);
  }
}

BENCHMARK(BM_CalcCtcSetting);
BENCHMARK(BM_PlanPwmOnPinAtmega4809);
BENCHMARK(BM_PlanPwmOnPinAvr128da48);
BENCHMARK(BM_PlanPwmAtmega2560);
BENCHMARK(BM_PlanToggleAtmega2560);
BENCHMARK(BM_ScanCtcSetting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Generate);
BENCHMARK(BM_ScanGenerate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!BaselineAgrees()) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
