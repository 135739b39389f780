#include "core/answer/question_rules.h"

#include <vector>

#include "core/answer/field_reading.h"
#include "core/answer/question_fields.h"
#include "core/text/placeholders.h"
#include "core/text/timer_name.h"

namespace kalvo::reading {

// Asked for a pin and a channel, the channel's output must be on that pin
// for some timer of the part.
bool ChannelReachesPin(const Question& question) {
  for (const TimerRow* timer : question.part->timers) {
    const char16_t channel = timer->ChannelAnswering(question.channel);
    const auto onPin = [&](const OutputPin& pin, bool) {
      return pin.channel == channel && pin.Port() == *question.pin;
    };
    if (FindOutput(*question.part, question.board, timer->id, onPin) != nullptr) return true;
  }
  return false;
}

// A board runs its own core, so a core beside one is refused; a core
// serves families, so it needs the part, one of theirs.
std::optional<Refusal> CoreRule(const QuestionFields& fields, const ArduinoCore& core,
                                const AvrPart& part, const ReadingTexts& texts) {
  if (fields.board) return AboutFields(Field::kCore, Fixed(texts.coreWithBoard));
  if (fields.part && core.On(part) != nullptr) return std::nullopt;
  std::u16string families;
  for (const std::u16string_view family : core.families) {
    if (!families.empty()) families += texts.listComma;
    families += family;
  }
  const PlaceholderValue values[] = {
      {u"core_name", core.title}, {u"part_name", part.name}, {u"families", families}};
  return AboutFields(Field::kCore,
                     Filled(fields.part ? texts.coreOtherPart : texts.coreWithoutPart, values));
}

// The rules between the fields of a wave, or of an interrupt that names
// a wave's fields.
std::optional<Refusal> WaveRule(const QuestionFields& fields, const Question& question,
                                const ReadingTexts& texts) {
  if (!question.wave) {
    if (fields.duty) return AboutFields(Field::kDuty, Fixed(texts.dutyWithoutPwm));
    if (fields.pll) return AboutFields(Field::kPll, Fixed(texts.pllWithoutWave));
    if (fields.channel) return AboutFields(Field::kChannel, Fixed(texts.channelWithoutWave));
    if (fields.pin) return AboutFields(Field::kPin, Fixed(texts.pinWithoutWave));
    return std::nullopt;
  }
  const Field wave = fields.pwm ? Field::kPwm : Field::kSquareWave;
  if (!question.target) return AboutFields(wave, Fixed(texts.waveWithoutTarget));
  if (fields.timerClock) return AboutFields(Field::kTimerClock, Fixed(texts.timerClockWithWave));
  if (question.postscale) return AboutFields(Field::kPostscale, Fixed(texts.postscaleWithWave));
  if (fields.duty && *question.wave == WaveMode::kToggle) {
    return AboutFields(Field::kDuty, Fixed(texts.dutyWithSquareWave));
  }
  return std::nullopt;
}

// A pulse sets a PWM's high time in place of its duty, within one period
// of the wave; a range of pulses goes with the pulse.
std::optional<Refusal> PulseRule(const QuestionFields& fields, const Question& question,
                                 const ReadingTexts& texts) {
  if (fields.pulseRange && !fields.pulse) {
    return AboutFields(Field::kPulseRange, Fixed(texts.pulseRangeWithoutPulse));
  }
  if (!question.pulse) return std::nullopt;
  if (!fields.pwm) return AboutFields(Field::kPulse, Fixed(texts.pulseWithoutPwm));
  if (fields.duty) return AboutFields(Field::kPulse, Fixed(texts.pulseWithDuty));
  // A target of none or less gets the answer's own message.
  if (question.target->status != TargetStatus::kOk) return std::nullopt;
  if (LongerThanPeriod(question.pulse->nanoUnits, *question.target)) {
    return AboutFields(Field::kPulse, Fixed(texts.pulseLongerThanPeriod));
  }
  if (question.pulseRange &&
      LongerThanPeriod(question.pulseRange->to.nanoUnits, *question.target)) {
    return AboutFields(Field::kPulseRange, Fixed(texts.pulseRangePastPeriod));
  }
  return std::nullopt;
}

std::optional<Refusal> MissingTimerRule(const Question& question, const ReadingTexts& texts) {
  const AvrPart& part = *question.part;
  if (!AsksMissingTimer(part, question.timer, question.wave.has_value())) return std::nullopt;
  const LeftOutTimer* leftOut = part.LeftOut(question.timer.id);
  std::u16string_view reason = texts.missingTimer;
  if (leftOut != nullptr) {
    switch (leftOut->reason) {
      case LeftOutReason::kNoCtcMode:
        reason = texts.missingCtcTimer;
        break;
      case LeftOutReason::kResetOnlyWatchdog:
        reason = texts.resetOnlyWatchdog;
        break;
      case LeftOutReason::kResetOnlyWatchdogPit:
        reason = texts.resetOnlyWatchdogPit;
        break;
    }
  }
  const std::u16string timer = TimerName(texts.timerWord, question.timer.id);
  const std::u16string timers = Keys(part.timers);
  const PlaceholderValue values[] = {
      {u"part", part.name}, {u"timer", timer}, {u"timers", timers}};
  return AboutFields(Field::kTimer, Filled(reason, values));
}

// Asked for simulated proof only, a question must leave something a
// simulator runs: the one timer asked about, or some timer of the part.
std::optional<Refusal> ProofRule(const Question& question, const ReadingTexts& texts) {
  if (question.proof != Proof::kSimulated) return std::nullopt;
  const AvrPart& part = *question.part;
  if (question.timerClock == ClockSource::kPll) {
    return AboutFields(Field::kProof, Fixed(texts.pllCompiledOnly));
  }
  if (AsksOneTimer(question.timer, question.wave.has_value())) {
    const TimerRow& timer = *part.Timer(question.timer.id);
    const TimerClock* clock = timer.ClockNamed(question.timerClockName);
    if (part.InterruptProof(timer.id, clock != nullptr ? clock->source : ClockSource::kSystem)
            .Simulated()) {
      return std::nullopt;
    }
    const std::u16string name = TimerName(texts.timerWord, timer);
    const PlaceholderValue values[] = {{u"part", part.name},
                                                                          {u"timer", name}};
    return AboutFields(Field::kProof, Filled(texts.timerCompiledOnly, values));
  }
  if (TimersProvenAtLeast(part, Proof::kSimulated).empty()) {
    const PlaceholderValue values[] = {{u"part", part.name}};
    return AboutFields(Field::kProof, Filled(texts.partCompiledOnly, values));
  }
  return std::nullopt;
}

namespace {

// "INT32K (the default), INT1K, TOSC32K or EXTCLK:HZ": the clocks `timer`
// counts by name, the first (its own default) marked, or the system clock
// and those; empty where it names none.
std::u16string ClockChoices(const TimerRow& timer, const ReadingTexts& texts) {
  std::vector<std::u16string> names;
  for (const TimerClock& clock : timer.clocks) {
    if (clock.name.empty()) continue;
    std::u16string name(clock.name);
    if (clock.source == ClockSource::kExternal) name += u":HZ";
    if (&clock == &timer.clocks.front()) name += texts.clockDefault;
    names.push_back(std::move(name));
  }
  if (names.empty()) return {};
  if (timer.clocks.front().name.empty()) names.insert(names.begin(), std::u16string(texts.systemClockChoice));
  return ChoiceList(names, texts);
}

}  // namespace

// An interrupt's timer clock named must be one the timer asked about has,
// with a frequency where it is the user's; asked for any timer, one of the
// timers tried must have it.
std::optional<Refusal> TimerClockRule(const Question& question, const ReadingTexts& texts) {
  if (question.timerClockName.empty()) return std::nullopt;
  const TimerClockChoice choice{question.timerClockName, question.timerClockHz};
  const AvrPart& part = *question.part;
  if (AsksOneTimer(question.timer, false)) {
    const TimerRow& timer = *part.Timer(question.timer.id);
    if (ChosenTimerClock(timer, choice) != nullptr) return std::nullopt;
    const std::u16string name = TimerName(texts.timerWord, timer);
    const std::u16string clocks = ClockChoices(timer, texts);
    const PlaceholderValue values[] = {{u"timer", name}, {u"part", part.name}, {u"clocks", clocks}};
    return AboutFields(Field::kTimerClock,
                       Filled(clocks.empty() ? texts.timerCountsSystemClock : texts.timerCountsClocks,
                              values));
  }
  for (const TimerRow* timer : TimersProvenAtLeast(part, question.proof.value_or(DefaultLeastProof(part)))) {
    if (ChosenTimerClock(*timer, choice) != nullptr) return std::nullopt;
  }
  const PlaceholderValue values[] = {{u"part", part.name}};
  return AboutFields(Field::kTimerClock, Filled(texts.noTimerCountsClock, values));
}

}  // namespace kalvo::reading
