#include "core/answer/dialog_question.h"

#include "core/answer/timer_answer.h"
#include "core/plan/timer_plan.h"
#include "core/text/fragment.h"
#include "core/text/number_text.h"

namespace kalvo {
namespace {

const TimerRow& DialogTimer() noexcept { return *kDefaultPart.Timer(TimerId::Classic(1)); }

// The rows keep the error in thousandths of a cycle; the dialog's is a
// double, the nearest to that many thousandths.
double ErrorCycles(const PlanRow& row) noexcept {
  return static_cast<double>(row.error) / 1000.0;
}

// The timer's own list, checked against the dialog's.
constexpr bool SameDivisors(const TimerRow& timer) noexcept {
  if (timer.clockSelects.size() != kPrescalers.size()) return false;
  for (std::size_t i = 0; i < kPrescalers.size(); ++i) {
    if (timer.clockSelects[i].divisor != kPrescalers[i]) return false;
  }
  return true;
}
static_assert(SameDivisors(*kDefaultPart.timers[0]) &&
                  kDefaultPart.timers[0]->id == TimerId::Classic(1),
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
  result.residual = static_cast<std::uint64_t>(row.error);
  return result;
}

std::optional<CtcSetting> CalcCtcSetting(std::int32_t clock, std::int32_t period) noexcept {
  const TimerRow* timer1 = &DialogTimer();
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

std::u16string BuildExampleCode(std::int32_t clock, const CtcSetting& setting,
                                std::u16string_view periodText, const AvrPart& part,
                                const Texts& texts) {
  char16_t errorBuffer[kMaxNumberLength];
  const std::u16string_view error(errorBuffer,
                                  WriteFixed(errorBuffer, setting.error, 6) - errorBuffer);
  FragmentContent content;
  content.texts = &texts;
  content.part = &part;
  content.timer = part.Timer(TimerId::Classic(1));
  content.clock = clock;
  content.prescaler = setting.prescaler;
  content.top = setting.count;
  content.errorCycles = error;
  content.target = {false, periodText, texts.milliseconds};
  content.lineEnd = kCrLf;
  return BuildFragment(content);
}

GenerateResult Generate(std::u16string_view clockText, std::u16string_view periodText) {
  TimerQuestion question;
  question.clockText = clockText;
  question.periodText = periodText;
  question.dialogLimits = true;
  question.lineEnd = kCrLf;
  TimerAnswer answer = AnswerTimer(question);
  // Under the dialog's limits every message is a fixed text of the table.
  if (answer.message) return {Message{answer.message->Text(), answer.message->caption}, {}};
  return {std::nullopt, std::move(answer.code)};
}

}  // namespace kalvo
