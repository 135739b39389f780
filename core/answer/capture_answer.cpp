#include "core/answer/capture_answer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/hardware/event_routes.h"
#include "core/text/capture_fragment.h"
#include "core/text/number_text.h"
#include "core/text/placeholders.h"
#include "core/text/timer_name.h"
#include "core/text/wave_fragment.h"

namespace kalvo {
namespace {

// A part's TCBs as capture inputs of its family, the pin left to the
// question.
struct CaptureTcbInputs {
  std::array<CaptureInput, 5> inputs{};
  std::size_t count = 0;
  const EventFamily* family = nullptr;
  std::array<TcbCapture, 5> tcbs{};
};

CaptureTcbInputs CaptureTcbInputsOf(const AvrPart& part) {
  CaptureTcbInputs found;
  found.family = EventFamilyOf(part.name);
  if (found.family == nullptr) return found;
  for (const TimerRow* timer : part.timers) {
    if (timer->id.kind != TimerKind::kTcb || found.count == found.inputs.size()) continue;
    found.tcbs[found.count] = TcbCapture{.user = {}, .clockSelects = found.family->clockSelects};
    found.inputs[found.count] = CaptureInput{.timer = timer->id,
                                             .design = CaptureDesign::kTcbEvent,
                                             .names = nullptr,
                                             .pin = {},
                                             .tcb = &found.tcbs[found.count]};
    ++found.count;
  }
  return found;
}

// A package bonds out only some of a port's pins, and its header names
// the generators of those alone: the pins taken are those the part's
// timers drive, which it has for certain, on a port an event channel takes.
std::vector<PortPin> TcbPins(const AvrPart& part, const EventFamily& family) {
  // In port and bit order, each pin once: each is put in its place as it
  // is found (a few dozen at most), where std::sort's code took 2 KB of
  // the page's WebAssembly.
  const auto before = [](PortPin a, PortPin b) {
    return a.port != b.port ? a.port < b.port : a.bit < b.bit;
  };
  std::vector<PortPin> bonded;
  for (const auto& pins : {part.pins, part.alternativePins}) {
    for (const OutputPin& pin : pins) {
      const bool routed =
          std::any_of(family.channels.begin(), family.channels.end(),
                      [&](const EventChannelPort& route) { return route.port == pin.port; });
      if (!routed) continue;
      const PortPin port = pin.Port();
      const auto place = std::lower_bound(bonded.begin(), bonded.end(), port, before);
      if (place == bonded.end() || before(port, *place)) bonded.insert(place, port);
    }
  }
  return bonded;
}

bool ShorterTarget(const Target& a, const Target& b) noexcept {
  return a.cycles * b.denominator < b.cycles * a.denominator;
}

AnswerMessage CaptureMessage(const CaptureQuestion& question, std::u16string text) {
  AnswerMessage message;
  message.caption = question.captureTexts->noCaptureCaption;
  message.writtenText = std::move(text);
  return message;
}

// The pins the classic inputs tried measure, as the board prints them
// beside the port pin.
std::u16string CaptureInputPins(const CaptureQuestion& question, std::span<const CaptureInput> inputs) {
  std::u16string pins;
  for (const CaptureInput& input : inputs) {
    if (!pins.empty()) pins += u", ";
    const std::u16string_view printed =
        question.board != nullptr ? question.board->CapturePinName(input.pin) : std::u16string_view{};
    if (!printed.empty()) (pins += printed) += u" (";
    pins += PortPinName(input.pin);
    if (!printed.empty()) pins += u')';
  }
  return pins;
}

Fraction ReducedFraction(Uint128 num, Uint128 den) {
  const Uint128 g = GreatestCommonDivisor(num, den);
  return g == 0 ? Fraction{num, den} : Fraction{num / g, den / g};
}

std::u16string CaptureTicksText(const Fraction& ticks) {
  return WithoutTrailingZeros(RatioText(ticks.num, ticks.den, 3));
}

}  // namespace

std::vector<PortPin> CapturePinsOf(const AvrPart& part) {
  std::vector<PortPin> pins;
  for (const CaptureInput& input : part.captures) pins.push_back(input.pin);
  if (!part.captures.empty()) return pins;
  const CaptureTcbInputs tcbs = CaptureTcbInputsOf(part);
  return tcbs.count > 0 ? TcbPins(part, *tcbs.family) : pins;
}

bool TimerCaptures(const AvrPart& part, TimerId timer) {
  for (const CaptureInput& input : part.captures) {
    if (input.timer == timer) return true;
  }
  if (!part.captures.empty()) return false;
  const CaptureTcbInputs tcbs = CaptureTcbInputsOf(part);
  for (std::size_t i = 0; i < tcbs.count; ++i) {
    if (tcbs.inputs[i].timer == timer) return true;
  }
  return false;
}

std::u16string DurationText(Uint128 num, Uint128 den, const CaptureTexts& texts) {
  struct Unit {
    Uint128 scale;
    std::u16string_view word;
  };
  const Unit units[] = {{1, texts.seconds},
                        {1'000, texts.milliseconds},
                        {1'000'000, texts.microseconds},
                        {1'000'000'000, texts.nanoseconds}};
  const Unit* unit = &units[3];
  for (const Unit& candidate : units) {
    if (num * candidate.scale >= den) {
      unit = &candidate;
      break;
    }
  }
  return WithoutTrailingZeros(RatioText(num * unit->scale, den, 6)) += unit->word;
}

CaptureAnswer AnswerCapture(const CaptureQuestion& question) {
  CaptureAnswer answer;
  const Texts& texts = *question.texts;
  const CaptureTexts& words = *question.captureTexts;
  const CheckedInputs inputs = CheckInputs(question.clockText, {}, &question.from, texts);
  if (!inputs.messageText.empty()) {
    answer.message = AnswerMessage{};
    answer.message->fixedText = inputs.messageText;
    answer.message->caption = inputs.caption;
    return answer;
  }
  answer.clock = inputs.clock;
  const auto clock = static_cast<std::uint32_t>(inputs.clock);
  const AvrPart& part = *question.part;

  // The inputs to try: the classic ones, or the TCBs with the pin asked.
  const CaptureTcbInputs tcbs = CaptureTcbInputsOf(part);
  std::vector<CaptureInput> tried;
  for (const CaptureInput& input : part.captures) {
    if (question.timer.kind == TimerChoice::Kind::kOne && input.timer != question.timer.id) continue;
    if (question.pin && input.pin != *question.pin) continue;
    tried.push_back(input);
  }
  std::optional<EventChannelPort> channel;
  if (part.captures.empty() && tcbs.count > 0) {
    if (!question.pin) {
      const PlaceholderValue values[] = {{u"part", part.name}};
      answer.message = CaptureMessage(question, Filled(words.pinNeeded, values));
      return answer;
    }
    const std::vector<PortPin> bonded = TcbPins(part, *tcbs.family);
    if (std::find(bonded.begin(), bonded.end(), *question.pin) != bonded.end()) {
      for (const EventChannelPort& route : tcbs.family->channels) {
        if (route.port == question.pin->port) {
          channel = route;
          break;
        }
      }
    }
    if (!channel) {
      std::u16string ports;
      for (const PortPin pin : bonded) {
        if (!ports.empty()) ports += u", ";
        ports += PortPinName(pin);
      }
      const PlaceholderValue values[] = {{u"pin", question.pinText}, {u"pins", ports}};
      answer.message = CaptureMessage(question, Filled(words.pinHasNoCapture, values));
      return answer;
    }
    for (std::size_t i = 0; i < tcbs.count; ++i) {
      CaptureInput input = tcbs.inputs[i];
      if (question.timer.kind == TimerChoice::Kind::kOne && input.timer != question.timer.id) continue;
      input.pin = *question.pin;
      tried.push_back(input);
    }
    answer.routing = tcbs.family->routing;
  }
  // Asked for simulated proof only, the inputs no simulator ran are left out.
  if (question.leastProof == Proof::kSimulated && !tried.empty()) {
    std::erase_if(tried, [&](const CaptureInput& input) {
      return !part.CaptureProof(input.timer).Simulated();
    });
    if (tried.empty()) {
      const PlaceholderValue values[] = {{u"part", part.name}};
      answer.message = CaptureMessage(question, Filled(words.compiledOnly, values));
      return answer;
    }
  }
  if (tried.empty()) {
    const PlaceholderValue partValue[] = {{u"part", part.name}};
    if (part.captures.empty() && tcbs.count == 0) {
      answer.message = CaptureMessage(question, Filled(words.partHasNoCapture, partValue));
      return answer;
    }
    if (question.timer.kind == TimerChoice::Kind::kOne &&
        (question.pin == std::nullopt ||
         std::none_of(part.captures.begin(), part.captures.end(),
                      [&](const CaptureInput& input) { return input.pin == *question.pin; }))) {
      std::u16string timers;
      for (const CaptureInput& input : part.captures) {
        if (!timers.empty()) timers += u", ";
        timers += TimerName(texts.timerWord, input.timer);
      }
      for (std::size_t i = 0; i < tcbs.count; ++i) {
        if (!timers.empty()) timers += u", ";
        timers += TimerName(texts.timerWord, tcbs.inputs[i].timer);
      }
      const std::u16string name = TimerName(texts.timerWord, question.timer.id);
      const PlaceholderValue values[] = {{u"part", part.name}, {u"timer", name}, {u"timers", timers}};
      answer.message = CaptureMessage(question, Filled(words.timerHasNoCapture, values));
      return answer;
    }
    const std::u16string pins = CaptureInputPins(question, part.captures);
    const PlaceholderValue values[] = {{u"pin", question.pinText}, {u"pins", pins}};
    answer.message = CaptureMessage(question, Filled(words.pinHasNoCapture, values));
    return answer;
  }

  const Target from = TargetCycles(clock, question.from);
  const Target to = TargetCycles(clock, question.to);
  const bool fromShorter = ShorterTarget(from, to);
  answer.range = fromShorter ? CaptureRange{from, to} : CaptureRange{to, from};
  answer.fastEnd = fromShorter ? question.from : question.to;
  answer.slowEnd = fromShorter ? question.to : question.from;
  const CapturePlan plan = PlanCapture({.inputs = tried,
                                        .part = &part,
                                        .board = question.board,
                                        .kind = question.kind,
                                        .range = answer.range});
  if (!plan.setting) {
    const std::u16string shortest = DurationText(plan.leastHandlerCycles, clock, words);
    const std::u16string longest = DurationText(plan.mostCycles, clock, words);
    const PlaceholderValue values[] = {{u"shortest", shortest}, {u"longest", longest}};
    const std::u16string_view text = !plan.fastEndReached   ? words.fastEndOut
                                     : !plan.slowEndReached ? words.slowEndOut
                                                            : words.bothEndsOut;
    answer.message = CaptureMessage(question, Filled(text, values));
    return answer;
  }
  answer.setting = *plan.setting;
  answer.input = *plan.setting->input;
  answer.setting.input = &answer.input;
  answer.eventChannel = channel;
  answer.proof = part.CaptureProof(answer.input.timer);

  const std::uint32_t divisor = answer.setting.Divisor();
  answer.tickSeconds = ReducedFraction(divisor, clock);
  answer.fastTicks = ReducedFraction(answer.range.shortest.cycles,
                             Uint128{answer.range.shortest.denominator} * divisor);
  answer.slowTicks = ReducedFraction(answer.range.longest.cycles,
                             Uint128{answer.range.longest.denominator} * divisor);
  answer.longestSeconds = ReducedFraction(Uint128{answer.setting.MaxTicks()} * divisor, clock);
  answer.shortestSeconds = ReducedFraction(answer.setting.HandlerCycles(), clock);
  answer.tickText = DurationText(answer.tickSeconds.num, answer.tickSeconds.den, words);
  answer.fastTicksText = CaptureTicksText(answer.fastTicks);
  answer.slowTicksText = CaptureTicksText(answer.slowTicks);
  answer.longestText = DurationText(answer.longestSeconds.num, answer.longestSeconds.den, words);
  answer.shortestText = DurationText(answer.shortestSeconds.num, answer.shortestSeconds.den, words);
  answer.code = BuildCaptureFragment({.texts = question.texts,
                                      .captureTexts = question.captureTexts,
                                      .part = &part,
                                      .board = question.board,
                                      .setting = &answer.setting,
                                      .eventChannel = answer.eventChannel,
                                      .routing = answer.routing,
                                      .kind = question.kind,
                                      .fallingEdge = question.fallingEdge,
                                      .noiseCanceler = question.noiseCanceler,
                                      .clock = clock,
                                      .proof = answer.proof,
                                      .rangeText = question.rangeText,
                                      .tick = answer.tickText,
                                      .slowTicks = answer.slowTicksText,
                                      .fastTicks = answer.fastTicksText,
                                      .longest = answer.longestText,
                                      .shortest = answer.shortestText,
                                      .lineEnd = question.lineEnd});
  return answer;
}

}  // namespace kalvo
