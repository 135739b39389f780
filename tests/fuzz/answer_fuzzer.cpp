// libFuzzer target for the planner's front door: a part, a timer choice, a
// target as --period or --freq would pass it (or the box texts), with or
// without a software count, in either language. Whatever the texts hold:
//  - a target text is read or refused, and a read value is its digits,
//  - the answer is a message or a fragment, never both,
//  - without a software count the choice is the model's (timer_reference.h),
//    among every timer of the part (--proof compiled),
//  - with one, the setting is a real one: its error is what it misses by,
//    no worse than without a count, and counted interrupts stay 256 cycles
//    apart.
// A broken rule prints the input and aborts; libFuzzer saves it.
//
// The same front door for a wave on a pin: a message or a fragment, never
// both; a setting within its mode's TOP range on a pin the part has, with
// the duty within its steps, and no TOP one step either side nearer in
// frequency. Interrupts faster than kShortestInterruptPeriod are refused.
//
// Input layout: part, timer, flags, then the clock text and the target text
// separated by the first NUL byte, one UTF-16 code unit per byte (so "µ"
// is 0xB5). Timer: bits 6-7 the wave (0 none, 1 square, 2 fast PWM,
// 3 phase-correct PWM), the rest picks the timer. Flags: bits 0-1 the
// target (0 box milliseconds, 1 period, 2 frequency), bit 2 a software
// count, bit 3 English, bit 4 CR LF, bits 5-7 the wave's channel (none,
// A, B, C, D, or TCA's 0, 1, 2).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "core/answer/timer_answer.h"
#include "core/answer/wave_answer.h"
#include "reference/timer_reference.h"
#include "tests/support/model_timer.h"

namespace {

std::string Printable(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02X",
                  static_cast<unsigned>(c));
    out += buffer;
  }
  return out;
}

[[noreturn]] void Finding(const char* what, std::u16string_view clock, std::u16string_view target) {
  std::fprintf(stderr, "broke a rule: %s\nclock \"%s\" target \"%s\"\n", what,
               Printable(clock).c_str(), Printable(target).c_str());
  std::abort();
}

// The value a read target must have: its digits without the point, times
// ten for each place the unit leaves below nano-units.
void CheckValue(const kalvo::ParsedTarget& parsed, std::u16string_view clock,
                std::u16string_view target) {
  int exponent = 0;
  switch (parsed.unit) {
    case kalvo::TargetUnit::kSeconds:
      exponent = 9;
      break;
    case kalvo::TargetUnit::kMilliseconds:
      exponent = 6;
      break;
    case kalvo::TargetUnit::kMicroseconds:
      exponent = 3;
      break;
    case kalvo::TargetUnit::kHertz:
      exponent = 9;
      break;
    case kalvo::TargetUnit::kKilohertz:
      exponent = 12;
      break;
    case kalvo::TargetUnit::kMegahertz:
      exponent = 15;
      break;
  }
  kalvo::Uint128 value = 0;
  bool point = false;
  for (char16_t c : parsed.number) {
    if (c == u'.') {
      point = true;
      continue;
    }
    if (c < u'0' || c > u'9') Finding("a non-digit in a read number", clock, target);
    value = value * 10 + static_cast<unsigned>(c - u'0');
    if (point) --exponent;
  }
  if (exponent < 0) Finding("more decimals than nanoseconds", clock, target);
  for (int i = 0; i < exponent; ++i) value *= 10;
  if (value != parsed.nanoUnits) Finding("a read value that is not its digits", clock, target);
}

void CheckWave(const kalvo::AvrPart& part, std::size_t timerPick, kalvo::WaveMode mode,
               std::uint8_t flags, std::uint8_t dutyByte, std::u16string_view clock,
               std::u16string_view target) {
  const kalvo::ParsedTarget parsed =
      (flags & 3) == 1 ? kalvo::ParsePeriod(target) : kalvo::ParseFrequency(target);
  if (parsed.status == kalvo::TargetStatus::kMalformed ||
      parsed.status == kalvo::TargetStatus::kTooLarge) {
    return;
  }
  kalvo::WaveQuestion question;
  question.part = &part;
  question.timer = timerPick == 0 ? kalvo::TimerChoice::Any()
                                  : kalvo::TimerChoice::One(part.timers[timerPick - 1]->id);
  // Every timer, those no simulator runs included (the ATmega32U4's Timer4).
  question.leastProof = kalvo::Proof::kCompiled;
  question.clockText = clock;
  question.target = parsed;
  question.mode = mode;
  question.channel = u"\0ABCD012"[flags >> 5];
  question.channelAsked = question.channel != 0;
  question.duty = {dutyByte % 101u, 1};
  // Now and then from the PLL: only Timer1 of the ATtiny25/45/85 counts it.
  question.timerClock = (flags & 4) != 0 ? kalvo::ClockSource::kPll : kalvo::ClockSource::kSystem;
  question.texts = &kalvo::TextsFor((flags & 8) ? kalvo::Language::kEnglish : kalvo::Language::kChinese);
  question.waveTexts =
      &kalvo::WaveTextsFor((flags & 8) ? kalvo::Language::kEnglish : kalvo::Language::kChinese);
  question.lineEnd = (flags & 16) ? kalvo::kCrLf : kalvo::kLf;
  const kalvo::WaveAnswer answer = kalvo::AnswerWave(question);
  if (answer.message) {
    if (!answer.code.empty()) Finding("a wave message and a fragment", clock, target);
    return;
  }
  const kalvo::WaveRow& chosen = answer.chosen;
  if (chosen.timer == nullptr || chosen.pin == nullptr || answer.code.empty()) {
    Finding("no wave fragment and no message", clock, target);
  }
  if (part.Pin(chosen.timer->id, chosen.pin->channel) != chosen.pin) {
    Finding("a pin the part does not have", clock, target);
  }
  const kalvo::TimerClock* counted = chosen.timer->Clock(question.timerClock);
  if (counted == nullptr || answer.timerClock == 0 ||
      answer.timerClock != (counted->hz != 0 ? counted->hz : static_cast<std::uint32_t>(answer.clock))) {
    Finding("a wave counting another clock than the one asked for", clock, target);
  }
  if (chosen.top < chosen.shape.minTop || chosen.top > chosen.shape.maxTop || chosen.Steps() == 0) {
    Finding("a wave TOP out of its range", clock, target);
  }
  if (kalvo::HasDuty(chosen) && answer.dutyHigh > chosen.Steps()) {
    Finding("more high steps than steps", clock, target);
  }
  for (const std::int64_t step : {-1, 1}) {
    const std::int64_t top = std::int64_t{chosen.top} + step;
    if (top < chosen.shape.minTop || top > chosen.shape.maxTop) continue;
    kalvo::WaveRow neighbour = chosen;
    neighbour.top = static_cast<std::uint32_t>(top);
    neighbour.error = kalvo::AbsDiff(answer.target.cycles,
                                        kalvo::Uint128{neighbour.Cycles()} * answer.target.denominator);
    if (neighbour.Steps() != 0 && kalvo::SmallerWaveError(neighbour, chosen)) {
      Finding("a TOP next to the chosen one is nearer in frequency", clock, target);
    }
  }
  // TOP is written alone ("=639;"), as the low byte of TCB's CCMP
  // ("(63u<<8)|210;"), or through Timer4's TC4H, high byte first, into its
  // TOP register ("TC4H=2;", "OCR4C=127;").
  const auto decimal = [](std::uint32_t value) {
    std::u16string text;
    for (const char c : std::to_string(value)) text += static_cast<char16_t>(c);
    return text;
  };
  const std::u16string top = decimal(chosen.top);
  const std::u16string end(question.lineEnd);
  const std::u16string tenBits = u"  TC4H=" + decimal(chosen.top >> 8) + u";" + end + u"  " +
                                 std::u16string(kalvo::TopRegister(chosen)) + u"=" +
                                 decimal(chosen.top & 0xFF) + u";";
  if (chosen.shape.minTop != chosen.shape.maxTop &&
      answer.code.find(u"=" + top + u";") == std::u16string::npos &&
      answer.code.find(u")|" + top + u";") == std::u16string::npos &&
      answer.code.find(tenBits) == std::u16string::npos) {
    Finding("the fragment does not write TOP", clock, target);
  }
}

void Check(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return;
  const auto& models = timer_reference::Parts();
  const timer_reference::Part& model = models[data[0] % models.size()];
  const std::string mcu(model.name);
  const kalvo::AvrPart* part = kalvo::FindAvrPart(std::u16string(mcu.begin(), mcu.end()));
  const std::size_t timerPick = (data[1] & 0x3F) % (model.timers.size() + 1);
  const unsigned wave = data[1] >> 6;
  const unsigned kind = data[2] & 3;
  const bool postscale = (data[2] & 4) != 0;

  std::u16string clock, target;
  std::u16string* into = &clock;
  for (std::size_t i = 3; i < size; ++i) {
    if (data[i] == 0 && into == &clock) {
      into = &target;
      continue;
    }
    into->push_back(static_cast<char16_t>(data[i]));
  }

  if (wave != 0) {
    CheckWave(*part, timerPick, static_cast<kalvo::WaveMode>(wave - 1), data[2], data[0], clock,
              target);
    return;
  }

  kalvo::TimerQuestion question;
  question.part = part;
  std::vector<timer_reference::Timer> timers = model.timers;
  if (timerPick == 0) {
    question.timer = kalvo::TimerChoice::Any();
  } else {
    question.timer =
        kalvo::TimerChoice::One(kalvo::testing::CoreTimerId(model.timers[timerPick - 1].number));
    timers = {model.timers[timerPick - 1]};
  }
  // Every timer, those proven by compiling only included, as the model has
  // them all; the proof line is then in every fragment.
  question.leastProof = kalvo::Proof::kCompiled;
  question.clockText = clock;
  question.postscale = postscale;
  question.texts =
      &kalvo::TextsFor((data[2] & 8) ? kalvo::Language::kEnglish : kalvo::Language::kChinese);
  // Both line ends a front end may choose.
  question.lineEnd = (data[2] & 16) ? kalvo::kCrLf : kalvo::kLf;
  if (kind != 0) {
    // A --period or --freq text, or a number beside a unit chosen apart.
    const kalvo::TargetUnitRow& unit =
        kalvo::kTargetUnits[(data[2] >> 5) % std::size(kalvo::kTargetUnits)];
    const kalvo::ParsedTarget parsed = kind == 1   ? kalvo::ParsePeriod(target)
                                       : kind == 2 ? kalvo::ParseFrequency(target)
                                                   : kalvo::ParseTargetNumber(target, unit);
    if (parsed.status == kalvo::TargetStatus::kMalformed ||
        parsed.status == kalvo::TargetStatus::kTooLarge) {
      return;  // a usage error of the front end
    }
    if (parsed.status == kalvo::TargetStatus::kOk) CheckValue(parsed, clock, target);
    question.target = parsed;
  } else {
    question.periodText = target;
  }

  const kalvo::TimerAnswer answer = kalvo::AnswerTimer(question);
  if (answer.message) {
    if (!answer.code.empty()) Finding("a message and a fragment", clock, target);
    if (answer.message->caption != question.texts->badInputCaption &&
        answer.message->caption != question.texts->noSettingCaption) {
      Finding("an unknown caption", clock, target);
    }
    if (answer.message->tooFast) {
      if (answer.target.cycles >=
          kalvo::Uint128{kalvo::kShortestInterruptPeriod} * answer.target.denominator) {
        Finding("a target refused as too fast that is not", clock, target);
      }
      return;
    }
    if (answer.message->caption == question.texts->noSettingCaption &&
        timer_reference::Best(timers, {answer.target.cycles, answer.target.denominator}, false)) {
      Finding("no setting, yet the model has one without a count", clock, target);
    }
    return;
  }
  const kalvo::PlanRow* chosen = &answer.chosen;
  if (chosen->timer == nullptr || answer.code.empty()) {
    Finding("no fragment and no message", clock, target);
  }

  const timer_reference::Wanted wanted{answer.target.cycles, answer.target.denominator};
  const auto single = timer_reference::Best(timers, wanted, false);
  if (!postscale) {
    if (!single || single->timer != kalvo::testing::ModelNumber(chosen->timer->id) ||
        single->prescaler != chosen->prescaler || single->ticks != chosen->ticks ||
        single->distance != chosen->error || chosen->postscale != 1) {
      Finding("a choice other than the model's", clock, target);
    }
  } else {
    const kalvo::Uint128 made = kalvo::Uint128{chosen->Cycles()} * wanted.den;
    const kalvo::Uint128 miss = made > wanted.num ? made - wanted.num : wanted.num - made;
    if (miss != chosen->error) Finding("an error that is not the miss", clock, target);
    if (single && single->distance < chosen->error) {
      Finding("a count made it worse than none", clock, target);
    }
    if (chosen->ticks < chosen->timer->leastTicks || chosen->ticks > chosen->timer->MaxTicks() ||
        chosen->postscale < 1 ||
        chosen->postscale > kalvo::kMaxPostscale ||
        (chosen->postscale > 1 && chosen->ticks * chosen->prescaler < 256)) {
      Finding("a setting out of range", clock, target);
    }
  }
  // The header states the setting in use.
  std::u16string top = u"0x";
  for (std::uint32_t v = chosen->Top(), shift = 28;; shift -= 4) {
    const unsigned digit = (v >> shift) & 0xF;
    if (digit != 0 || top.size() > 2 || shift == 0) top += u"0123456789ABCDEF"[digit];
    if (shift == 0) break;
  }
  // "//CTC TOP: 0xF9", or "//TOP in PER: 249 (0xF9)" for TCA and TCB.
  const std::u16string end(question.lineEnd);
  if (answer.code.find(top + end) == std::u16string::npos &&
      answer.code.find(top + u")" + end) == std::u16string::npos) {
    Finding("the header does not give TOP", clock, target);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(data, size);
  return 0;
}
