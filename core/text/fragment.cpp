#include "core/text/fragment.h"

#include <cstring>
#include <iterator>
#include <string>

#include "core/text/core_notes.h"
#include "core/text/fragment_text.h"
#include "core/text/number_text.h"
#include "core/text/setup_statement.h"
#include "core/text/timer_name.h"

namespace kalvo {
namespace {

using namespace std::string_view_literals;

void AppendProof(FragmentText& out, const Texts& texts, ProofClaim proof) {
  out << texts.headerProof;
  if (proof.Simulated()) {
    out << texts.proofRunIn << SimulatorName(proof.simulator) << texts.proofRunInEnd;
  } else {
    out << texts.proofCompiled;
  }
  out.EndLine();
}

// "//TOP in PER: 15999 (0x3E7F)" for TCA and TCB, "//TOP in OCR4C: ..."
// for Timer4 of the ATmega32U4.
void AppendTopIn(FragmentText& out, const Texts& texts, const TimerRow& timer, std::uint32_t top) {
  out << texts.headerTopIn << timer.instanceInterrupt->topRegister;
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
  if (content.board != nullptr) {
    AppendCoreNotes(out, texts, *content.board, timer, texts.coreMillis);
  }
  const ProofClaim proof = content.part->InterruptProof(timer.id);
  if (content.showProof || !proof.Simulated()) AppendProof(out, texts, proof);
  (out << texts.headerClock).Decimal(content.clock) << texts.headerPrescaler;
  out.Decimal(content.prescaler).EndLine();
  if (timer.instanceInterrupt == nullptr) {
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

// "  TCA0.SINGLE.PER=0x3E7F;", "  OCR4C=0xE7;"
void AppendStatement(FragmentText& out, const TimerRow& timer, const SetupStatement& statement,
                     const FragmentContent& content) {
  AppendSetupStatement(
      out, timer, statement,
      {.top = content.top,
       .prescaler = content.prescaler,
       .duty = 0,
       .pin = nullptr,
       .heldLow = false,
       .heldLowComment = {}});
}

void AppendInit(FragmentText& out, const FragmentContent& content) {
  const TimerRow& timer = *content.timer;
  (out << content.texts->initComment).EndLine();
  (out << u"void KalvoInit(void)"sv).EndLine();
  (out << u'{').EndLine();
  if (timer.instanceInterrupt != nullptr) {
    for (const SetupStatement& statement : timer.instanceInterrupt->stop) {
      AppendStatement(out, timer, statement, content);
    }
    for (const SetupStatement& statement : timer.instanceInterrupt->start) {
      AppendStatement(out, timer, statement, content);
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
  if (timer.instanceInterrupt != nullptr && timer.instanceInterrupt->clearFlag) {
    AppendStatement(out, timer, *timer.instanceInterrupt->clearFlag, content);
  }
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
