#include "core/text/fragment.h"

#include <cstring>
#include <iterator>
#include <string>

#include "core/text/core_notes.h"
#include "core/text/fragment_text.h"
#include "core/text/number_text.h"
#include "core/text/setup_text.h"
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
// for Timer4 of the ATmega32U4; "//CTC TOP: 0x3E7F" in CTC mode.
void AppendTop(FragmentText& out, const Texts& texts, const InterruptSetup& interrupt,
               std::uint32_t top) {
  if (interrupt.kind == InterruptKind::kCompareMatch) {
    (out << texts.headerTop).Hex(top).EndLine();
    return;
  }
  out << texts.headerTopIn << interrupt.topRegister;
  (out << texts.headerTopInValue).Decimal(top) << u" (0x"sv;
  (out.Hex(top) << u')').EndLine();
}

std::u16string_view InterruptName(const Texts& texts, InterruptKind kind) {
  switch (kind) {
    case InterruptKind::kCompareMatch:
      return texts.compareMatchInterrupt;
    case InterruptKind::kOverflow:
      return texts.overflowInterrupt;
    case InterruptKind::kPeriodic:
      break;
  }
  return texts.periodicInterrupt;
}

void AppendHeader(FragmentText& out, const FragmentContent& content) {
  const Texts& texts = *content.texts;
  if (content.part != &kDefaultPart) {
    (out << texts.headerPart << content.part->name).EndLine();
  }
  const TimerRow& timer = *content.timer;
  if (content.showTimer) AppendTimerName(out << texts.headerTimer, timer).EndLine();
  if (content.board != nullptr) {
    if (content.board->notesInHeader) AppendCoreNotes(out, texts, *content.board, timer, texts.coreMillis);
    AppendTakesOver(out, texts, *content.board, timer);
  }
  const ProofClaim proof = content.part->InterruptProof(timer.id);
  if (content.showProof || !proof.Simulated()) AppendProof(out, texts, proof);
  (out << texts.headerClock).Decimal(content.clock) << texts.headerPrescaler;
  out.Decimal(content.prescaler).EndLine();
  AppendTop(out, texts, *timer.interrupt, content.top);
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

void AppendInit(FragmentText& out, const FragmentContent& content) {
  const TimerRow& timer = *content.timer;
  const SetupValues values{.top = content.top,
                           .prescaler = content.prescaler,
                           .systemClock = static_cast<std::uint32_t>(content.clock)};
  (out << content.texts->initComment).EndLine();
  (out << u"void KalvoInit(void)"sv).EndLine();
  (out << u'{').EndLine();
  AppendSetupSteps(out, timer, timer.interrupt->stop, values);
  AppendSetupSteps(out, timer, timer.interrupt->start, values);
  (out << u'}').EndLine().EndLine();
}

void AppendHandler(FragmentText& out, const FragmentContent& content) {
  const Texts& texts = *content.texts;
  const TimerRow& timer = *content.timer;
  out << texts.handlerStart << InterruptName(texts, timer.interrupt->kind);
  if (content.postscale > 1) {
    (out << texts.handlerEvery).Decimal(content.postscale);
    out << (content.target.frequency ? texts.handlerEveryFrequency : texts.handlerEveryPeriod);
  } else {
    out << (content.target.frequency ? texts.handlerFrequency : texts.handlerPeriod);
  }
  (out << content.target.number << content.target.unit).EndLine();
  (out << u"ISR("sv << timer.vector << u')').EndLine();
  (out << u'{').EndLine();
  AppendSetupSteps(out, timer, timer.interrupt->handler, {});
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
