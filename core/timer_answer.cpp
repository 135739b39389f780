#include "core/timer_answer.h"

#include "core/box_number.h"
#include "core/ctc_setting.h"
#include "core/number_text.h"

namespace kalvo {
namespace {

// The timers to try, in the order that decides between equal errors.
RowList<const CtcTimer*> ChosenTimers(const TimerQuestion& question, const CtcTimer*& one) {
  if (question.timer.kind == TimerChoice::Kind::kAny) return question.part->timers;
  one = question.part->Timer(question.timer.number);
  return {&one, 1};
}

TimerReach ReachOf(const CtcTimer& timer, std::uint32_t clock, bool postscale) {
  std::uint32_t smallest = ~std::uint32_t{0}, largest = 0;
  for (const ClockSelect& select : timer.clockSelects) {
    if (select.divisor < smallest) smallest = select.divisor;
    if (select.divisor > largest) largest = select.divisor;
  }
  return {timer.number, smallest,
          Uint128{largest} * timer.MaxTicks() * (postscale ? kMaxPostscale : 1), clock};
}

// "Timer N reaches MIN s to MAX s".
void AppendReach(std::u16string& text, const Texts& texts, const TimerReach& reach) {
  text += u'\n';
  text += texts.reachTimer;
  AppendDecimal(text, reach.timer);
  text += texts.reachFrom;
  AppendRatio(text, reach.shortestCycles, reach.clock, 9);
  text += texts.reachTo;
  AppendRatio(text, reach.longestCycles, reach.clock, 9);
  text += texts.reachEnd;
}

AnswerMessage NoSetting(const TimerQuestion& question, RowList<const CtcTimer*> timers,
                        const Plan& plan, std::uint32_t clock) {
  const Texts& texts = *question.texts;
  AnswerMessage message;
  message.caption = texts.noSettingCaption;
  if (question.dialogLimits) {
    message.fixedText = texts.noSetting;
    return message;
  }
  std::u16string& text = message.writtenText;
  if (question.timer.kind == TimerChoice::Kind::kAny) {
    text = texts.noSettingAnyTimer;
  } else {
    text = texts.noSettingTimer;
    AppendDecimal(text, timers[0]->number);
    text += texts.noSettingTimerEnd;
  }
  message.postscaleWouldReach = plan.beyondReach && !question.postscale;
  if (question.timer.Named() || message.postscaleWouldReach) {
    for (const CtcTimer* timer : timers) {
      message.reaches.push_back(ReachOf(*timer, clock, question.postscale));
      AppendReach(text, texts, message.reaches.back());
    }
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

RowWords WordsOf(const PlanRow& row, const Target& target, std::uint32_t clock) {
  RowWords words;
  if (!row.feasible) return words;
  const RowFigures figures = FiguresOf(row, target, clock);
  AppendHex(words.top, row.Top());
  AppendRatio(words.period, figures.seconds.num, figures.seconds.den, 9);
  AppendRatio(words.errorCycles, figures.errorCycles.num, figures.errorCycles.den, 6);
  AppendRatio(words.errorPpm, figures.errorPpm.num, figures.errorPpm.den, 6);
  return words;
}

// The inputs checked in the dialog's order; a message when they give
// nothing to compute.
std::optional<AnswerMessage> CheckInputs(const TimerQuestion& question, TimerAnswer& answer) {
  const Texts& texts = *question.texts;
  answer.clock = ParseBoxNumber(question.clockText);
  // Without a target the PERIOD box counts, read as the dialog reads it.
  answer.periodMs = question.target ? 0 : ParseBoxNumber(question.periodText);
  TargetStatus period = TargetStatus::kOk;
  if (question.target) {
    period = question.target->status;
  } else if (answer.periodMs <= 0) {
    period = answer.periodMs == 0 ? TargetStatus::kZero : TargetStatus::kNegative;
  }
  AnswerMessage message;
  message.caption = texts.badInputCaption;
  if (answer.clock == 0 || period == TargetStatus::kZero) {
    message.fixedText = texts.emptyOrZeroInput;
    return message;
  }
  if (answer.clock < 0 || period == TargetStatus::kNegative) {
    message.fixedText = texts.negativeInput;
    return message;
  }
  return std::nullopt;
}

}  // namespace

RowFigures FiguresOf(const PlanRow& row, const Target& target, std::uint32_t clock) noexcept {
  return {
      .seconds = {row.Cycles(), clock},
      .errorCycles = {row.errorScaled, target.denominator},
      .errorPpm = {row.errorScaled * 1'000'000u, target.cycles},
  };
}

TimerAnswer AnswerTimer(const TimerQuestion& question) {
  const Texts& texts = *question.texts;
  TimerAnswer answer;
  answer.message = CheckInputs(question, answer);
  if (answer.message) return answer;

  const auto clock = static_cast<std::uint32_t>(answer.clock);
  answer.target = question.target
                      ? TargetCycles(clock, *question.target)
                      : TargetFromMilliseconds(clock, static_cast<std::uint32_t>(answer.periodMs));
  const CtcTimer* one = nullptr;
  PlanRequest request;
  request.timers = ChosenTimers(question, one);
  request.target = answer.target;
  request.postscale = question.postscale;
  request.topLimit = question.dialogLimits ? kMaxCount : 0;
  request.keepRows = question.keepRows;
  Plan plan = PlanTimers(request);

  answer.rows.reserve(plan.rows.size());
  for (const PlanRow& row : plan.rows) {
    answer.rows.push_back(
        {row, question.dialogLimits ? RowWords{} : WordsOf(row, answer.target, clock)});
  }
  if (!plan.chosen) {
    answer.message = NoSetting(question, request.timers, plan, clock);
    return answer;
  }
  answer.chosen = *plan.chosen;
  const PlanRow& chosen = answer.chosen;
  const RowFigures figures = FiguresOf(chosen, answer.target, clock);
  char16_t errorBuffer[kMaxNumberLength];
  const std::u16string_view errorCycles(
      errorBuffer,
      WriteRatio(errorBuffer, figures.errorCycles.num, figures.errorCycles.den, 6) - errorBuffer);
  if (!question.dialogLimits) {
    answer.errorCycles = errorCycles;
    AppendRatio(answer.errorPpm, figures.errorPpm.num, figures.errorPpm.den, 6);
    AppendRatio(answer.achievedPeriod, figures.seconds.num, figures.seconds.den, 9);
    AppendRatio(answer.achievedFrequency, clock, chosen.Cycles(), FrequencyDecimals(clock, chosen));
  }

  const AchievedWords achieved{answer.achievedPeriod, answer.achievedFrequency, answer.errorPpm};
  FragmentContent content;
  content.texts = &texts;
  content.part = question.part;
  content.timer = chosen.timer;
  content.showTimer = question.timer.Named();
  content.clock = answer.clock;
  content.prescaler = chosen.prescaler;
  content.top = chosen.Top();
  content.postscale = chosen.postscale;
  content.errorCycles = errorCycles;
  content.achieved = question.target || question.postscale ? &achieved : nullptr;
  if (question.target) {
    content.target = {question.target->kind == TargetKind::kFrequency, question.target->number,
                      UnitWord(texts, question.target->unit)};
  } else {
    content.target = {false, question.periodText, texts.milliseconds};
  }
  content.lineEnd = question.lineEnd;
  answer.code = BuildFragment(content);
  return answer;
}

}  // namespace kalvo
