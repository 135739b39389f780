#include "core/fragment.h"

#include "core/number_text.h"

namespace kalvo {
namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";

void AppendBit(std::u16string& out, std::u16string_view name) {
  out += u"_BV(";
  out += name;
  out += u')';
}

// _BV(CSn2)|_BV(CSn0) for the divisor's clock-select digits.
void AppendClockSelect(std::u16string& out, const CtcTimer& timer, std::uint32_t prescaler) {
  for (const ClockSelect& select : timer.clockSelects) {
    if (select.divisor != prescaler) continue;
    for (std::size_t i = 0; i < select.bitDigits.size(); ++i) {
      if (i != 0) out += u'|';
      out += u"_BV(CS";
      AppendDecimal(out, timer.number);
      out += select.bitDigits[i];
      out += u')';
    }
  }
}

void AppendHeader(std::u16string& out, const FragmentSpec& spec) {
  const Texts& texts = *spec.texts;
  if (spec.part->name != kDefaultPart.name) {
    out += texts.headerPart;
    out += spec.part->name;
    out += kLineEnd;
  }
  if (spec.showTimer) {
    out += texts.headerTimer;
    AppendDecimal(out, spec.timer->number);
    out += kLineEnd;
  }
  out += texts.headerClock;
  AppendDecimal(out, spec.clock);
  out += texts.headerPrescaler;
  AppendDecimal(out, spec.prescaler);
  out += kLineEnd;
  out += texts.headerTop;
  AppendHex(out, spec.top);
  out += kLineEnd;
  if (spec.postscale > 1) {
    out += texts.headerPostscale;
    AppendDecimal(out, spec.postscale);
    out += kLineEnd;
  }
  out += texts.headerError;
  out += spec.errorCycles;
  out += texts.headerErrorEnd;
  if (spec.achieved != nullptr) {
    out += texts.headerPpm;
    out += spec.achieved->errorPpm;
    out += u"ppm";
    out += kLineEnd;
    out += texts.headerAchievedPeriod;
    out += spec.achieved->period;
    out += texts.headerAchievedFrequency;
    out += spec.achieved->frequency;
    out += u"Hz";
  }
  out += kLineEnd;
  out += texts.headerEnd;
}

void AppendInit(std::u16string& out, const FragmentSpec& spec) {
  const CtcTimer& timer = *spec.timer;
  out += spec.texts->initComment;
  out += u"void KalvoInit(void)\r\n{\r\n";
  if (!timer.clearedRegister.empty()) {
    out += u"  ";
    out += timer.clearedRegister;
    out += u"=0;\r\n";
  }
  out += u"  ";
  if (timer.modeRegister == timer.clockRegister) {
    out += timer.clockRegister;
    out += u'=';
    AppendBit(out, timer.modeBit);
    out += u'|';
  } else {
    out += timer.modeRegister;
    out += u'=';
    AppendBit(out, timer.modeBit);
    out += u";\r\n  ";
    out += timer.clockRegister;
    out += u'=';
  }
  AppendClockSelect(out, timer, spec.prescaler);
  out += u";\r\n  ";
  out += timer.compareRegister;
  out += u"=0x";
  AppendHex(out, spec.top);
  out += u";\r\n  ";
  out += timer.maskRegister;
  out += u"|=";
  AppendBit(out, timer.maskBit);
  out += u";\r\n}\r\n\r\n";
}

void AppendHandler(std::u16string& out, const FragmentSpec& spec) {
  const Texts& texts = *spec.texts;
  if (spec.postscale > 1) {
    out += texts.handlerEvery;
    AppendDecimal(out, spec.postscale);
    out += spec.target.frequency ? texts.handlerEveryFrequency : texts.handlerEveryPeriod;
  } else {
    out += spec.target.frequency ? texts.handlerFrequency : texts.handlerPeriod;
  }
  out += spec.target.number;
  out += spec.target.unit;
  out += u"\r\nISR(";
  out += spec.timer->vector;
  out += u")\r\n{\r\n";
  if (spec.postscale > 1) {
    // The smallest counter that holds K: one byte up to 255 interrupts.
    out +=
        spec.postscale <= 0xFF ? u"  static uint8_t count;\r\n" : u"  static uint16_t count;\r\n";
    out += u"  if (++count < ";
    AppendDecimal(out, spec.postscale);
    out += u") return;\r\n  count = 0;\r\n";
  }
  out += u"\r\n}\r\n";
}

}  // namespace

std::u16string BuildFragment(const FragmentSpec& spec) {
  std::u16string text;
  text.reserve(640);
  AppendHeader(text, spec);
  AppendInit(text, spec);
  AppendHandler(text, spec);
  return text;
}

}  // namespace kalvo
