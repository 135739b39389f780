#include "core/answer/ctc_setting.h"

#include "core/hardware/avr_part.h"
#include "core/plan/timer_plan.h"

namespace kalvo {
namespace {

const CtcTimer& DialogTimer() noexcept { return *kDefaultPart.Timer(1); }

// The rows keep the error in thousandths of a cycle; the dialog's is a
// double, the nearest to that many thousandths.
double ErrorCycles(const PlanRow& row) noexcept {
  return static_cast<double>(row.errorScaled) / 1000.0;
}

// The timer's own list, checked against the dialog's.
constexpr bool SameDivisors(const CtcTimer& timer) noexcept {
  if (timer.clockSelects.size != kPrescalers.size()) return false;
  for (std::size_t i = 0; i < kPrescalers.size(); ++i) {
    if (timer.clockSelects[i].divisor != kPrescalers[i]) return false;
  }
  return true;
}
static_assert(SameDivisors(*kDefaultPart.timers[0]) && kDefaultPart.timers[0]->number == 1,
              "the dialog's prescalers are those of the ATmega8's Timer1");

}  // namespace

CtcCount CalcCtcCount(std::uint32_t prescaler, std::uint64_t product) noexcept {
  const PlanRow row = PlanPrescaler(DialogTimer(), prescaler, Target{product, 1000}, kMaxCount);
  CtcCount result;
  result.feasible = row.feasible;
  result.ticks = row.ticks;
  if (!row.feasible) return result;
  result.count = static_cast<std::uint16_t>(row.Top());
  result.error = ErrorCycles(row);
  result.residual = static_cast<std::uint64_t>(row.errorScaled);
  return result;
}

std::optional<CtcSetting> CalcCtcSetting(std::int32_t clock, std::int32_t period) noexcept {
  const CtcTimer* timer1 = &DialogTimer();
  PlanRequest request;
  request.timers = {&timer1, 1};
  request.target = TargetFromMilliseconds(static_cast<std::uint32_t>(clock),
                                          static_cast<std::uint32_t>(period));
  request.topLimit = kMaxCount;
  const Plan plan = PlanTimers(request);
  if (!plan.chosen) return std::nullopt;
  return CtcSetting{plan.chosen->prescaler, static_cast<std::uint16_t>(plan.chosen->Top()),
                    ErrorCycles(*plan.chosen)};
}

}  // namespace kalvo
