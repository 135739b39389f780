#include "core/timer_answer.h"

#include "core/box_number.h"
#include "core/exact_decimal.h"
#include "core/fragment.h"
#include "core/number_text.h"

namespace kalvo {
namespace {

std::u16string Ratio(Uint128 num, Uint128 den, int decimals) {
  std::u16string text;
  AppendRatio(text, num, den, decimals);
  return text;
}

// The timers to try, in the order that decides between equal errors.
void ChooseTimers(const TimerQuestion& question, PlanRequest& request) {
  const AvrPart& part = *question.part;
  if (question.anyTimer) {
    for (const CtcTimer* timer : part.timers) request.timers[request.timerCount++] = timer;
  } else {
    request.timers[request.timerCount++] = part.Timer(question.timer.value_or(1));
  }
}

// "Timer N reaches MIN s to MAX s": one tick of the smallest divisor to a
// full count of the largest, times the largest software count if allowed.
void AppendReach(std::u16string& text, const Texts& texts, const CtcTimer& timer,
                 std::uint32_t clock, bool postscale) {
  std::uint32_t smallest = ~std::uint32_t{0}, largest = 0;
  for (const ClockSelect& select : timer.clockSelects) {
    if (select.divisor < smallest) smallest = select.divisor;
    if (select.divisor > largest) largest = select.divisor;
  }
  text += u'\n';
  text += texts.reachTimer;
  AppendDecimal(text, timer.number);
  text += texts.reachFrom;
  AppendRatio(text, smallest, clock, 9);
  text += texts.reachTo;
  AppendRatio(text, Uint128{largest} * timer.MaxTicks() * (postscale ? kMaxPostscale : 1), clock,
              9);
  text += texts.reachEnd;
}

AnswerMessage NoSetting(const TimerQuestion& question, const PlanRequest& request, const Plan& plan,
                        std::uint32_t clock) {
  const Texts& texts = *question.texts;
  AnswerMessage message{{}, texts.noSettingCaption};
  if (question.anyTimer) {
    message.text = texts.noSettingAnyTimer;
  } else {
    message.text = texts.noSettingTimer;
    AppendDecimal(message.text, request.timers[0]->number);
    message.text += texts.noSettingTimerEnd;
  }
  bool tooLong = false;
  for (std::size_t i = 0; i < plan.rowCount; ++i) {
    tooLong = tooLong || plan.rows[i].ticks > plan.rows[i].timer->MaxTicks();
  }
  const bool hintPostscale = tooLong && !question.postscale;
  if (question.timer || question.anyTimer || hintPostscale) {
    for (std::size_t i = 0; i < request.timerCount; ++i) {
      AppendReach(message.text, texts, *request.timers[i], clock, question.postscale);
    }
  }
  if (hintPostscale) {
    message.text += u'\n';
    message.text += texts.reachPostscale;
  }
  return message;
}

// Nine decimals, or more for rates below 1000 Hz: at least twelve significant
// digits, so that an error of a millionth of a ppm still shows.
int FrequencyDecimals(std::uint32_t clock, const PlanRow& row) {
  int decimals = 9;
  Uint128 scaled = Uint128{clock} * 1'000'000'000u;
  const Uint128 cycles = row.Cycles();
  while (scaled / cycles < 100'000'000'000u && decimals < 20) {
    scaled *= 10;
    ++decimals;
  }
  return decimals;
}

}  // namespace

std::u16string_view UnitWord(const Texts& texts, TargetUnit unit) {
  switch (unit) {
    case TargetUnit::kSeconds:
      return texts.seconds;
    case TargetUnit::kMilliseconds:
      return texts.milliseconds;
    case TargetUnit::kMicroseconds:
      return texts.microseconds;
    case TargetUnit::kHertz:
      return texts.hertz;
    case TargetUnit::kKilohertz:
      return texts.kilohertz;
    case TargetUnit::kMegahertz:
      return texts.megahertz;
  }
  return {};
}

TimerAnswer AnswerTimer(const TimerQuestion& question) {
  const Texts& texts = *question.texts;
  TimerAnswer answer;
  answer.clock = ParseBoxNumber(question.clockText);
  // Without a target the PERIOD box counts, read as the dialog reads it.
  answer.periodMs = question.target ? 0 : ParseBoxNumber(question.periodText);
  TargetStatus period = TargetStatus::kOk;
  if (question.target) {
    period = question.target->status;
  } else if (answer.periodMs <= 0) {
    period = answer.periodMs == 0 ? TargetStatus::kZero : TargetStatus::kNegative;
  }
  if (answer.clock == 0 || period == TargetStatus::kZero) {
    answer.message = AnswerMessage{std::u16string(texts.emptyOrZeroInput), texts.badInputCaption};
    return answer;
  }
  if (answer.clock < 0 || period == TargetStatus::kNegative) {
    answer.message = AnswerMessage{std::u16string(texts.negativeInput), texts.badInputCaption};
    return answer;
  }
  const auto clock = static_cast<std::uint32_t>(answer.clock);
  answer.target = question.target
                      ? TargetCycles(clock, *question.target)
                      : TargetFromMilliseconds(clock, static_cast<std::uint32_t>(answer.periodMs));

  PlanRequest request;
  ChooseTimers(question, request);
  request.target = answer.target;
  request.postscale = question.postscale;
  answer.plan = PlanTimers(request);

  const Uint128 denominator = answer.target.denominator;
  answer.rows.resize(answer.plan.rowCount);
  for (std::size_t i = 0; i < answer.plan.rowCount; ++i) {
    const PlanRow& row = answer.plan.rows[i];
    if (!row.feasible) continue;
    RowWords& words = answer.rows[i];
    AppendHex(words.top, row.Top());
    words.period = Ratio(row.Cycles(), clock, 9);
    words.errorCycles = Ratio(row.errorScaled, denominator, 6);
    words.errorPpm = Ratio(row.errorScaled * 1'000'000u, answer.target.cycles, 6);
  }

  const PlanRow* chosen = answer.plan.Chosen();
  if (chosen == nullptr) {
    answer.message = NoSetting(question, request, answer.plan, clock);
    return answer;
  }
  const RowWords& chosenWords = answer.rows[*answer.plan.chosen];
  answer.errorCycles = chosenWords.errorCycles;
  answer.errorPpm = chosenWords.errorPpm;
  answer.achievedPeriod = chosenWords.period;
  answer.achievedFrequency = Ratio(clock, chosen->Cycles(), FrequencyDecimals(clock, *chosen));

  AchievedWords achieved{answer.achievedPeriod, answer.achievedFrequency, answer.errorPpm};
  FragmentContent content;
  content.texts = &texts;
  content.part = question.part;
  content.timer = chosen->timer;
  content.showTimer = question.timer.has_value() || question.anyTimer;
  content.clock = answer.clock;
  content.prescaler = chosen->prescaler;
  content.top = chosen->Top();
  content.postscale = chosen->postscale;
  content.errorCycles = answer.errorCycles;
  content.achieved = question.target || question.postscale ? &achieved : nullptr;
  if (question.target) {
    content.target = {question.target->kind == TargetKind::kFrequency, question.target->number,
                      UnitWord(texts, question.target->unit)};
  } else {
    content.target = {false, question.periodText, texts.milliseconds};
  }
  answer.code = BuildFragment(content);
  return answer;
}

}  // namespace kalvo
