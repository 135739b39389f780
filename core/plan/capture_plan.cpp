#include "core/plan/capture_plan.h"

#include "core/hardware/avr_part.h"

namespace kalvo {
namespace {

// A design's count: whether an overflow interrupt can extend it.
bool CanExtend(const CaptureInput& input) noexcept {
  return input.design == CaptureDesign::kInputCapture;
}

std::span<const ClockSelect> DivisorsOf(const CaptureInput& input, const TimerRow& timer) noexcept {
  return input.tcb != nullptr ? input.tcb->clockSelects : timer.clockSelects;
}

bool AtLeast(const Target& interval, std::uint32_t cycles) noexcept {
  return interval.cycles >= Uint128{cycles} * interval.denominator;
}

// The first setting of one input that measures the whole range: the
// smallest divisor, without the overflow count where 16 bits hold.
std::optional<CaptureSetting> BestOf(const CaptureInput& input, const TimerRow& timer,
                                     const CaptureRange& range, CapturePlan& plan) {
  for (const ClockSelect& select : DivisorsOf(input, timer)) {
    for (const bool extended : {false, true}) {
      if (extended && !CanExtend(input)) continue;
      CaptureSetting setting{.input = &input, .timer = &timer, .clockSelect = &select,
                             .extended = extended};
      const std::uint32_t handler = setting.HandlerCycles();
      if (plan.leastHandlerCycles == 0 || handler < plan.leastHandlerCycles) {
        plan.leastHandlerCycles = handler;
      }
      const Uint128 most = Uint128{setting.MaxTicks()} * select.divisor;
      if (most > plan.mostCycles) plan.mostCycles = most;
      const bool fastFollowed = AtLeast(range.shortest, handler);
      const bool slowHeld = MostTicks(range.longest, select.divisor) <= setting.MaxTicks();
      plan.fastEndReached = plan.fastEndReached || fastFollowed;
      plan.slowEndReached = plan.slowEndReached || slowHeld;
      if (fastFollowed && slowHeld) return setting;
    }
  }
  return std::nullopt;
}

// Whether `a` is the better of two settings, as PlanCapture says.
bool Better(const CaptureSetting& a, const CaptureSetting& b, const Board* board) noexcept {
  const CoreCost costA = board != nullptr ? board->CostOf(a.timer->id) : CoreCost::kFree;
  const CoreCost costB = board != nullptr ? board->CostOf(b.timer->id) : CoreCost::kFree;
  const bool millisA = costA == CoreCost::kMillis, millisB = costB == CoreCost::kMillis;
  if (millisA != millisB) return millisB;
  if (a.Divisor() != b.Divisor()) return a.Divisor() < b.Divisor();
  if (costA != costB) return costA < costB;
  if (a.extended != b.extended) return !a.extended;
  return false;  // the earlier input stays
}

}  // namespace

std::uint32_t CaptureSetting::HandlerCycles() const noexcept {
  if (input->design == CaptureDesign::kTcbEvent) return kCaptureHandlerCycles.tcb;
  return extended ? kCaptureHandlerCycles.inputCapture32 : kCaptureHandlerCycles.inputCapture16;
}

CaptureRangeReading ReadCaptureRange(std::u16string_view text, CaptureKind kind) {
  CaptureRangeReading reading;
  const std::size_t colon = text.find(u':');
  if (colon == std::u16string_view::npos) return reading;
  const std::u16string_view first = text.substr(0, colon), second = text.substr(colon + 1);
  const bool frequency = kind == CaptureKind::kFrequency;
  const auto parse = [](std::u16string_view end, bool asFrequency) {
    return asFrequency ? ParseFrequency(end) : ParsePeriod(end);
  };
  const auto ok = [](const ParsedTarget& end) { return end.status == TargetStatus::kOk; };
  reading.from = parse(first, frequency);
  reading.to = parse(second, frequency);
  // A period may be measured across a range of rates: 50Hz:20kHz.
  if (kind == CaptureKind::kPeriod && (!ok(reading.from) || !ok(reading.to)) &&
      ok(parse(first, true)) && ok(parse(second, true))) {
    reading.from = parse(first, true);
    reading.to = parse(second, true);
  }
  if (!ok(reading.from) || !ok(reading.to)) {
    // A bare number reads as either kind, so only a unit of the other kind
    // makes the range one of the other kind.
    if (ok(parse(first, !frequency)) && ok(parse(second, !frequency))) {
      reading.status = CaptureRangeStatus::kOtherKind;
    }
    return reading;
  }
  reading.status = reading.from.nanoUnits > reading.to.nanoUnits ? CaptureRangeStatus::kBackwards
                                                                 : CaptureRangeStatus::kOk;
  return reading;
}

Uint128 MostTicks(const Target& cycles, std::uint32_t divisor) noexcept {
  const Uint128 per = Uint128{divisor} * cycles.denominator;
  return (cycles.cycles + per - 1) / per;
}

CapturePlan PlanCapture(const CapturePlanRequest& request) {
  CapturePlan plan;
  for (const CaptureInput& input : request.inputs) {
    const TimerRow* timer = request.part->Timer(input.timer);
    if (timer == nullptr) continue;
    const std::optional<CaptureSetting> setting = BestOf(input, *timer, request.range, plan);
    if (!setting) continue;
    if (!plan.setting || Better(*setting, *plan.setting, request.board)) plan.setting = setting;
  }
  return plan;
}

}  // namespace kalvo
