#include "core/answer/wave_answer.h"

#include <algorithm>
#include <cmath>

#include "core/hardware/offered.h"
#include "core/text/number_text.h"
#include "core/text/placeholders.h"
#include "core/text/timer_name.h"

namespace kalvo {
namespace {

WaveRowWords WordsOf(const WaveRow& row, const Target& target, std::uint32_t clock) {
  WaveRowWords words;
  if (!row.feasible) return words;
  AppendRatio(words.frequency, clock, row.Cycles(), FrequencyDecimals(clock, row.Cycles()));
  AppendRatio(words.errorPpm, row.error * 1'000'000u, Uint128{row.Cycles()} * target.denominator,
              6);
  return words;
}

AnswerMessage WrittenMessage(const Texts& texts, std::u16string text) {
  AnswerMessage message;
  message.caption = texts.noSettingCaption;
  message.writtenText = std::move(text);
  return message;
}

// The message when no pair is feasible: first a pin the part lacks, then a
// frequency out of reach.
AnswerMessage NoSetting(const WaveQuestion& question, std::span<const TimerRow* const> timers,
                        const WavePlan& plan);

// "No timer makes this wave on D3! The pins it can go on: D9 (PB1), ...":
// every pin of the timers tried that has the mode, as the board prints it
// beside the port pin.
AnswerMessage NoWaveOnPin(const WaveQuestion& question, std::span<const TimerRow* const> timers) {
  std::u16string pins;
  std::vector<PortPin> listed;
  const auto list = [&](const OutputPin& pin, const BoardPin* boardPin) {
    if (std::find(listed.begin(), listed.end(), pin.Port()) != listed.end()) return;
    listed.push_back(pin.Port());
    if (!pins.empty()) pins += u", ";
    if (boardPin != nullptr) (pins += boardPin->name) += u" (";
    pins += PortPinName(pin);
    if (boardPin != nullptr) pins += u')';
  };
  for (const TimerRow* timer : timers) {
    FindOutput(*question.part, question.board, timer->id, [&](const OutputPin& pin, bool alternative) {
      if (timer->Wave(question.mode, pin.channel) == nullptr) return false;
      // The board names the pin it wires a channel to, not a route of the part's.
      const bool named = question.board != nullptr && !alternative;
      list(pin, named ? question.board->Pin(timer->id, pin.channel) : nullptr);
      return false;
    });
  }
  const PlaceholderValue values[] = {{u"pin", question.pinText}, {u"pins", pins}};
  return WrittenMessage(*question.texts, Filled(question.waveTexts->noWaveOnPin, values));
}

AnswerMessage NoSetting(const WaveQuestion& question, std::span<const TimerRow* const> timers,
                        const WavePlan& plan) {
  const WaveTexts& wave = *question.waveTexts;
  const bool one = question.timer.kind == TimerChoice::Kind::kOne;
  if (!plan.anyTimerFits) {
    if (question.pin) return NoWaveOnPin(question, timers);
    if (!one) return WrittenMessage(*question.texts, std::u16string(wave.noPinAnyTimer));
    const TimerRow& timer = *timers[0];
    const char16_t channel =
        question.channelAsked ? question.channel : timer.DefaultChannel(question.mode);
    const OutputPin missing{.timer = timer.id, .channel = channel, .port = 0, .bit = 0, .route = {}};
    const std::u16string name = TimerName(question.texts->timerWord, timer);
    const std::u16string signal = PinSignalName(missing);
    const PlaceholderValue values[] = {{u"timer", name}, {u"signal", signal}};
    return WrittenMessage(*question.texts, Filled(wave.noPinTimer, values));
  }
  if (!one) return WrittenMessage(*question.texts, std::u16string(wave.noSettingAnyTimer));
  const std::u16string name = TimerName(question.texts->timerWord, *timers[0]);
  const PlaceholderValue values[] = {{u"timer", name}};
  return WrittenMessage(*question.texts, Filled(wave.noSettingTimer, values));
}

// Asked for several outputs at once: what OutputsSharingSetting is asked.
OutputsAsked OutputsOf(const WaveQuestion& question) {
  return {.count = question.duties.size(),
          .channels = question.outputChannels,
          .pins = question.outputPins};
}

// The channels of `timer` the outputs asked are on: those asked, those on
// the pins asked, or its first ones.
std::u16string ChannelsAsked(const WaveQuestion& question, const TimerRow& timer) {
  if (!question.outputChannels.empty()) {
    return std::u16string(question.outputChannels.begin(), question.outputChannels.end());
  }
  std::u16string channels;
  FindOutput(*question.part, question.board, timer.id, [&](const OutputPin& pin, bool alternative) {
    const bool asked = question.outputPins.empty()
                           ? !alternative
                           : std::find(question.outputPins.begin(), question.outputPins.end(),
                                       pin.Port()) != question.outputPins.end();
    if (asked && channels.find(pin.channel) == std::u16string::npos) channels += pin.channel;
    return channels.size() == question.duties.size();
  });
  return channels;
}

// Why the outputs asked cannot be driven together: by the timer named,
// where its outputs do not share one setting; by any timer, where none
// tried does. Nothing where some timer can.
std::optional<AnswerMessage> OutputsApart(const WaveQuestion& question,
                                          std::span<const TimerRow* const> timers) {
  const Texts& texts = *question.texts;
  const WaveTexts& wave = *question.waveTexts;
  for (const TimerRow* timer : timers) {
    if (OutputsSharingSetting(*question.part, question.board, *timer, question.mode,
                              OutputsOf(question))) {
      return std::nullopt;
    }
  }
  if (question.timer.kind != TimerChoice::Kind::kOne || timers.empty()) {
    return WrittenMessage(texts, std::u16string(wave.outputsAnyTimer));
  }
  const TimerRow& timer = *timers[0];
  const std::u16string name = TimerName(texts.timerWord, timer);
  if (const char16_t holder = ChannelHoldingTop(timer, question.mode, ChannelsAsked(question, timer))) {
    const std::u16string channel(1, holder);
    const std::u16string_view reg = timer.names->Channel(timer.ChannelAnswering(holder))->compare;
    const PlaceholderValue values[] = {{u"timer", name}, {u"channel", channel}, {u"register", reg}};
    return WrittenMessage(texts, Filled(wave.outputsTopInChannel, values));
  }
  const PlaceholderValue values[] = {{u"timer", name}};
  return WrittenMessage(texts, Filled(wave.outputsApart, values));
}

// The timers the question tries, in the order that decides equal errors.
// A timer whose row lists no waves is offered for its interrupt only, as
// is every timer of a part whose pins Kalvo does not know. Asked for any
// timer: those proven at least as the question asks, but for those whose
// waves are tried only when named. Asked for a clock of a timer's own: the
// timers that have it, named or not.
std::vector<const TimerRow*> TimersTried(const WaveQuestion& question) {
  const bool one = question.timer.kind == TimerChoice::Kind::kOne;
  const bool ownClock = question.timerClock != ClockSource::kSystem;
  const AvrPart& part = *question.part;
  std::vector<const TimerRow*> timers;
  for (const TimerRow* timer :
       one || ownClock
           ? part.timers
           : TimersProvenAtLeast(part, question.leastProof.value_or(DefaultLeastProof(part)))) {
    if (one && timer->id != question.timer.id) continue;
    if (timer->Clock(question.timerClock) == nullptr) continue;
    if (!one && !ownClock && timer->wavesWhenNamed) continue;
    if (!timer->waves.empty() && !part.pins.empty()) timers.push_back(timer);
  }
  return timers;
}

// The square wave is on the channel where TOP is (OCnA, TCA's WO0) or a
// one-output timer's one pin: asked on a channel no timer makes it on, it
// is refused before anything is read of the part's timers.
std::optional<AnswerMessage> SquareWaveOffItsChannel(const WaveQuestion& question) {
  if (question.mode != WaveMode::kToggle || !question.channelAsked ||
      SquareWaveChannel(question.channel)) {
    return std::nullopt;
  }
  const bool digit = question.channel >= u'0' && question.channel <= u'9';
  const WaveTexts& wave = *question.waveTexts;
  return WrittenMessage(*question.texts,
                        std::u16string(digit ? wave.toggleOnWo0 : wave.toggleOnChannelA));
}

// Why the timers tried cannot make the wave, before any setting is tried:
// a clock none of them has, a timer or part without waves, a timer
// without the mode.
std::optional<AnswerMessage> RefusalBeforePlanning(const WaveQuestion& question,
                                                   std::span<const TimerRow* const> timers) {
  const Texts& texts = *question.texts;
  const WaveTexts& wave = *question.waveTexts;
  if (question.timerClock != ClockSource::kSystem && timers.empty()) {
    AnswerMessage message = WrittenMessage(texts, std::u16string(wave.noPllTimer));
    message.ownClockMissing = true;
    return message;
  }
  if (question.timer.kind != TimerChoice::Kind::kOne) {
    if (timers.empty()) return WrittenMessage(texts, std::u16string(wave.noWavePart));
    return std::nullopt;
  }
  if (timers.empty()) return WrittenMessage(texts, std::u16string(wave.noWaveTimer));
  if (!timers[0]->HasWaveMode(question.mode)) {
    const std::u16string name = TimerName(texts.timerWord, *timers[0]);
    const PlaceholderValue values[] = {{u"timer", name}};
    return WrittenMessage(texts, Filled(wave.noPhasePwmTimer, values));
  }
  return std::nullopt;
}

// A decimal without the zeros that end its fraction, nor a point left
// alone: u"0.500000" -> u"0.5", u"8.000000" -> u"8".
// The pulse the chosen setting makes, dutyHigh steps long, and the steps
// across the range asked for.
PulseFigures PulseFiguresOf(const WaveAnswer& answer, const WaveQuestion& question) {
  const std::uint64_t step = PulseStepCycles(answer.chosen);
  const Uint128 high = Uint128{answer.dutyHigh} * step;
  PulseFigures figures;
  AppendRatio(figures.seconds, high, answer.timerClock, 9);
  AppendRatio(figures.milliseconds, high * 1000, answer.timerClock, 6);
  if (!question.pulseRange) return figures;
  figures.range = question.pulseRange;
  figures.rangeSteps = PulseRangeSteps(TargetCycles(answer.timerClock, question.pulseRange->from),
                                       TargetCycles(answer.timerClock, question.pulseRange->to),
                                       answer.chosen);
  figures.stepMicroseconds =
      WithoutTrailingZeros(RatioText(Uint128{step} * 1'000'000u, answer.timerClock, 6));
  return figures;
}

// The duty the question asks for: half of a square wave made as PWM (TCB),
// the duty of the pulse on the chosen setting, or the duty itself.
Duty DutyAsked(const WaveAnswer& answer, const WaveQuestion& question) {
  if (question.mode == WaveMode::kToggle) return Duty{.num = 50, .den = 1};
  if (question.pulse) return PulseDuty(TargetCycles(answer.timerClock, *question.pulse), answer.chosen);
  return question.duty;
}

// The chosen setting's figures written out, and its duty's high steps.
void FillFigures(WaveAnswer& answer, const WaveQuestion& question, std::uint32_t clock) {
  const WaveRow& chosen = answer.chosen;
  const WaveRowWords words = WordsOf(chosen, answer.target, clock);
  answer.achievedFrequency = words.frequency;
  answer.errorPpm = words.errorPpm;
  AppendRatio(answer.achievedPeriod, chosen.Cycles(), clock, 9);
  if (!HasDuty(chosen)) return;
  const std::uint64_t steps = chosen.Steps();
  answer.dutyHigh = HighSteps(DutyAsked(answer, question), steps, chosen.shape.setting->duty);
  AppendRatio(answer.dutyPercent, Uint128{answer.dutyHigh} * 100, steps, 6);
  AppendFixed(answer.dutyBits, std::log2(static_cast<double>(steps)), 2);
  for (std::size_t i = 0; i < question.duties.size(); ++i) {
    OutputFigures output{.pin = chosen.outputs.pins[i],
                         .dutyHigh = HighSteps(question.duties[i], steps, chosen.shape.setting->duty),
                         .dutyPercent = {}};
    AppendRatio(output.dutyPercent, Uint128{output.dutyHigh} * 100, steps, 6);
    if (i == 0) {
      answer.dutyHigh = output.dutyHigh;
      answer.dutyPercent = output.dutyPercent;
    }
    answer.outputs.push_back(std::move(output));
  }
  if (question.pulse) answer.pulse = PulseFiguresOf(answer, question);
}

std::u16string CodeOf(const WaveAnswer& answer, const WaveQuestion& question) {
  const Texts& texts = *question.texts;
  WaveFragmentContent content;
  content.texts = &texts;
  content.waveTexts = question.waveTexts;
  content.part = question.part;
  content.board = question.board;
  content.showProof = question.leastProof.has_value();
  content.mode = question.mode;
  content.row = &answer.chosen;
  content.timerClock = answer.chosen.timer->Clock(question.timerClock);
  content.clock = answer.clock;
  content.dutyHigh = answer.dutyHigh;
  content.target = {question.target.kind == TargetKind::kFrequency, question.target.number,
                    UnitWord(texts, question.target.unit)};
  content.frequency = answer.achievedFrequency;
  content.errorPpm = answer.errorPpm;
  content.dutyPercent = answer.dutyPercent;
  content.dutyBits = answer.dutyBits;
  if (answer.pulse) content.pulse = &*answer.pulse;
  content.outputs = answer.outputs;
  content.lineEnd = question.lineEnd;
  return BuildWaveFragment(content);
}

}  // namespace

WaveAnswer AnswerWave(const WaveQuestion& question) {
  WaveAnswer answer;
  const CheckedInputs inputs = CheckInputs(question.clockText, {}, &question.target, *question.texts);
  answer.clock = inputs.clock;
  if (!inputs.messageText.empty()) {
    answer.message.emplace();
    answer.message->fixedText = inputs.messageText;
    answer.message->caption = inputs.caption;
    return answer;
  }
  answer.message = SquareWaveOffItsChannel(question);
  if (answer.message) return answer;
  const std::vector<const TimerRow*> timers = TimersTried(question);
  // Every timer tried counts one clock: a clock of their own, or the
  // system clock; the target is in its cycles.
  const TimerClock* ownClock = timers.empty() ? nullptr : timers.front()->Clock(question.timerClock);
  answer.timerClock = ownClock != nullptr && ownClock->hz != 0
                          ? ownClock->hz
                          : static_cast<std::uint32_t>(answer.clock);
  answer.target = TargetCycles(answer.timerClock, question.target);
  answer.message = RefusalBeforePlanning(question, timers);
  if (answer.message) return answer;
  if (!question.duties.empty()) {
    answer.message = OutputsApart(question, timers);
    if (answer.message) return answer;
  }

  WaveRequest request;
  request.part = question.part;
  request.board = question.board;
  request.timers = timers;
  request.mode = question.mode;
  request.channel = question.channel;
  request.channelAsked = question.channelAsked;
  request.pin = question.pin;
  request.target = answer.target;
  request.finestStep = question.pulseRange.has_value();
  request.keepRows = question.keepRows;
  if (!question.duties.empty()) request.outputs = OutputsOf(question);
  const WavePlan plan = PlanWave(request);
  for (const WaveRow& row : plan.rows) {
    answer.rows.push_back({row, WordsOf(row, answer.target, answer.timerClock)});
  }
  if (!plan.chosen) {
    answer.message = NoSetting(question, timers, plan);
    return answer;
  }
  answer.chosen = *plan.chosen;
  FillFigures(answer, question, answer.timerClock);
  answer.code = CodeOf(answer, question);
  return answer;
}

}  // namespace kalvo
