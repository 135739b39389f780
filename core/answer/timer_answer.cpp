#include "core/answer/timer_answer.h"

#include "core/text/box_number.h"
#include "core/answer/dialog_question.h"
#include "core/text/number_text.h"
#include "core/text/placeholders.h"
#include "core/text/timer_name.h"

namespace kalvo {
namespace {

// The timers to try, in the order that decides between equal errors; with
// a timer clock named, those of them that have it (into `counting`).
std::span<const TimerRow* const> ChosenTimers(const TimerQuestion& question, const TimerRow*& one,
                                              std::vector<const TimerRow*>& counting) {
  std::span<const TimerRow* const> timers;
  if (question.timer.kind == TimerChoice::Kind::kAny) {
    timers = TimersProvenAtLeast(*question.part,
                                 question.leastProof.value_or(DefaultLeastProof(*question.part)));
  } else {
    one = question.part->Timer(question.timer.id);
    timers = {&one, 1};
  }
  if (question.timerClock.empty()) return timers;
  for (const TimerRow* timer : timers) {
    if (timer->ClockNamed(question.timerClock) != nullptr) counting.push_back(timer);
  }
  return counting;
}

// The frequency of `clock`: its own, the user's for an external one, or
// 0 for the system clock (CLOCK).
std::uint32_t HzOf(const TimerClock& clock, const TimerQuestion& question) noexcept {
  if (clock.source == ClockSource::kSystem) return 0;
  return clock.hz != 0 ? clock.hz : question.externalClockHz;
}

TimerReach ReachOf(const TimerRow& timer, std::uint32_t clock, bool postscale) {
  std::uint32_t smallest = ~std::uint32_t{0}, largest = 0;
  for (const ClockSelect& select : timer.clockSelects) {
    if (select.divisor < smallest) smallest = select.divisor;
    if (select.divisor > largest) largest = select.divisor;
  }
  return {&timer, Uint128{smallest} * timer.leastTicks,
          Uint128{largest} * timer.MaxTicks() * (postscale ? kMaxPostscale : 1), clock};
}

// "Timer N reaches MIN s to MAX s".
void AppendReach(std::u16string& text, const Texts& texts, const TimerReach& reach) {
  std::u16string shortest;
  AppendRatio(shortest, reach.shortestCycles, reach.clock, 9);
  std::u16string longest;
  AppendRatio(longest, reach.longestCycles, reach.clock, 9);
  const std::u16string timer = TimerName(texts.timerWord, *reach.timer);
  const PlaceholderValue values[] = {
      {u"timer", timer}, {u"shortest", shortest}, {u"longest", longest}};
  text += u'\n';
  text += Filled(texts.reach, values);
}

// "No timer asked for counts this clock", for a clock named that none of
// the timers tried has (a front end refuses it sooner, naming the choices).
AnswerMessage NoTimerCounts(const TimerQuestion& question) {
  AnswerMessage message;
  message.caption = question.texts->noSettingCaption;
  message.fixedText = question.texts->noClockTimer;
  message.ownClockMissing = true;
  return message;
}

// "The system clock must be more than 4 times the timer clock (32768 Hz)."
AnswerMessage SystemClockTooSlow(const TimerQuestion& question, const TimerClock& clock,
                                 std::uint32_t hz) {
  const Texts& texts = *question.texts;
  AnswerMessage message;
  message.caption = texts.noSettingCaption;
  std::u16string times;
  AppendDecimal(times, clock.systemClockAbove);
  std::u16string hzText;
  AppendDecimal(hzText, hz);
  const PlaceholderValue values[] = {{u"times", times}, {u"hz", hzText}};
  message.writtenText = Filled(texts.systemClockTooSlow, values);
  return message;
}

AnswerMessage NoSetting(const TimerQuestion& question, std::span<const TimerRow* const> timers,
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
    const std::u16string timer = TimerName(texts.timerWord, *timers[0]);
    const PlaceholderValue values[] = {{u"timer", timer}};
    text = Filled(texts.noSettingTimer, values);
  }
  message.postscaleWouldReach = plan.beyondReach && !question.postscale;
  if (question.timer.Named() || message.postscaleWouldReach) {
    for (const TimerRow* timer : timers) {
      message.reaches.push_back(ReachOf(*timer, clock, question.postscale));
      AppendReach(text, texts, message.reaches.back());
    }
  }
  return message;
}

RowWords WordsOf(const PlanRow& row, const Target& target, std::uint32_t clock,
                 std::uint32_t timerClockHz) {
  RowWords words;
  if (!row.feasible) return words;
  const RowFigures figures = FiguresOf(row, target, clock, timerClockHz);
  AppendHex(words.top, row.Top());
  AppendRatio(words.period, figures.seconds.num, figures.seconds.den, 9);
  AppendRatio(words.errorCycles, figures.errorCycles.num, figures.errorCycles.den, 6);
  AppendRatio(words.errorPpm, figures.errorPpm.num, figures.errorPpm.den, 6);
  return words;
}

// "An interrupt every N system cycles ... the shortest is 64 cycles (F Hz
// at this clock)."
AnswerMessage TooFast(const TimerQuestion& question, const Target& target, std::uint32_t clock) {
  const Texts& texts = *question.texts;
  AnswerMessage message;
  message.caption = texts.noSettingCaption;
  message.tooFast = true;
  std::u16string cycles;
  AppendRatio(cycles, target.cycles, target.denominator, 6);
  std::u16string shortest;
  AppendDecimal(shortest, kShortestInterruptPeriod);
  std::u16string rate;
  AppendRatio(rate, clock, kShortestInterruptPeriod, 3);
  const PlaceholderValue values[] = {
      {u"cycles", cycles}, {u"shortest", shortest}, {u"rate", rate}};
  message.writtenText = Filled(texts.tooFast, values);
  return message;
}


// The target in cycles of `clock`: CLOCK unless another is given.
Target TargetOf(const TimerQuestion& question, const CheckedInputs& inputs,
                std::uint32_t countedHz = 0) noexcept {
  const auto clock = countedHz != 0 ? countedHz : static_cast<std::uint32_t>(inputs.clock);
  return question.target ? TargetCycles(clock, *question.target)
                         : TargetFromMilliseconds(clock, static_cast<std::uint32_t>(inputs.periodMs));
}

PlanRequest RequestOf(const TimerQuestion& question, std::span<const TimerRow* const> timers,
                      const Target& target) {
  PlanRequest request;
  request.timers = timers;
  request.board = question.board;
  request.target = target;
  request.postscale = question.postscale;
  request.topLimit = question.dialogLimits ? kMaxCount : 0;
  request.keepRows = question.keepRows;
  return request;
}

// The fragment of the chosen setting; `achieved` only with a target or a
// postscale.
std::u16string CodeOf(const TimerQuestion& question, const TimerAnswer& answer,
                      std::u16string_view errorCycles, const AchievedWords& achieved) {
  const Texts& texts = *question.texts;
  const PlanRow& chosen = answer.chosen;
  const std::int32_t clock = answer.clock;
  FragmentContent content;
  content.texts = &texts;
  content.part = question.part;
  content.timer = chosen.timer;
  content.timerClock = answer.timerClock;
  content.timerClockHz = answer.timerClockHz;
  content.showTimer = question.timer.Named();
  content.showProof = question.leastProof.has_value();
  content.board = question.board;
  content.clock = clock;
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
  return BuildFragment(content);
}

}  // namespace

CheckedInputs CheckInputs(std::u16string_view clockText, std::u16string_view periodText,
                          const ParsedTarget* target, const Texts& texts) {
  CheckedInputs inputs;
  inputs.clock = ParseBoxNumber(clockText);
  inputs.periodMs = target ? 0 : ParseBoxNumber(periodText);
  TargetStatus period = TargetStatus::kOk;
  if (target) {
    period = target->status;
  } else if (inputs.periodMs <= 0) {
    period = inputs.periodMs == 0 ? TargetStatus::kZero : TargetStatus::kNegative;
  }
  if (inputs.clock == 0 || period == TargetStatus::kZero) {
    inputs.messageText = texts.emptyOrZeroInput;
  } else if (inputs.clock < 0 || period == TargetStatus::kNegative) {
    inputs.messageText = texts.negativeInput;
  }
  if (!inputs.messageText.empty()) inputs.caption = texts.badInputCaption;
  return inputs;
}

std::u16string AnswerMessage::TextWithHints(const MessageHints& hints) const {
  std::u16string text(ownClockMissing && !hints.ownClockMissing.empty() ? hints.ownClockMissing
                                                                        : Text());
  if (postscaleWouldReach) {
    text += u'\n';
    text += hints.postscale;
  }
  if (tooFast) {
    text += u'\n';
    text += hints.pin;
  }
  return text;
}

RowFigures FiguresOf(const PlanRow& row, const Target& target, std::uint32_t clock,
                     std::uint32_t timerClockHz) noexcept {
  if (timerClockHz != 0) {
    return {
        .seconds = {row.Cycles(), timerClockHz},
        .errorCycles = {row.error * clock, Uint128{target.denominator} * timerClockHz},
        .errorPpm = {row.error * 1'000'000u, target.cycles},
    };
  }
  return {
      .seconds = {row.Cycles(), clock},
      .errorCycles = {row.error, target.denominator},
      .errorPpm = {row.error * 1'000'000u, target.cycles},
  };
}

TimerAnswer AnswerTimer(const TimerQuestion& question) {
  TimerAnswer answer;
  const CheckedInputs inputs =
      CheckInputs(question.clockText, question.periodText,
                  question.target ? &*question.target : nullptr, *question.texts);
  answer.clock = inputs.clock;
  answer.periodMs = inputs.periodMs;
  if (!inputs.messageText.empty()) {
    answer.message.emplace();
    answer.message->fixedText = inputs.messageText;
    answer.message->caption = inputs.caption;
    return answer;
  }

  const auto clock = static_cast<std::uint32_t>(answer.clock);
  answer.target = TargetOf(question, inputs);
  if (!question.dialogLimits &&
      answer.target.cycles < Uint128{kShortestInterruptPeriod} * answer.target.denominator) {
    answer.message = TooFast(question, answer.target, clock);
    return answer;
  }
  const TimerRow* one = nullptr;
  std::vector<const TimerRow*> counting;
  const std::span<const TimerRow* const> timers = ChosenTimers(question, one, counting);
  if (timers.empty()) {
    answer.message = NoTimerCounts(question);
    return answer;
  }
  // Every timer tried counts one clock: the system clock, or the one
  // named (all that have it count it at one frequency); the target is
  // made anew in its cycles, once the floor has held it in CLOCK's.
  const TimerClock* timerClock =
      timers.front() != nullptr ? timers.front()->ClockNamed(question.timerClock) : nullptr;
  answer.timerClockHz = timerClock != nullptr ? HzOf(*timerClock, question) : 0;
  if (answer.timerClockHz != 0) {
    if (std::uint64_t{clock} <= std::uint64_t{timerClock->systemClockAbove} * answer.timerClockHz) {
      answer.message = SystemClockTooSlow(question, *timerClock, answer.timerClockHz);
      return answer;
    }
    answer.timerClock = timerClock;
    answer.target = TargetOf(question, inputs, answer.timerClockHz);
  }
  const std::uint32_t countedHz = answer.timerClockHz != 0 ? answer.timerClockHz : clock;
  const PlanRequest request = RequestOf(question, timers, answer.target);
  Plan plan = PlanTimers(request);

  answer.rows.reserve(plan.rows.size());
  for (const PlanRow& row : plan.rows) {
    answer.rows.push_back({row, question.dialogLimits
                                    ? RowWords{}
                                    : WordsOf(row, answer.target, clock, answer.timerClockHz)});
  }
  if (!plan.chosen) {
    answer.message = NoSetting(question, request.timers, plan, countedHz);
    return answer;
  }
  answer.chosen = *plan.chosen;
  const PlanRow& chosen = answer.chosen;
  const RowFigures figures = FiguresOf(chosen, answer.target, clock, answer.timerClockHz);
  char16_t errorBuffer[kMaxNumberLength];
  const std::u16string_view errorCycles(
      errorBuffer,
      WriteRatio(errorBuffer, figures.errorCycles.num, figures.errorCycles.den, 6) - errorBuffer);
  if (!question.dialogLimits) {
    answer.errorCycles = errorCycles;
    AppendRatio(answer.errorPpm, figures.errorPpm.num, figures.errorPpm.den, 6);
    AppendRatio(answer.achievedPeriod, figures.seconds.num, figures.seconds.den, 9);
    AppendRatio(answer.achievedFrequency, countedHz, chosen.Cycles(),
                FrequencyDecimals(countedHz, chosen.Cycles()));
  }
  const AchievedWords achieved{answer.achievedPeriod, answer.achievedFrequency, answer.errorPpm};
  answer.code = CodeOf(question, answer, errorCycles, achieved);
  return answer;
}

}  // namespace kalvo
