#include "core/answer/generate.h"

#include "core/hardware/avr_part.h"
#include "core/answer/ctc_setting.h"
#include "core/text/fragment.h"
#include "core/text/number_text.h"
#include "core/plan/target.h"
#include "core/answer/timer_answer.h"
#include "core/plan/timer_plan.h"

namespace kalvo {

// The dialog asks on every press of its button and shows only a fixed
// message or the code: AnswerTimer's checks and fragment within the dialog's
// limits, without the figures and rows it never reads.
GenerateResult Generate(std::u16string_view clockText, std::u16string_view periodText) {
  const Texts& texts = kChineseTexts;
  const CheckedInputs inputs = CheckInputs(clockText, periodText, nullptr, texts);
  if (!inputs.messageText.empty()) return {Message{inputs.messageText, inputs.caption}, {}};

  const Target target = TargetFromMilliseconds(static_cast<std::uint32_t>(inputs.clock),
                                               static_cast<std::uint32_t>(inputs.periodMs));
  const CtcTimer* timer = kDefaultPart.Timer(1);
  PlanRequest request;
  request.timers = {&timer, 1};
  request.target = target;
  request.topLimit = kMaxCount;
  const Plan plan = PlanTimers(request);
  if (!plan.chosen) return {Message{texts.noSetting, texts.noSettingCaption}, {}};

  const PlanRow& chosen = *plan.chosen;
  char16_t errorBuffer[kMaxNumberLength];
  const std::u16string_view errorCycles(
      errorBuffer, WriteRatio(errorBuffer, chosen.errorScaled, target.denominator, 6) - errorBuffer);
  FragmentContent content;
  content.texts = &texts;
  content.timer = chosen.timer;
  content.clock = inputs.clock;
  content.prescaler = chosen.prescaler;
  content.top = chosen.Top();
  content.errorCycles = errorCycles;
  content.target = {false, periodText, texts.milliseconds};
  content.lineEnd = kCrLf;
  return {std::nullopt, BuildFragment(content)};
}

}  // namespace kalvo
