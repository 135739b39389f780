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

void AppendHeader(std::u16string& out, const FragmentContent& content) {
  const Texts& texts = *content.texts;
  if (content.part->name != kDefaultPart.name) {
    out += texts.headerPart;
    out += content.part->name;
    out += kLineEnd;
  }
  if (content.showTimer) {
    out += texts.headerTimer;
    AppendDecimal(out, content.timer->number);
    out += kLineEnd;
  }
  out += texts.headerClock;
  AppendDecimal(out, content.clock);
  out += texts.headerPrescaler;
  AppendDecimal(out, content.prescaler);
  out += kLineEnd;
  out += texts.headerTop;
  AppendHex(out, content.top);
  out += kLineEnd;
  if (content.postscale > 1) {
    out += texts.headerPostscale;
    AppendDecimal(out, content.postscale);
    out += kLineEnd;
  }
  out += texts.headerError;
  out += content.errorCycles;
  out += texts.headerErrorEnd;
  if (content.achieved != nullptr) {
    out += texts.headerPpm;
    out += content.achieved->errorPpm;
    out += u"ppm";
    out += kLineEnd;
    out += texts.headerAchievedPeriod;
    out += content.achieved->period;
    out += texts.headerAchievedFrequency;
    out += content.achieved->frequency;
    out += u"Hz";
  }
  out += kLineEnd;
  out += texts.headerEnd;
}

void AppendInit(std::u16string& out, const FragmentContent& content) {
  const CtcTimer& timer = *content.timer;
  out += content.texts->initComment;
  out += u"void KalvoInit(void)\r\n{\r\n";
  if (!timer.clearedRegister.empty()) {
    out += u"  ";
    out += timer.clearedRegister;
    out += u"=0;\r\n";
  }
  out += u"  ";
  out += timer.modeRegister;
  out += u'=';
  AppendBit(out, timer.modeBit);
  // One statement when the mode bit shares its register with the clock select.
  if (timer.modeRegister == timer.clockRegister) {
    out += u'|';
  } else {
    out += u";\r\n  ";
    out += timer.clockRegister;
    out += u'=';
  }
  AppendClockSelect(out, timer, content.prescaler);
  out += u";\r\n  ";
  out += timer.compareRegister;
  out += u"=0x";
  AppendHex(out, content.top);
  out += u";\r\n  ";
  out += timer.maskRegister;
  out += u"|=";
  AppendBit(out, timer.maskBit);
  out += u";\r\n}\r\n\r\n";
}

void AppendHandler(std::u16string& out, const FragmentContent& content) {
  const Texts& texts = *content.texts;
  if (content.postscale > 1) {
    out += texts.handlerEvery;
    AppendDecimal(out, content.postscale);
    out += content.target.frequency ? texts.handlerEveryFrequency : texts.handlerEveryPeriod;
  } else {
    out += content.target.frequency ? texts.handlerFrequency : texts.handlerPeriod;
  }
  out += content.target.number;
  out += content.target.unit;
  out += u"\r\nISR(";
  out += content.timer->vector;
  out += u")\r\n{\r\n";
  if (content.postscale > 1) {
    // The smallest counter that holds K: one byte up to 255 interrupts.
    out += content.postscale <= 0xFF ? u"  static uint8_t count;\r\n"
                                     : u"  static uint16_t count;\r\n";
    out += u"  if (++count < ";
    AppendDecimal(out, content.postscale);
    out += u") return;\r\n  count = 0;\r\n";
  }
  out += u"\r\n}\r\n";
}

}  // namespace

std::u16string BuildFragment(const FragmentContent& content) {
  std::u16string text;
  text.reserve(640);
  AppendHeader(text, content);
  AppendInit(text, content);
  AppendHandler(text, content);
  return text;
}

}  // namespace kalvo
