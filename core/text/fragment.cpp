#include "core/text/fragment.h"

#include <cstring>
#include <iterator>
#include <string>

#include "core/text/core_notes.h"
#include "core/text/fragment_text.h"
#include "core/text/number_text.h"
#include "core/text/proof_line.h"
#include "core/text/setup_text.h"
#include "core/text/timer_name.h"

namespace kalvo {
namespace {

using namespace std::string_view_literals;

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
    case InterruptKind::kPit:
      return texts.pitInterrupt;
    case InterruptKind::kWatchdog:
      return texts.watchdogInterrupt;
    case InterruptKind::kPeriodic:
      break;
  }
  return texts.periodicInterrupt;
}

std::u16string_view AccuracyText(const Texts& texts, ClockAccuracy accuracy) {
  switch (accuracy) {
    case ClockAccuracy::kCrystal:
      return texts.accuracyCrystal;
    case ClockAccuracy::kExternal:
      return texts.accuracyExternal;
    case ClockAccuracy::kInternal32k:
      return texts.accuracyInternal32k;
    case ClockAccuracy::kWatchdog128k:
      return texts.accuracyWatchdog128k;
    case ClockAccuracy::kSystem:
    case ClockAccuracy::kPll:
      break;
  }
  return {};
}

// The clock's notes: the pins it takes, what a sleep asks of it.
void AppendClockNotes(FragmentText& out, const Texts& texts, ClockNote note) {
  switch (note) {
    case ClockNote::kRtcCrystal:
      (out << texts.headerNote << texts.noteRtcCrystal).EndLine();
      return;
    case ClockNote::kRtcExternal:
      (out << texts.headerNote << texts.noteRtcExternal).EndLine();
      return;
    case ClockNote::kAsyncOnXtalPins:
      (out << texts.headerNote << texts.noteAsyncOnXtalPins).EndLine();
      (out << texts.headerNote << texts.noteAsyncSleep).EndLine();
      return;
    case ClockNote::kAsyncOwnPins:
      (out << texts.headerNote << texts.noteAsyncOwnPins).EndLine();
      (out << texts.headerNote << texts.noteAsyncSleep).EndLine();
      return;
    case ClockNote::kNone:
      return;
  }
}

// "//System clock: 20000000Hz", then "//Timer clock: INT32K 32768Hz
// Prescaler: 1", or "... Period: 32768 cycles" for a timer whose period is
// its divisor alone (the PIT, the watchdog), how exact the clock is, and
// its notes.
void AppendTimerClock(FragmentText& out, const FragmentContent& content) {
  const Texts& texts = *content.texts;
  const TimerClock& clock = *content.timerClock;
  ((out << texts.headerClock).Decimal(content.clock) << texts.headerClockEnd).EndLine();
  out << texts.headerTimerClock << clock.name << u' ';
  out.Decimal(content.timerClockHz);
  if (content.timer->bits == 0) {
    (out << texts.headerPeriodCycles).Decimal(content.prescaler) << texts.headerPeriodCyclesEnd;
  } else {
    (out << texts.headerPrescaler).Decimal(content.prescaler);
  }
  out.EndLine();
  (out << texts.headerAccuracy << AccuracyText(texts, clock.accuracy)).EndLine();
  AppendClockNotes(out, texts, clock.note);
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
  const ProofClaim proof = content.part->InterruptProof(
      timer.id, content.timerClock != nullptr ? content.timerClock->source : ClockSource::kSystem);
  if (content.showProof || !proof.Simulated()) AppendProof(out, texts, proof);
  if (content.timerClock != nullptr) {
    AppendTimerClock(out, content);
  } else {
    (out << texts.headerClock).Decimal(content.clock) << texts.headerPrescaler;
    out.Decimal(content.prescaler).EndLine();
  }
  if (timer.bits != 0) AppendTop(out, texts, *timer.interrupt, content.top);
  if (timer.interrupt->kind == InterruptKind::kPit) (out << texts.headerNote << texts.notePitPhase).EndLine();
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
  // The timer stopped, its clock started, its own steps, the clock
  // settled, the interrupt on. The system clock's start belongs to a
  // wave (Timer1 of the ATtiny25/45/85 leaves the PLL there): an
  // interrupt counting CLOCK has never written it, and does not.
  const TimerClock* clock = content.timerClock;
  AppendSetupSteps(out, timer, timer.interrupt->stop, values);
  if (clock != nullptr) AppendSetupSteps(out, timer, clock->start, values);
  AppendSetupSteps(out, timer, timer.interrupt->start, values);
  if (clock != nullptr) AppendSetupSteps(out, timer, clock->ready, values);
  AppendSetupSteps(out, timer, timer.interrupt->enable, values);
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
