// A measurement's answer: the choice alone (every capture input of the
// part, each divisor) and the whole answer, fragment and figures
// included, that kalvo-cli prints. Each row asks one question, the same
// every iteration; the goal is under 10 us an answer.

#include <benchmark/benchmark.h>

#include <string_view>

#include "core/answer/capture_answer.h"
#include "core/hardware/avr_part.h"

namespace {

struct CaptureAsked {
  std::u16string_view part;
  kalvo::CaptureKind kind;
  std::u16string_view from;
  std::u16string_view to;
  bool frequency;
  std::u16string_view pin;  // a TCB's; empty for ICPn
};

kalvo::CaptureQuestion QuestionOf(const CaptureAsked& asked) {
  kalvo::CaptureQuestion question;
  question.part = kalvo::FindAvrPart(asked.part);
  question.kind = asked.kind;
  question.clockText = u"16000000";
  question.from = asked.frequency ? kalvo::ParseFrequency(asked.from) : kalvo::ParsePeriod(asked.from);
  question.to = asked.frequency ? kalvo::ParseFrequency(asked.to) : kalvo::ParsePeriod(asked.to);
  question.rangeText = u"range";
  if (!asked.pin.empty()) {
    question.pin = kalvo::ParsePortPin(asked.pin);
    question.pinText = asked.pin;
  }
  return question;
}

void BM_AnswerCapture(benchmark::State& state, CaptureAsked asked) {
  const kalvo::CaptureQuestion question = QuestionOf(asked);
  if (kalvo::AnswerCapture(question).message) {
    state.SkipWithError("no setting");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(kalvo::AnswerCapture(question));
}

// Timer1's input capture, the 32-bit count; the ATmega328PB's three
// inputs; a TCB of the AVR128DA48 through its event route.
constexpr CaptureAsked kPeriod328p{u"ATmega328P", kalvo::CaptureKind::kPeriod, u"50Hz", u"20kHz",
                                   true, u""};
constexpr CaptureAsked kPulse328pb{u"ATmega328PB", kalvo::CaptureKind::kPulse, u"1ms", u"2ms",
                                   false, u""};
constexpr CaptureAsked kFrequencyDa48{u"AVR128DA48", kalvo::CaptureKind::kFrequency, u"1kHz",
                                      u"100kHz", true, u"PA2"};

BENCHMARK_CAPTURE(BM_AnswerCapture, period_atmega328p, kPeriod328p);
BENCHMARK_CAPTURE(BM_AnswerCapture, pulse_atmega328pb, kPulse328pb);
BENCHMARK_CAPTURE(BM_AnswerCapture, freq_avr128da48_tcb, kFrequencyDa48);

}  // namespace
