#include "core/text/wave_fragment.h"

#include "core/text/fragment_text.h"
#include "core/text/number_text.h"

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

void AppendHeader(FragmentText& out, const WaveFragmentContent& content) {
  const Texts& texts = *content.texts;
  const WaveTexts& wave = *content.waveTexts;
  const WaveRow& row = *content.row;
  if (content.part != &kDefaultPart) (out << texts.headerPart << content.part->name).EndLine();
  (out << texts.headerTimer).Decimal(row.timer->id.instance).EndLine();
  out << wave.headerPin << PinSignalName(*row.pin) << u" = "sv << PortPinName(*row.pin);
  if (content.board != nullptr) {
    if (const BoardPin* boardPin = content.board->Pin(row.pin->timer, row.pin->channel)) {
      out << wave.headerBoardPin << boardPin->name << u')';
    }
  }
  out.EndLine();
  (out << texts.headerClock).Decimal(content.clock) << texts.headerPrescaler;
  out.Decimal(row.prescaler).EndLine();
  out << (content.mode == WaveMode::kToggle  ? wave.headerToggle
          : content.mode == WaveMode::kFastPwm ? wave.headerFastPwm
                                               : wave.headerPhasePwm);
  const std::u16string_view top = TopRegister(row);
  if (!top.empty()) out << top << u" = "sv;
  out.Decimal(row.top) << u" (0x"sv;
  out.Hex(row.top) << u')';
  out.EndLine();
  (out << wave.headerTarget << content.target.number << content.target.unit).EndLine();
  out << wave.headerFrequency << content.frequency << wave.headerPpm << content.errorPpm;
  (out << u"ppm"sv).EndLine();
  if (content.mode != WaveMode::kToggle) {
    out << wave.headerDuty << content.dutyPercent << wave.headerDutyHigh;
    out.Decimal(static_cast<std::int64_t>(content.dutyHigh)) << wave.headerDutyOf;
    out.Decimal(static_cast<std::int64_t>(row.Steps())) << wave.headerDutyBits;
    (out << content.dutyBits << wave.headerDutyBitsEnd).EndLine();
  }
  if (content.board != nullptr && content.board->coreTimer == row.timer->id) {
    (out << wave.headerCoreTimer0).EndLine();
  }
  out.EndLine();
}

void AppendInit(FragmentText& out, const WaveFragmentContent& content) {
  const WaveRow& row = *content.row;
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
  out << u"  DDR"sv << pin.port << u"|=_BV(DD"sv << pin.port;
  (out.Decimal(pin.bit) << u");"sv).EndLine();
  if (heldLow) {
    (out << content.waveTexts->steadyLowComment).EndLine();
    out << u"  PORT"sv << pin.port << u"&=~_BV(P"sv << pin.port;
    (out.Decimal(pin.bit) << u");"sv).EndLine();
  }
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
    (out.Decimal(DutyValue(content.mode, content.dutyHigh)) << u';').EndLine();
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

std::u16string_view DutyRegister(const WaveRow& row, WaveMode mode) {
  if (mode == WaveMode::kToggle) return {};
  return row.timer->names->Channel(row.pin->channel)->compare;
}

std::uint32_t DutyValue(WaveMode mode, std::uint64_t dutyHigh) noexcept {
  if (mode == WaveMode::kFastPwm) return dutyHigh == 0 ? 0 : static_cast<std::uint32_t>(dutyHigh - 1);
  return static_cast<std::uint32_t>(dutyHigh);
}

std::u16string BuildWaveFragment(const WaveFragmentContent& content) {
  FragmentText out;
  AppendHeader(out, content);
  AppendInit(out, content);
  return out.Done(content.lineEnd);
}

}  // namespace kalvo
