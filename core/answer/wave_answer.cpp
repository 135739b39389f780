#include "core/answer/wave_answer.h"

#include <cmath>

#include "core/text/number_text.h"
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
                        const WavePlan& plan) {
  const WaveTexts& wave = *question.waveTexts;
  const bool one = question.timer.kind == TimerChoice::Kind::kOne;
  std::u16string text;
  if (!plan.anyTimerFits) {
    if (!one) return WrittenMessage(*question.texts, std::u16string(wave.noPinAnyTimer));
    const TimerRow& timer = *timers[0];
    const char16_t channel =
        question.channelAsked ? question.channel : timer.DefaultChannel(question.mode);
    AppendTimerName(text, wave.noPinTimer, timer);
    text += wave.noPinTimerMiddle;
    const OutputPin missing{.timer = timer.id, .channel = channel, .port = 0, .bit = 0, .route = {}};
    text += PinSignalName(missing);
    text += wave.noPinTimerEnd;
    return WrittenMessage(*question.texts, std::move(text));
  }
  if (!one) return WrittenMessage(*question.texts, std::u16string(wave.noSettingAnyTimer));
  AppendTimerName(text, wave.noSettingTimer, *timers[0]);
  text += wave.noSettingTimerEnd;
  return WrittenMessage(*question.texts, std::move(text));
}

}  // namespace

WaveAnswer AnswerWave(const WaveQuestion& question) {
  const Texts& texts = *question.texts;
  WaveAnswer answer;
  const CheckedInputs inputs = CheckInputs(question.clockText, {}, &question.target, texts);
  answer.clock = inputs.clock;
  if (!inputs.messageText.empty()) {
    answer.message.emplace();
    answer.message->fixedText = inputs.messageText;
    answer.message->caption = inputs.caption;
    return answer;
  }
  // The square wave is on OCnA, where TOP is, or TCA's WO0; a one-output
  // timer's one pin.
  if (question.mode == WaveMode::kToggle && question.channelAsked && question.channel != u'A' &&
      question.channel != u'0') {
    const bool digit = question.channel >= u'0' && question.channel <= u'9';
    answer.message = WrittenMessage(
        texts, std::u16string(digit ? question.waveTexts->toggleOnWo0
                                    : question.waveTexts->toggleOnChannelA));
    return answer;
  }
  WaveRequest request;
  request.part = question.part;
  request.board = question.board;
  // A timer whose row lists no waves is offered for its interrupt only, as
  // is every timer of a part whose pins Kalvo does not know. Asked for any
  // timer, those proven at least as the question asks, but for those whose
  // waves are tried only when named. Asked for the PLL, the timers that
  // count it, each as its PLL-clocked row.
  const bool one = question.timer.kind == TimerChoice::Kind::kOne;
  std::vector<const TimerRow*> timers;
  for (const TimerRow* timer :
       one || question.pll
           ? question.part->timers
           : TimersProvenAtLeast(*question.part,
                                 question.leastProof.value_or(DefaultLeastProof(*question.part)))) {
    if (one && timer->id != question.timer.id) continue;
    if (question.pll) {
      if (timer->pllRow == nullptr) continue;
      timer = timer->pllRow;
    } else if (!one && timer->wavesWhenNamed) {
      continue;
    }
    if (!timer->waves.empty() && !question.part->pins.empty()) timers.push_back(timer);
  }
  // Every timer tried counts one clock: the PLL's, or the system clock.
  answer.timerClock = question.pll && !timers.empty() ? timers.front()->pllHz
                                                      : static_cast<std::uint32_t>(answer.clock);
  const std::uint32_t clock = answer.timerClock;
  answer.target = TargetCycles(clock, question.target);
  if (question.pll && timers.empty()) {
    answer.message = WrittenMessage(texts, std::u16string(question.waveTexts->noPllTimer));
    return answer;
  }
  request.timers = timers;
  if (question.timer.kind == TimerChoice::Kind::kOne) {
    if (timers.empty()) {
      answer.message = WrittenMessage(texts, std::u16string(question.waveTexts->noWaveTimer));
      return answer;
    }
    if (!timers[0]->HasWaveMode(question.mode)) {
      std::u16string text;
      AppendTimerName(text, question.waveTexts->noSettingTimer, *timers[0]);
      text += question.waveTexts->noPhasePwmTimer;
      answer.message = WrittenMessage(texts, std::move(text));
      return answer;
    }
  } else {
    if (timers.empty()) {
      answer.message = WrittenMessage(texts, std::u16string(question.waveTexts->noWavePart));
      return answer;
    }
  }
  request.mode = question.mode;
  request.channel = question.channel;
  request.channelAsked = question.channelAsked;
  request.target = answer.target;
  request.keepRows = question.keepRows;
  const WavePlan plan = PlanWave(request);

  for (const WaveRow& row : plan.rows) {
    answer.rows.push_back({row, WordsOf(row, answer.target, clock)});
  }
  if (!plan.chosen) {
    answer.message = NoSetting(question, request.timers, plan);
    return answer;
  }
  answer.chosen = *plan.chosen;
  const WaveRow& chosen = answer.chosen;
  const WaveRowWords words = WordsOf(chosen, answer.target, clock);
  answer.achievedFrequency = words.frequency;
  answer.errorPpm = words.errorPpm;
  AppendRatio(answer.achievedPeriod, chosen.Cycles(), clock, 9);
  if (HasDuty(chosen)) {
    // A square wave with a duty is PWM at half duty (TCB).
    const Duty duty =
        question.mode == WaveMode::kToggle ? Duty{.num = 50, .den = 1} : question.duty;
    const std::uint64_t steps = chosen.Steps();
    answer.dutyHigh = DutyStepCount(duty, steps);
    const StatementWave* statements = chosen.shape.setting->statements;
    if (answer.dutyHigh == 1 && statements != nullptr && statements->noSingleStepHigh) {
      // One step cannot be made: none, or two where the duty asked is at
      // least the one step (two is then as near, or nearer).
      answer.dutyHigh = duty.num * steps < 100 * duty.den ? 0 : 2;
    }
    AppendRatio(answer.dutyPercent, Uint128{answer.dutyHigh} * 100, steps, 6);
    AppendFixed(answer.dutyBits, std::log2(static_cast<double>(steps)), 2);
  }

  WaveFragmentContent content;
  content.texts = &texts;
  content.waveTexts = question.waveTexts;
  content.part = question.part;
  content.board = question.board;
  content.showProof = question.leastProof.has_value();
  content.mode = question.mode;
  content.row = &chosen;
  content.clock = answer.clock;
  content.dutyHigh = answer.dutyHigh;
  content.target = {question.target.kind == TargetKind::kFrequency, question.target.number,
                    UnitWord(texts, question.target.unit)};
  content.frequency = answer.achievedFrequency;
  content.errorPpm = answer.errorPpm;
  content.dutyPercent = answer.dutyPercent;
  content.dutyBits = answer.dutyBits;
  content.lineEnd = question.lineEnd;
  answer.code = BuildWaveFragment(content);
  return answer;
}

}  // namespace kalvo
