#include "core/text/wave_fragment.h"

#include "core/text/core_notes.h"
#include "core/text/fragment_text.h"
#include "core/text/number_text.h"
#include "core/text/setup_statement.h"
#include "core/text/timer_name.h"

namespace kalvo {
namespace {

using namespace std::string_view_literals;

// "_BV(WGMn3)|_BV(WGMn2)" for the digits u"32", after a "|" unless first.
void AppendWgmBits(FragmentText& out, const ClassicNames& names, std::u16string_view digits,
                   bool& first) {
  for (const char16_t digit : digits) {
    if (!first) out << u'|';
    first = false;
    out.Bit(names.wgm[digit - u'0']);
  }
}

// The COM bits that connect the pin: toggle on each match for the square
// wave, clear on match (non-inverting) for PWM.
std::u16string_view ComBit(const CompareChannel& channel, WaveMode mode) {
  return mode == WaveMode::kToggle ? channel.toggle : channel.clear;
}

std::u16string_view ModeHeader(const WaveTexts& wave, const WaveRow& row, WaveMode mode) {
  if (const StatementWave* statements = row.shape.setting->statements) {
    switch (statements->header) {
      case WaveHeader::kFrequencyMode:
        return wave.headerFrequencyMode;
      case WaveHeader::kSingleSlope:
        return wave.headerSingleSlope;
      case WaveHeader::kDualSlope:
        return wave.headerDualSlope;
      case WaveHeader::kEightBitPwm:
        return wave.headerEightBitPwm;
      case WaveHeader::kEightBitSquare:
        return wave.headerEightBitSquare;
      case WaveHeader::kNormalToggle:
        return wave.headerNormalToggle;
      case WaveHeader::kFastPwm:
        return wave.headerFastPwm;
      case WaveHeader::kPhaseFrequencyPwm:
        return wave.headerPhaseFrequencyPwm;
      case WaveHeader::kClearOnOcr1cToggle:
        return wave.headerClearOnOcr1cToggle;
    }
  }
  return mode == WaveMode::kToggle    ? wave.headerToggle
         : mode == WaveMode::kFastPwm ? wave.headerFastPwm
                                      : wave.headerPhasePwm;
}

// What the board's core does with the timer. The classic boards' cores
// keep Timer0 for millis(), one line; a board with notes on its timers
// (the Nano Every) gets them, and one more where the timer clocks the
// core's millis() timer.
void AppendBoardNotes(FragmentText& out, const WaveFragmentContent& content) {
  const Board& board = *content.board;
  const WaveTexts& wave = *content.waveTexts;
  const TimerRow& timer = *content.row->timer;
  if (board.coreUses.empty()) {
    if (board.coreTimer == timer.id) (out << wave.headerCoreTimer0).EndLine();
    return;
  }
  AppendCoreNotes(out, *content.texts, board, timer, wave.coreMillis);
  if (board.coreTimerClock != nullptr && *board.coreTimerClock == timer.id) {
    AppendTimerName(out << content.texts->headerNote, timer) << wave.coreMillisClock;
    out.EndLine();
  }
}

void AppendHeader(FragmentText& out, const WaveFragmentContent& content) {
  const Texts& texts = *content.texts;
  const WaveTexts& wave = *content.waveTexts;
  const WaveRow& row = *content.row;
  const StatementWave* statements = row.shape.setting->statements;
  if (content.part != &kDefaultPart) (out << texts.headerPart << content.part->name).EndLine();
  AppendTimerName(out << texts.headerTimer, *row.timer).EndLine();
  // The waves set up by statements are the newer timers', Timer4 of the
  // ATmega32U4's and Timer1 of the ATtiny25/45/85's, which always say how
  // they are proven; every other wave says it when asked. A simulated one
  // names the pin a simulator measured.
  if (statements != nullptr || content.showProof) {
    const ProofClaim proof =
        content.part->WaveProof(*row.timer, content.mode, row.pin->channel);
    out << texts.headerProof;
    if (proof.Simulated()) {
      out << texts.proofMeasuredOn << PortPinName(*row.pin) << texts.proofMeasuredIn;
      out << SimulatorName(proof.simulator) << texts.proofMeasuredEnd;
    } else {
      out << texts.proofCompiled;
    }
    out.EndLine();
  }
  out << wave.headerPin << PinSignalName(*row.pin) << u" = "sv << PortPinName(*row.pin);
  if (content.board != nullptr) {
    if (const BoardPin* boardPin = content.board->Pin(row.pin->timer, row.pin->channel)) {
      out << wave.headerBoardPin << boardPin->name << u')';
    }
  }
  out.EndLine();
  if (row.timer->pllHz != 0) {
    (out << wave.headerPllClock).Decimal(row.timer->pllHz) << wave.headerPllSystemClock;
    out.Decimal(content.clock);
  } else {
    (out << texts.headerClock).Decimal(content.clock);
  }
  out << texts.headerPrescaler;
  out.Decimal(row.prescaler).EndLine();
  out << ModeHeader(wave, row, content.mode);
  const std::u16string_view top = TopRegister(row);
  if (!top.empty()) out << top << u" = "sv;
  out.Decimal(row.top) << u" (0x"sv;
  out.Hex(row.top) << u')';
  out.EndLine();
  (out << wave.headerTarget << content.target.number << content.target.unit).EndLine();
  out << wave.headerFrequency << content.frequency << wave.headerPpm << content.errorPpm;
  (out << u"ppm"sv).EndLine();
  if (HasDuty(row)) {
    out << wave.headerDuty << content.dutyPercent << wave.headerDutyHigh;
    out.Decimal(static_cast<std::int64_t>(content.dutyHigh)) << wave.headerDutyOf;
    out.Decimal(static_cast<std::int64_t>(row.Steps())) << wave.headerDutyBits;
    (out << content.dutyBits << wave.headerDutyBitsEnd).EndLine();
  }
  if (row.timer->pllHz != 0) (out << wave.headerPllAccuracy).EndLine();
  if (content.board != nullptr) AppendBoardNotes(out, content);
  if (statements != nullptr && statements->endsSplitMode) (out << wave.headerSplitMode).EndLine();
  out.EndLine();
}

// TCA, TCB, Timer4 of the ATmega32U4 and Timer1 of the ATtiny25/45/85:
// the timer's statements, a TCA's or TCB's name before each register.
void AppendStatementInit(FragmentText& out, const WaveFragmentContent& content) {
  const WaveRow& row = *content.row;
  const StatementWave& statements = *row.shape.setting->statements;
  const StatementValues values{
      .top = row.top,
      .prescaler = row.prescaler,
      .duty = DutyValue(row, content.dutyHigh),
      .pin = row.pin,
      .heldLow = statements.highThroughMatch && HasDuty(row) && content.dutyHigh == 0,
      .heldLowComment = content.waveTexts->steadyLowComment,
      .systemClock = static_cast<std::uint32_t>(content.clock)};
  (out << content.waveTexts->initComment).EndLine();
  (out << u"void KalvoInit(void)"sv).EndLine();
  (out << u'{').EndLine();
  for (const SetupStatement& statement : statements.stop) {
    AppendSetupStatement(out, *row.timer, statement, values);
  }
  for (const SetupStatement& statement : statements.start) {
    AppendSetupStatement(out, *row.timer, statement, values);
  }
  (out << u'}').EndLine();
}

void AppendInit(FragmentText& out, const WaveFragmentContent& content) {
  const WaveRow& row = *content.row;
  if (row.shape.setting->statements != nullptr) return AppendStatementInit(out, content);
  const ClassicNames& names = *row.timer->names;
  const CompareChannel& channel = *names.Channel(row.pin->channel);
  const WaveSetting& setting = *row.shape.setting;
  const OutputPin& pin = *row.pin;
  const bool twoControls = !names.controlB.empty();
  const std::u16string_view lastControl = twoControls ? names.controlB : names.controlA;
  const bool heldLow = content.mode == WaveMode::kFastPwm && content.dutyHigh == 0;
  (out << content.waveTexts->initComment).EndLine();
  (out << u"void KalvoInit(void)"sv).EndLine();
  (out << u'{').EndLine();
  // The pin an output; then the timer stopped, in normal mode, where TOP
  // and the duty are written straight through (PWM modes buffer them until
  // the counter next wraps).
  AppendPinDirection(out, pin);
  if (heldLow) AppendPinHeldLow(out, pin, content.waveTexts->steadyLowComment);
  (out << u"  "sv << lastControl << u"=0;"sv).EndLine();
  if (twoControls) (out << u"  "sv << names.controlA << u"=0;"sv).EndLine();
  (out << u"  "sv << names.counter << u"=0;"sv).EndLine();
  const std::u16string_view top = TopRegister(row);
  if (!top.empty()) {
    (out << u"  "sv << top << u'=').Decimal(row.top) << u';';
    out.EndLine();
  }
  if (content.mode != WaveMode::kToggle) {
    out << u"  "sv << channel.compare << u'=';
    (out.Decimal(DutyValue(row, content.dutyHigh)) << u';').EndLine();
  }
  // The mode and the compare output; the clock select last starts the timer.
  bool first = true;
  if (twoControls) {
    out << u"  "sv << names.controlA << u'=';
    if (!heldLow) {
      out.Bit(ComBit(channel, content.mode));
      first = false;
    }
    AppendWgmBits(out, names, setting.wgmA, first);
    if (first) out << u'0';
    (out << u';').EndLine();
    first = true;
    out << u"  "sv << names.controlB << u'=';
    AppendWgmBits(out, names, setting.wgmB, first);
  } else {
    out << u"  "sv << names.controlA << u'=';
    AppendWgmBits(out, names, setting.wgmA, first);
    AppendWgmBits(out, names, setting.wgmB, first);
    if (!heldLow) (out << u'|').Bit(ComBit(channel, content.mode));
  }
  if (!first) out << u'|';
  AppendClockSelect(out, *row.timer, row.prescaler);
  (out << u';').EndLine();
  (out << u'}').EndLine();
}

}  // namespace

std::u16string PinSignalName(const OutputPin& pin) {
  if (pin.timer.kind != TimerKind::kClassic) {
    std::u16string name = u"WO";
    if (pin.channel != 0) name += pin.channel;
    return name;
  }
  std::u16string name = u"OC";
  AppendDecimal(name, pin.timer.instance);
  if (pin.channel != 0) name += pin.channel;
  return name;
}

std::u16string PortPinName(const OutputPin& pin) {
  std::u16string name = u"P";
  name += pin.port;
  AppendDecimal(name, pin.bit);
  return name;
}

std::u16string_view TopRegister(const WaveRow& row) {
  if (const StatementWave* statements = row.shape.setting->statements) {
    return statements->topRegister;
  }
  switch (row.shape.setting->topPlace) {
    case TopPlace::kCompareA:
      return row.timer->compareRegister;
    case TopPlace::kCapture:
      return row.timer->names->capture;
    case TopPlace::kFixed:
      break;
  }
  return {};
}

bool HasDuty(const WaveRow& row) noexcept {
  const WaveSetting& setting = *row.shape.setting;
  return setting.mode != WaveMode::kToggle ||
         (setting.statements != nullptr && setting.statements->halfDuty);
}

std::u16string DutyRegister(const WaveRow& row) {
  if (!HasDuty(row)) return {};
  if (const StatementWave* statements = row.shape.setting->statements) {
    std::u16string name(statements->dutyRegister);
    for (char16_t& c : name) {
      if (c == u'#') c = row.pin->channel;
    }
    return name;
  }
  return std::u16string(row.timer->names->Channel(row.pin->channel)->compare);
}

std::uint32_t DutyValue(const WaveRow& row, std::uint64_t dutyHigh) noexcept {
  // TCA and TCB compare with the high steps themselves (0 is 0 %); a
  // classic timer's fast PWM, and Timer4's, stays high through the
  // matching step.
  const StatementWave* statements = row.shape.setting->statements;
  const bool throughMatch = statements != nullptr
                                ? statements->highThroughMatch
                                : row.shape.setting->mode == WaveMode::kFastPwm;
  if (throughMatch) return dutyHigh == 0 ? 0 : static_cast<std::uint32_t>(dutyHigh - 1);
  return static_cast<std::uint32_t>(dutyHigh);
}

std::u16string BuildWaveFragment(const WaveFragmentContent& content) {
  FragmentText out;
  AppendHeader(out, content);
  AppendInit(out, content);
  return out.Done(content.lineEnd);
}

}  // namespace kalvo
