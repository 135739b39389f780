#include "core/text/fragment.h"

#include <cstring>
#include <iterator>
#include <string>

#include "core/text/fragment_text.h"
#include "core/text/number_text.h"
#include "core/text/timer_name.h"

namespace kalvo {
namespace {

using namespace std::string_view_literals;

// "//Note: TCB3 counts millis() in the Arduino core, ...", one line for each
// use the board's core makes of the timer.
void AppendCoreNotes(FragmentText& out, const Texts& texts, const Board& board,
                     const TimerRow& timer) {
  for (const CoreTimerUse& use : board.coreUses) {
    if (use.timer != timer.id) continue;
    AppendTimerName(out << texts.headerNote, timer);
    switch (use.use) {
      case CoreUse::kMillis:
        out << texts.coreMillis;
        break;
      case CoreUse::kPwm:
        out << texts.corePwm << use.pins << texts.corePwmEnd;
        break;
      case CoreUse::kClock:
        out << texts.coreClock << use.pins << texts.coreClockEnd;
        break;
      case CoreUse::kTone:
        out << texts.coreTone;
        break;
      case CoreUse::kServo:
        out << texts.coreServo;
        break;
    }
    out.EndLine();
  }
}

void AppendProof(FragmentText& out, const Texts& texts, const TimerRow& timer) {
  out << texts.headerProof;
  (out << (timer.proof == Proof::kSimulated ? texts.proofSimulated : texts.proofCompiled))
      .EndLine();
}

// "//TOP in PER: 15999 (0x3E7F)" for TCA and TCB.
void AppendTopIn(FragmentText& out, const Texts& texts, const TimerRow& timer, std::uint32_t top) {
  out << texts.headerTopIn << (timer.id.kind == TimerKind::kTca ? u"PER"sv : u"CCMP"sv);
  (out << texts.headerTopInValue).Decimal(top) << u" (0x"sv;
  (out.Hex(top) << u')').EndLine();
}

void AppendHeader(FragmentText& out, const FragmentContent& content) {
  const Texts& texts = *content.texts;
  if (content.part != &kDefaultPart) {
    (out << texts.headerPart << content.part->name).EndLine();
  }
  const TimerRow& timer = *content.timer;
  if (content.showTimer) AppendTimerName(out << texts.headerTimer, timer).EndLine();
  if (content.board != nullptr) AppendCoreNotes(out, texts, *content.board, timer);
  if (content.showProof || timer.proof != Proof::kSimulated) AppendProof(out, texts, timer);
  (out << texts.headerClock).Decimal(content.clock) << texts.headerPrescaler;
  out.Decimal(content.prescaler).EndLine();
  if (timer.id.kind == TimerKind::kClassic) {
    (out << texts.headerTop).Hex(content.top).EndLine();
  } else {
    AppendTopIn(out, texts, timer, content.top);
  }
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

// TCAn, stopped and hard-reset first: the reset leaves split mode and any
// compare or waveform setting an earlier user (an Arduino core's PWM) made,
// and it only acts while the timer is off. In normal mode the counter runs
// 0 .. PER and wraps, with an overflow interrupt at each wrap.
void AppendTcaInit(FragmentText& out, const TimerRow& timer, const FragmentContent& content) {
  (out << u"  "sv << timer.label << u".SINGLE.CTRLA=0;"sv).EndLine();
  (out << u"  "sv << timer.label << u".SINGLE.CTRLESET=TCA_SINGLE_CMD_RESET_gc;"sv).EndLine();
  (out << u"  "sv << timer.label << u".SINGLE.PER=0x"sv).Hex(content.top) << u';';
  out.EndLine();
  (out << u"  "sv << timer.label << u".SINGLE.INTCTRL=TCA_SINGLE_OVF_bm;"sv).EndLine();
  out << u"  "sv << timer.label << u".SINGLE.CTRLA="sv;
  (AppendGroupClockSelect(out, timer, content.prescaler) << u"|TCA_SINGLE_ENABLE_bm;"sv).EndLine();
}

// TCBn in periodic-interrupt mode: the counter runs 0 .. CCMP and restarts,
// with the CAPT interrupt at each restart. Event input off, so nothing but
// the count restarts it.
void AppendTcbInit(FragmentText& out, const TimerRow& timer, const FragmentContent& content) {
  (out << u"  "sv << timer.label << u".CTRLA=0;"sv).EndLine();
  (out << u"  "sv << timer.label << u".CTRLB=TCB_CNTMODE_INT_gc;"sv).EndLine();
  (out << u"  "sv << timer.label << u".EVCTRL=0;"sv).EndLine();
  (out << u"  "sv << timer.label << u".CNT=0;"sv).EndLine();
  (out << u"  "sv << timer.label << u".CCMP=0x"sv).Hex(content.top) << u';';
  out.EndLine();
  (out << u"  "sv << timer.label << u".INTCTRL=TCB_CAPT_bm;"sv).EndLine();
  out << u"  "sv << timer.label << u".CTRLA="sv;
  (AppendGroupClockSelect(out, timer, content.prescaler) << u"|TCB_ENABLE_bm;"sv).EndLine();
}

void AppendInit(FragmentText& out, const FragmentContent& content) {
  const TimerRow& timer = *content.timer;
  (out << content.texts->initComment).EndLine();
  (out << u"void KalvoInit(void)"sv).EndLine();
  (out << u'{').EndLine();
  if (timer.id.kind != TimerKind::kClassic) {
    if (timer.id.kind == TimerKind::kTca) {
      AppendTcaInit(out, timer, content);
    } else {
      AppendTcbInit(out, timer, content);
    }
    (out << u'}').EndLine().EndLine();
    return;
  }
  if (!timer.clearedRegister.empty()) (out << u"  "sv << timer.clearedRegister << u"=0;"sv).EndLine();
  (out << u"  "sv << timer.modeRegister << u'=').Bit(timer.modeBit);
  // One statement when the mode bit shares its register with the clock select.
  if (timer.ModeAndClockInOneRegister()) {
    out << u'|';
  } else {
    (out << u';').EndLine() << u"  "sv << timer.clockRegister << u'=';
  }
  AppendClockSelect(out, timer, content.prescaler);
  (out << u';').EndLine();
  (out << u"  "sv << timer.compareRegister << u"=0x"sv).Hex(content.top) << u';';
  out.EndLine();
  if (!timer.matchRegister.empty()) {
    (out << u"  "sv << timer.matchRegister << u"=0x"sv).Hex(content.top) << u';';
    out.EndLine();
  }
  (out << u"  "sv << timer.maskRegister << u"|="sv).Bit(timer.maskBit) << u';';
  out.EndLine();
  (out << u'}').EndLine().EndLine();
}

// The newer parts do not clear TCA's and TCB's flags on entry: left set,
// the interrupt would come again at once, forever.
void AppendFlagClear(FragmentText& out, const TimerRow& timer) {
  if (timer.id.kind == TimerKind::kTca) {
    (out << u"  "sv << timer.label << u".SINGLE.INTFLAGS=TCA_SINGLE_OVF_bm;"sv).EndLine();
  } else {
    (out << u"  "sv << timer.label << u".INTFLAGS=TCB_CAPT_bm;"sv).EndLine();
  }
}

void AppendHandler(FragmentText& out, const FragmentContent& content) {
  const Texts& texts = *content.texts;
  if (content.postscale > 1) {
    (out << texts.handlerEvery).Decimal(content.postscale);
    out << (content.target.frequency ? texts.handlerEveryFrequency : texts.handlerEveryPeriod);
  } else {
    out << (content.target.frequency ? texts.handlerFrequency : texts.handlerPeriod);
  }
  (out << content.target.number << content.target.unit).EndLine();
  const TimerRow& timer = *content.timer;
  (out << u"ISR("sv << timer.vector << u')').EndLine();
  (out << u'{').EndLine();
  if (timer.id.kind != TimerKind::kClassic) AppendFlagClear(out, timer);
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
  FragmentText out;
  AppendHeader(out, content);
  AppendInit(out, content);
  AppendHandler(out, content);
  return out.Done(content.lineEnd);
}

}  // namespace kalvo
