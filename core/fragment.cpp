#include "core/fragment.h"

#include <cstring>
#include <iterator>
#include <string>

#include "core/fragment_text.h"
#include "core/number_text.h"

namespace kalvo {
namespace {

using namespace std::string_view_literals;

// Two names from one timer row, most often the same literal.
bool SameText(std::u16string_view a, std::u16string_view b) noexcept {
  return a.size() == b.size() && (a.data() == b.data() || a == b);
}

template <typename Out>
void AppendHeader(Out& out, const FragmentContent& content) {
  const Texts& texts = *content.texts;
  if (content.part != &kDefaultPart) {
    (out << texts.headerPart << content.part->name).EndLine();
  }
  if (content.showTimer) (out << texts.headerTimer).Decimal(content.timer->number).EndLine();
  (out << texts.headerClock).Decimal(content.clock) << texts.headerPrescaler;
  out.Decimal(content.prescaler).EndLine();
  (out << texts.headerTop).Hex(content.top).EndLine();
  if (content.postscale > 1) {
    (out << texts.headerPostscale).Decimal(content.postscale).EndLine();
  }
  out << texts.headerError << content.errorCycles << texts.headerErrorEnd;
  if (content.achieved != nullptr) {
    (out << texts.headerPpm << content.achieved->errorPpm << u"ppm"sv).EndLine();
    out << texts.headerAchievedPeriod << content.achieved->period
        << texts.headerAchievedFrequency << content.achieved->frequency << u"Hz"sv;
  }
  out.EndLine().EndLine();
}

template <typename Out>
void AppendInit(Out& out, const FragmentContent& content) {
  const CtcTimer& timer = *content.timer;
  (out << content.texts->initComment).EndLine();
  (out << u"void KalvoInit(void)"sv).EndLine();
  (out << u'{').EndLine();
  if (!timer.clearedRegister.empty()) (out << u"  "sv << timer.clearedRegister << u"=0;"sv).EndLine();
  (out << u"  "sv << timer.modeRegister << u'=').Bit(timer.modeBit);
  // One statement when the mode bit shares its register with the clock select.
  if (SameText(timer.modeRegister, timer.clockRegister)) {
    out << u'|';
  } else {
    (out << u';').EndLine() << u"  "sv << timer.clockRegister << u'=';
  }
  AppendClockSelect(out, timer, content.prescaler);
  (out << u';').EndLine();
  (out << u"  "sv << timer.compareRegister << u"=0x"sv).Hex(content.top) << u';';
  out.EndLine();
  (out << u"  "sv << timer.maskRegister << u"|="sv).Bit(timer.maskBit) << u';';
  out.EndLine();
  (out << u'}').EndLine().EndLine();
}

template <typename Out>
void AppendHandler(Out& out, const FragmentContent& content) {
  const Texts& texts = *content.texts;
  if (content.postscale > 1) {
    (out << texts.handlerEvery).Decimal(content.postscale);
    out << (content.target.frequency ? texts.handlerEveryFrequency : texts.handlerEveryPeriod);
  } else {
    out << (content.target.frequency ? texts.handlerFrequency : texts.handlerPeriod);
  }
  (out << content.target.number << content.target.unit).EndLine();
  (out << u"ISR("sv << content.timer->vector << u')').EndLine();
  (out << u'{').EndLine();
  if (content.postscale > 1) {
    // The smallest counter that holds K: one byte up to 255 interrupts.
    out << (content.postscale <= 0xFF ? u"  static uint8_t count;"sv : u"  static uint16_t count;"sv);
    out.EndLine();
    (out << u"  if (++count < "sv).Decimal(content.postscale) << u") return;"sv;
    out.EndLine();
    (out << u"  count = 0;"sv).EndLine();
  }
  out.EndLine();
  (out << u'}').EndLine();
}

}  // namespace

std::u16string BuildFragment(const FragmentContent& content) {
  return GatherText(content.lineEnd, [&content](auto& out) {
    AppendHeader(out, content);
    AppendInit(out, content);
    AppendHandler(out, content);
  });
}

}  // namespace kalvo
