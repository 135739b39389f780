#pragma once
// A question about measuring a signal on a pin, as a front end asks it,
// and the whole answer: a message, or the chosen timer and divisor with
// the resolution across the range, its limits and the fragment.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/answer/timer_answer.h"
#include "core/hardware/board.h"
#include "core/hardware/capture_unit.h"
#include "core/plan/capture_plan.h"
#include "core/plan/target.h"
#include "core/text/capture_texts.h"

namespace kalvo {

struct CaptureQuestion {
  const AvrPart* part = &kDefaultPart;
  const Board* board = nullptr;
  // kDefault and kAny try every timer that captures; kOne only that one.
  TimerChoice timer;
  std::optional<Proof> leastProof;
  // The pin measured: a classic timer's ICPn, or any pin a TCB's event
  // route takes; `pinText` as given, for the messages.
  std::optional<PortPin> pin;
  std::u16string_view pinText;
  std::u16string_view clockText;  // the system clock in whole Hz
  CaptureKind kind = CaptureKind::kPeriod;
  // The range's ends, periods (of a period or pulse) or frequencies, as
  // read; `rangeText` as given, for the header.
  ParsedTarget from;
  ParsedTarget to;
  std::u16string_view rangeText;
  // A period from falling edge to falling edge; a pulse that is low.
  bool fallingEdge = false;
  bool noiseCanceler = false;
  const Texts* texts = &kChineseTexts;
  const CaptureTexts* captureTexts = &kChineseCaptureTexts;
  std::u16string_view lineEnd = kLf;
};

struct CaptureAnswer {
  std::optional<AnswerMessage> message;
  std::int32_t clock = 0;
  CaptureSetting setting;
  CaptureInput input;  // the chosen input, its pin the one measured
  // A TCB's event channel, and the port it takes the pin of.
  std::optional<EventChannelPort> eventChannel;
  EventRouting routing = EventRouting::kNone;
  ProofClaim proof;
  CaptureRange range;
  // The range's ends as read: the fast end (the shortest interval, the
  // highest frequency) and the slow end, u"20kHz" and u"50Hz".
  ParsedTarget fastEnd;
  ParsedTarget slowEnd;
  // Exact figures: one tick (s), the ticks at each end, the longest
  // interval the count holds (s) and the shortest the handler follows (s).
  Fraction tickSeconds;
  Fraction fastTicks;
  Fraction slowTicks;
  Fraction longestSeconds;
  Fraction shortestSeconds;
  // Written out: durations in the unit that fits ("62.5 ns"), ticks to
  // three decimals at most.
  std::u16string tickText;
  std::u16string fastTicksText;
  std::u16string slowTicksText;
  std::u16string longestText;
  std::u16string shortestText;
  std::u16string code;
};

// Example: ATmega328P, 16 MHz, period 50 Hz to 20 kHz -> Timer1, divisor 1,
// the 32-bit count, 800 ticks at 20 kHz.
[[nodiscard]] CaptureAnswer AnswerCapture(const CaptureQuestion& question);

// The pins a measurement on `part` can be asked on, in the order a front
// end offers them: the classic inputs' ICPn in the part's order, or, on a
// part whose TCBs capture through the event system, the port pins its
// timers drive (those its package surely bonds out) that an event channel
// takes, by port and bit. Example: ATmega328P -> {PB0}; ATmega4809 ->
// {PA0, PA1, ..., PB5}; ATtiny85 -> {}.
[[nodiscard]] std::vector<PortPin> CapturePinsOf(const AvrPart& part);

// Whether `timer` of `part` can measure: a classic input capture unit, or
// a TCB of a family whose event system routes a pin to it.
[[nodiscard]] bool TimerCaptures(const AvrPart& part, TimerId timer);

// A duration of num / den seconds in the unit that suits it, at most six
// decimals and no trailing zeros: (1, 16000000) -> u"62.5 ns" in English.
[[nodiscard]] std::u16string DurationText(Uint128 num, Uint128 den, const CaptureTexts& texts);

}  // namespace kalvo
