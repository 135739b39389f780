#include "core/text/setup_text.h"

namespace kalvo {
namespace {

using namespace std::string_view_literals;

// `text` with each '#' written as the channel (nothing for a single
// output's channel 0): u"CMP#" on WO1 is CMP1.
void AppendNamingChannel(FragmentText& out, std::u16string_view text, const OutputPin* pin) {
  for (std::size_t mark = text.find(u'#'); mark != std::u16string_view::npos;
       mark = text.find(u'#')) {
    out << text.substr(0, mark);
    if (pin->channel != 0) out << pin->channel;
    text.remove_prefix(mark + 1);
  }
  out << text;
}

void AppendClockSelect(FragmentText& out, const TimerRow& timer, std::uint32_t prescaler) {
  for (const ClockSelect& select : timer.clockSelects) {
    if (select.divisor != prescaler) continue;
    if (!select.constant.empty()) {
      out << select.constant;
      continue;
    }
    for (std::size_t i = 0; i < select.bitDigits.size(); ++i) {
      if (i != 0) out << u'|';
      out.Bit(timer.names->clockSelect[select.bitDigits[i] - u'0']);
    }
  }
}

void AppendValue(FragmentText& out, std::uint32_t value, ValueFormat format) {
  switch (format) {
    case ValueFormat::kDecimal:
      out.Decimal(value);
      return;
    case ValueFormat::kHex:
      (out << u"0x"sv).Hex(value);
      return;
    case ValueFormat::kHighByte:
      out.Decimal(value >> 8);
      return;
    case ValueFormat::kLowByte:
      out.Decimal(value & 0xFF);
      return;
    case ValueFormat::kHighByteHex:
      (out << u"0x"sv).Hex(value >> 8);
      return;
    case ValueFormat::kLowByteHex:
      (out << u"0x"sv).Hex(value & 0xFF);
      return;
    case ValueFormat::kInHighByte:
      (out << u'(').Decimal(value) << u"u<<8)"sv;
      return;
  }
}

bool IsTerm(StepKind kind) noexcept { return kind >= StepKind::kText; }

// Whether a step is about the wave's channel, written once per output
// when several are set up together.
bool AboutChannel(const SetupStep& step) noexcept {
  switch (step.kind) {
    case StepKind::kWriteChannelCompare:
    case StepKind::kPinRoute:
    case StepKind::kPinOutput:
    case StepKind::kPinDirection:
    case StepKind::kPinHeldLow:
    case StepKind::kCompareToggle:
    case StepKind::kCompareClear:
      return true;
    default:
      return step.name.find(u'#') != std::u16string_view::npos;
  }
}

// `values` as for one output of several.
SetupValues ForChannel(const SetupValues& values, const ChannelValues& channel) noexcept {
  SetupValues one = values;
  one.pin = channel.pin;
  one.duty = channel.duty;
  one.heldLow = channel.heldLow;
  one.channels = {};
  return one;
}

// Does the divisor select no bit at all? The watchdog's 2K cycles are
// WDP3:0 = 0000, a term that writes nothing.
bool SelectsNothing(const TimerRow& timer, std::uint32_t prescaler) noexcept {
  for (const ClockSelect& select : timer.clockSelects) {
    if (select.divisor == prescaler) return select.constant.empty() && select.bitDigits.empty();
  }
  return false;
}

void AppendTerm(FragmentText& out, const TimerRow& timer, const SetupStep& step,
                const SetupValues& values) {
  switch (step.kind) {
    case StepKind::kText:
      AppendNamingChannel(out, step.name, values.pin);
      return;
    case StepKind::kBit:
      out << u"_BV("sv;
      AppendNamingChannel(out, step.name, values.pin);
      out << u')';
      return;
    case StepKind::kDivisorSelect:
      AppendClockSelect(out, timer, values.prescaler);
      return;
    case StepKind::kCompareToggle:
      out.Bit(timer.names->Channel(values.pin->channel)->toggle);
      return;
    case StepKind::kCompareClear:
      out.Bit(timer.names->Channel(values.pin->channel)->clear);
      return;
    case StepKind::kTop:
      AppendValue(out, values.top, static_cast<ValueFormat>(step.number));
      return;
    case StepKind::kDuty:
      AppendValue(out, values.duty, static_cast<ValueFormat>(step.number));
      return;
    default:
      return;
  }
}

// The terms at the start of `terms`, up to the next statement, joined by
// '|', "0" where none is written; returns how many steps they took. The
// compare output's bit is left out while the pin is held low.
std::size_t AppendTerms(FragmentText& out, const TimerRow& timer,
                        std::span<const SetupStep> terms, const SetupValues& values) {
  std::size_t count = 0;
  bool wrote = false;
  const auto append = [&](const SetupStep& term, const SetupValues& termValues) {
    if (term.kind == StepKind::kCompareClear && termValues.heldLow) return;
    if (term.kind == StepKind::kDivisorSelect && SelectsNothing(timer, values.prescaler)) return;
    if (wrote) out << u'|';
    AppendTerm(out, timer, term, termValues);
    wrote = true;
  };
  for (; count < terms.size() && IsTerm(terms[count].kind); ++count) {
    if (values.channels.empty() || !AboutChannel(terms[count])) {
      append(terms[count], values);
      continue;
    }
    for (const ChannelValues& channel : values.channels) {
      append(terms[count], ForChannel(values, channel));
    }
  }
  if (!wrote) out << u'0';
  return count;
}

void AppendRegister(FragmentText& out, const TimerRow& timer, const SetupStep& step,
                    const SetupValues& values) {
  out << u"  "sv << timer.registerPrefix;
  if (step.kind == StepKind::kWriteChannelCompare) {
    out << timer.names->Channel(values.pin->channel)->compare;
  } else {
    AppendNamingChannel(out, step.name, values.pin);
  }
}

void AppendPinLine(FragmentText& out, StepKind kind, const SetupValues& values) {
  const OutputPin& pin = *values.pin;
  switch (kind) {
    case StepKind::kPinRoute:
      if (!pin.route.empty()) (out << u"  "sv << pin.route).EndLine();
      return;
    case StepKind::kPinOutput:
      out << u"  PORT"sv << pin.port << u".DIRSET=PIN"sv;
      (out.Decimal(pin.bit) << u"_bm;"sv).EndLine();
      return;
    case StepKind::kPinDirection:
      out << u"  DDR"sv << pin.port << u"|=_BV(DD"sv << pin.port;
      (out.Decimal(pin.bit) << u");"sv).EndLine();
      return;
    case StepKind::kPinHeldLow:
      if (!values.heldLow) return;
      (out << values.heldLowComment).EndLine();
      out << u"  PORT"sv << pin.port << u"&=~_BV(P"sv << pin.port;
      (out.Decimal(pin.bit) << u");"sv).EndLine();
      return;
    default:
      return;
  }
}

}  // namespace

void AppendSetupSteps(FragmentText& out, const TimerRow& timer, std::span<const SetupStep> steps,
                      const SetupValues& values) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const SetupStep& step = steps[i];
    if (!values.channels.empty() && AboutChannel(step)) {
      // The statement and its terms, once for each output.
      std::size_t terms = 0;
      while (i + 1 + terms < steps.size() && IsTerm(steps[i + 1 + terms].kind)) ++terms;
      for (const ChannelValues& channel : values.channels) {
        AppendSetupSteps(out, timer, steps.subspan(i, terms + 1), ForChannel(values, channel));
      }
      i += terms;
      continue;
    }
    const std::span<const SetupStep> terms = steps.subspan(i + 1);
    switch (step.kind) {
      case StepKind::kWrite:
      case StepKind::kWriteChannelCompare:
        AppendRegister(out, timer, step, values);
        out << u'=';
        i += AppendTerms(out, timer, terms, values);
        break;
      case StepKind::kSet:
        AppendRegister(out, timer, step, values);
        out << u"|="sv;
        i += AppendTerms(out, timer, terms, values);
        break;
      case StepKind::kClear:
        AppendRegister(out, timer, step, values);
        out << u"&=~("sv;
        i += AppendTerms(out, timer, terms, values);
        out << u')';
        break;
      case StepKind::kWaitUntilSet: {
        // Several bits in parentheses: & binds tighter than |.
        const bool several = terms.size() > 1 && IsTerm(terms[1].kind);
        out << u"  while(!("sv << step.name << u'&';
        if (several) out << u'(';
        i += AppendTerms(out, timer, terms, values);
        if (several) out << u')';
        out << u"))"sv;
        break;
      }
      case StepKind::kWaitWhileSet: {
        const bool several = terms.size() > 1 && IsTerm(terms[1].kind);
        out << u"  while("sv << step.name << u'&';
        if (several) out << u'(';
        i += AppendTerms(out, timer, terms, values);
        if (several) out << u')';
        out << u')';
        break;
      }
      case StepKind::kProtectedWrite:
        out << u"  _PROTECTED_WRITE("sv << step.name << u',';
        i += AppendTerms(out, timer, terms, values);
        out << u')';
        break;
      case StepKind::kTimedWrite: {
        // sts reaches every I/O register by its data address, so one form
        // serves WDTCR in I/O space and WDTCSR in memory space; the value
        // is the next statement's terms.
        out << u"  __asm__ __volatile__(\"in __tmp_reg__,__SREG__\\n\\tcli\\n\\tsts %0,%1\\n\\t"sv
            << u"sts %0,%2\\n\\tout __SREG__,__tmp_reg__\"::\"n\"(_SFR_MEM_ADDR("sv << step.name
            << u")),\"r\"((uint8_t)("sv;
        i += AppendTerms(out, timer, terms, values);
        out << u")),\"r\"((uint8_t)("sv;
        ++i;  // the kWrite that gives the value
        i += AppendTerms(out, timer, steps.subspan(i + 1), values);
        out << u")))"sv;
        break;
      }
      case StepKind::kCall:
        out << u"  "sv << step.name << u"()"sv;
        break;
      case StepKind::kDelayMicroseconds:
        // Rounded up, so the wait is never short: 800 cycles for 100 us at 8 MHz.
        out << u"  __builtin_avr_delay_cycles("sv;
        out.Decimal((std::uint64_t{values.systemClock} * step.number + 999'999) / 1'000'000);
        out << u')';
        break;
      default:
        // A pin's line is whole; a term with no statement before it, none.
        AppendPinLine(out, step.kind, values);
        continue;
    }
    (out << u';').EndLine();
  }
}

}  // namespace kalvo
