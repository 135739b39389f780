#include "core/text/wave_fragment.h"

#include "core/text/core_notes.h"
#include "core/text/fragment_text.h"
#include "core/text/number_text.h"
#include "core/text/placeholders.h"
#include "core/plan/duty.h"
#include "core/text/setup_text.h"
#include "core/text/timer_name.h"

#include <vector>

namespace kalvo {
namespace {

using namespace std::string_view_literals;

std::u16string_view ModeHeader(const WaveTexts& wave, WaveHeader header) {
  switch (header) {
    case WaveHeader::kToggle:
      return wave.headerToggle;
    case WaveHeader::kFastPwm:
      return wave.headerFastPwm;
    case WaveHeader::kPhasePwm:
      return wave.headerPhasePwm;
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
    case WaveHeader::kPhaseFrequencyPwm:
      return wave.headerPhaseFrequencyPwm;
    case WaveHeader::kClearOnOcr1cToggle:
      break;
  }
  return wave.headerClearOnOcr1cToggle;
}

// What the header says of the pin beyond its name; empty for most pins.
std::u16string_view PinNoteText(const WaveTexts& wave, PinNote note) {
  switch (note) {
    case PinNote::kNone:
      break;
    case PinNote::kSharedByModulator:
      return wave.pinSharedByModulator;
  }
  return {};
}

// "//Timer clock: PLL 64000000Hz, system clock 8000000", for a timer
// counting a clock of its own; then the prescaler, as after the system
// clock.
void AppendClock(FragmentText& out, const WaveFragmentContent& content) {
  const TimerClock& clock = *content.timerClock;
  if (clock.source == ClockSource::kSystem) {
    (out << content.texts->headerClock).Decimal(content.clock);
    return;
  }
  (out << content.waveTexts->headerPllClock).Decimal(clock.hz);
  (out << content.waveTexts->headerPllSystemClock).Decimal(content.clock);
}

// What the board's core does with the timer. The classic boards' cores
// keep Timer0 for millis(), one line; a board with notes on its timers
// (the Nano Every) gets them, and one more where the timer clocks the
// core's millis() timer.
void AppendBoardNotes(FragmentText& out, const WaveFragmentContent& content) {
  const Board& board = *content.board;
  const WaveTexts& wave = *content.waveTexts;
  const TimerRow& timer = *content.row->timer;
  if (!board.notesInHeader) {
    if (board.coreTimer == timer.id) (out << wave.headerCoreTimer0).EndLine();
  } else {
    AppendCoreNotes(out, *content.texts, board, timer, wave.coreMillis);
    if (board.coreTimerClock != nullptr && *board.coreTimerClock == timer.id) {
      AppendTimerName(out << content.texts->headerNote, timer) << wave.coreMillisClock;
      out.EndLine();
    }
  }
  AppendTakesOver(out, *content.texts, board, timer);
}

// "//Proof: ...": a simulated wave names the pin a simulator measured.
void AppendProof(FragmentText& out, const WaveFragmentContent& content) {
  const Texts& texts = *content.texts;
  const WaveRow& row = *content.row;
  const ProofClaim proof = WaveProofOf(*content.part, row, content.timerClock->source, content.mode);
  out << texts.headerProof;
  if (proof.Simulated()) {
    out << texts.proofMeasuredOn;
    if (content.outputs.empty()) {
      out << PortPinName(*row.pin);
    } else {
      for (std::size_t i = 0; i < content.outputs.size(); ++i) {
        out << (i == 0 ? u""sv : u", "sv) << PortPinName(*content.outputs[i].pin);
      }
    }
    out << texts.proofMeasuredIn;
    out << SimulatorName(proof.simulator) << texts.proofMeasuredEnd;
  } else {
    out << texts.proofCompiled;
  }
  out.EndLine();
}

// "1 ms": a pulse as written, with its unit's word.
std::u16string PulseWords(const Texts& texts, const ParsedTarget& pulse) {
  return pulse.number + std::u16string(UnitWord(texts, pulse.unit));
}

// A PWM asked for by its pulse says the pulse it makes in place of the
// duty, and with a range how finely it steps across it.
void AppendPulse(FragmentText& out, const WaveFragmentContent& content) {
  const WaveTexts& wave = *content.waveTexts;
  const PulseFigures& pulse = *content.pulse;
  std::u16string high, steps;
  AppendDecimal(high, static_cast<std::int64_t>(content.dutyHigh));
  AppendDecimal(steps, static_cast<std::int64_t>(content.row->Steps()));
  const PlaceholderValue values[] = {
      {u"pulse", pulse.milliseconds}, {u"high", high}, {u"steps", steps}};
  (out << Filled(wave.headerPulse, values)).EndLine();
  if (!pulse.range) return;
  const std::u16string from = PulseWords(*content.texts, pulse.range->from);
  const std::u16string to = PulseWords(*content.texts, pulse.range->to);
  std::u16string rangeSteps;
  AppendDecimal(rangeSteps, static_cast<std::int64_t>(pulse.rangeSteps));
  const PlaceholderValue rangeValues[] = {{u"from", from},
                                          {u"to", to},
                                          {u"steps", rangeSteps},
                                          {u"step", pulse.stepMicroseconds}};
  (out << Filled(wave.headerPulseRange, rangeValues)).EndLine();
}

// "//Pin: OC1A = PB1 (Arduino D9)".
void AppendPinLine(FragmentText& out, const WaveFragmentContent& content, const OutputPin& pin) {
  out << content.waveTexts->headerPin << PinSignalName(pin) << u" = "sv << PortPinName(pin);
  if (content.board != nullptr) {
    if (const BoardPin* boardPin = content.board->Pin(pin.timer, pin.channel)) {
      out << content.waveTexts->headerBoardPin << boardPin->name << u')';
    }
  }
  out.EndLine();
}

// "//Duty on OC1B: 75.000000% (OCR1B = 479, high for 480 of 640 ticks,
// 9.32-bit resolution)": one of several outputs.
void AppendOutputDuty(FragmentText& out, const WaveFragmentContent& content,
                      const OutputFigures& output) {
  WaveRow row = *content.row;
  row.pin = output.pin;
  std::u16string compare, high, steps;
  AppendDecimal(compare, static_cast<std::int64_t>(DutyValue(row, output.dutyHigh)));
  AppendDecimal(high, static_cast<std::int64_t>(output.dutyHigh));
  AppendDecimal(steps, static_cast<std::int64_t>(row.Steps()));
  const std::u16string signal = PinSignalName(*output.pin), reg = DutyRegister(row);
  const PlaceholderValue values[] = {{u"signal", signal},  {u"duty", output.dutyPercent},
                                     {u"register", reg},   {u"compare", compare},
                                     {u"high", high},      {u"steps", steps},
                                     {u"bits", content.dutyBits}};
  (out << Filled(content.waveTexts->headerOutputDuty, values)).EndLine();
}

void AppendHeader(FragmentText& out, const WaveFragmentContent& content) {
  const Texts& texts = *content.texts;
  const WaveTexts& wave = *content.waveTexts;
  const WaveRow& row = *content.row;
  const WaveSetting& setting = *row.shape.setting;
  if (content.part != &kDefaultPart) (out << texts.headerPart << content.part->name).EndLine();
  AppendTimerName(out << texts.headerTimer, *row.timer).EndLine();
  if (row.timer->wavesStateProof || content.part->wavesStateProof || content.showProof) {
    AppendProof(out, content);
  }
  if (content.outputs.empty()) {
    AppendPinLine(out, content, *row.pin);
  } else {
    for (const OutputFigures& output : content.outputs) AppendPinLine(out, content, *output.pin);
  }
  AppendClock(out, content);
  out << texts.headerPrescaler;
  out.Decimal(row.prescaler).EndLine();
  out << ModeHeader(wave, setting.header);
  const std::u16string_view top = TopRegister(row);
  if (!top.empty()) out << top << u" = "sv;
  out.Decimal(row.top) << u" (0x"sv;
  out.Hex(row.top) << u')';
  out.EndLine();
  (out << wave.headerTarget << content.target.number << content.target.unit).EndLine();
  out << wave.headerFrequency << content.frequency << wave.headerPpm << content.errorPpm;
  (out << u"ppm"sv).EndLine();
  if (content.pulse != nullptr) {
    AppendPulse(out, content);
  } else if (!content.outputs.empty()) {
    for (const OutputFigures& output : content.outputs) AppendOutputDuty(out, content, output);
  } else if (HasDuty(row)) {
    out << wave.headerDuty << content.dutyPercent << wave.headerDutyHigh;
    out.Decimal(static_cast<std::int64_t>(content.dutyHigh)) << wave.headerDutyOf;
    out.Decimal(static_cast<std::int64_t>(row.Steps())) << wave.headerDutyBits;
    (out << content.dutyBits << wave.headerDutyBitsEnd).EndLine();
  }
  if (content.timerClock->source == ClockSource::kPll) (out << wave.headerPllAccuracy).EndLine();
  const std::u16string_view pinNote = PinNoteText(wave, row.pin->note);
  if (!pinNote.empty()) (out << texts.headerNote << pinNote).EndLine();
  if (content.board != nullptr) AppendBoardNotes(out, content);
  if (setting.endsSplitMode) (out << wave.headerSplitMode).EndLine();
  out.EndLine();
}

// The timer stopped, its clock started, then the wave's own steps.
void AppendInit(FragmentText& out, const WaveFragmentContent& content) {
  const WaveRow& row = *content.row;
  const WaveSetting& setting = *row.shape.setting;
  std::vector<ChannelValues> channels;
  for (const OutputFigures& output : content.outputs) {
    channels.push_back({.pin = output.pin,
                        .duty = DutyValue(row, output.dutyHigh),
                        .heldLow = HeldLow(setting.duty, output.dutyHigh)});
  }
  const SetupValues values{
      .top = row.top,
      .prescaler = row.prescaler,
      .duty = DutyValue(row, content.dutyHigh),
      .pin = row.pin,
      .heldLow = HeldLow(setting.duty, content.dutyHigh),
      .heldLowComment = content.waveTexts->steadyLowComment,
      .systemClock = static_cast<std::uint32_t>(content.clock),
      .channels = channels};
  (out << content.waveTexts->initComment).EndLine();
  (out << u"void KalvoInit(void)"sv).EndLine();
  (out << u'{').EndLine();
  AppendSetupSteps(out, *row.timer, setting.stop, values);
  AppendSetupSteps(out, *row.timer, content.timerClock->start, values);
  AppendSetupSteps(out, *row.timer, setting.start, values);
  (out << u'}').EndLine();
}

}  // namespace

std::u16string PinSignalName(const OutputPin& pin) {
  const OutputSignalStem& stem = OutputSignalStemOf(pin.timer.kind);
  std::u16string name(stem.stem);
  if (stem.numbered) AppendDecimal(name, pin.timer.instance);
  if (pin.channel != 0) name += pin.channel;
  return name;
}

std::u16string PortPinName(PortPin pin) {
  std::u16string name = u"P";
  name += pin.port;
  AppendDecimal(name, pin.bit);
  return name;
}

std::u16string PortPinName(const OutputPin& pin) { return PortPinName(pin.Port()); }

std::u16string_view TopRegister(const WaveRow& row) { return row.shape.setting->topRegister; }

bool HasDuty(const WaveRow& row) noexcept { return row.shape.setting->duty != DutyRule::kNone; }

std::u16string DutyRegister(const WaveRow& row) {
  if (!HasDuty(row)) return {};
  const std::u16string_view pattern = row.shape.setting->dutyRegister;
  if (pattern.empty()) return std::u16string(row.timer->names->Channel(row.pin->channel)->compare);
  std::u16string name;
  for (const char16_t c : pattern) {
    if (c != u'#') {
      name += c;
    } else if (row.pin->channel != 0) {
      name += row.pin->channel;
    }
  }
  return name;
}

std::uint32_t DutyValue(const WaveRow& row, std::uint64_t dutyHigh) noexcept {
  switch (row.shape.setting->duty) {
    case DutyRule::kHighThroughMatch:
    case DutyRule::kHighThroughMatchNoSingleStep:
      return dutyHigh == 0 ? 0 : static_cast<std::uint32_t>(dutyHigh - 1);
    case DutyRule::kNone:
    case DutyRule::kHighSteps:
      break;
  }
  return static_cast<std::uint32_t>(dutyHigh);
}

ProofClaim WaveProofOf(const AvrPart& part, const WaveRow& row, ClockSource clock,
                       WaveMode mode) noexcept {
  const ProofClaim first = part.WaveProof(row.timer->id, clock, mode, row.pin->channel);
  for (const OutputPin* pin : row.outputs.Pins()) {
    const ProofClaim each = part.WaveProof(row.timer->id, clock, mode, pin->channel);
    if (!each.Simulated() || each.simulator != first.simulator) return ProofClaim::Compiled();
  }
  return first;
}

std::u16string BuildWaveFragment(const WaveFragmentContent& content) {
  FragmentText out;
  AppendHeader(out, content);
  AppendInit(out, content);
  return out.Done(content.lineEnd);
}

}  // namespace kalvo
