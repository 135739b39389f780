#include "core/text/wave_fragment.h"

#include "core/text/fragment_text.h"

namespace kalvo {
namespace {

using namespace std::string_view_literals;

char16_t Digit(unsigned value) { return static_cast<char16_t>(u'0' + value); }

// The register names of one timer: TCCRnA/TCCRnB, or TCCRn twice.
struct ControlRegisters {
  std::u16string_view a;  // COM bits and WGMn1:0
  std::u16string_view b;  // WGMn3:2 (WGMn2) and the clock select
};

ControlRegisters ControlsOf(const TimerRow& timer) {
  switch (timer.layout) {
    case TimerLayout::kSixteenBit:
      return {timer.clearedRegister, timer.modeRegister};
    case TimerLayout::kEightBitTwoRegisters:
      return {timer.modeRegister, timer.clockRegister};
    case TimerLayout::kEightBitOneRegister:
    case TimerLayout::kInstance:
      break;
  }
  return {timer.modeRegister, timer.modeRegister};
}

// "_BV(COM1A1)", or "_BV(COM21)" on a single output.
template <typename Out>
void AppendComBit(Out& out, const OutputPin& pin, unsigned bit) {
  out << u"_BV(COM"sv;
  out.Decimal(pin.timer.instance);
  if (pin.channel != 0) out << pin.channel;
  out << Digit(bit) << u')';
}

// "_BV(WGMn3)|_BV(WGMn2)" for the digits u"32", after a "|" unless first.
template <typename Out>
void AppendWgmBits(Out& out, unsigned timer, std::u16string_view digits, bool& first) {
  for (const char16_t digit : digits) {
    if (!first) out << u'|';
    first = false;
    out << u"_BV(WGM"sv;
    out.Decimal(timer) << digit << u')';
  }
}

// The WGM bits of the mode, as digits, split over the two control registers.
struct WgmSplit {
  std::u16string_view a;
  std::u16string_view b;
};

WgmSplit WgmOf(const WaveRow& row, WaveMode mode) {
  const TimerLayout layout = row.timer->layout;
  if (mode == WaveMode::kToggle) {
    // CTC: mode 4 (WGMn2) on 16-bit timers, mode 2 (WGMn1) on 8-bit ones.
    if (layout == TimerLayout::kSixteenBit) return {u"", u"2"};
    return {u"1", u""};
  }
  const bool fast = mode == WaveMode::kFastPwm;
  if (layout == TimerLayout::kSixteenBit) {
    return fast ? WgmSplit{u"1", u"32"} : WgmSplit{u"1", u"3"};  // modes 14 and 10, TOP in ICRn
  }
  if (row.shape.topPlace == TopPlace::kCompareA) {
    return fast ? WgmSplit{u"10", u"2"} : WgmSplit{u"0", u"2"};  // modes 7 and 5, TOP in OCRnA
  }
  return fast ? WgmSplit{u"10", u""} : WgmSplit{u"0", u""};  // modes 3 and 1, TOP 0xFF
}

template <typename Out>
void AppendHeader(Out& out, const WaveFragmentContent& content) {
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
  const std::u16string top = TopRegister(row);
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
    out.Decimal(static_cast<std::int64_t>(row.DutySteps())) << wave.headerDutyBits;
    (out << content.dutyBits << wave.headerDutyBitsEnd).EndLine();
  }
  if (content.board != nullptr && content.board->coreTimer == row.timer->id) {
    (out << wave.headerCoreTimer0).EndLine();
  }
  out.EndLine();
}

template <typename Out>
void AppendInit(Out& out, const WaveFragmentContent& content) {
  const WaveRow& row = *content.row;
  const TimerRow& timer = *row.timer;
  const OutputPin& pin = *row.pin;
  const ControlRegisters controls = ControlsOf(timer);
  const bool twoControls = controls.a != controls.b;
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
  (out << u"  "sv << controls.b << u"=0;"sv).EndLine();
  if (twoControls) (out << u"  "sv << controls.a << u"=0;"sv).EndLine();
  out << u"  TCNT"sv;
  (out.Decimal(timer.id.instance) << u"=0;"sv).EndLine();
  const std::u16string top = TopRegister(row);
  if (!top.empty()) {
    (out << u"  "sv << top << u'=').Decimal(row.top) << u';';
    out.EndLine();
  }
  if (content.mode != WaveMode::kToggle) {
    out << u"  "sv << DutyRegister(row, content.mode) << u'=';
    (out.Decimal(DutyValue(content.mode, content.dutyHigh)) << u';').EndLine();
  }
  // The mode and the compare output; the clock select last starts the timer.
  const WgmSplit wgm = WgmOf(row, content.mode);
  bool first = true;
  if (twoControls) {
    out << u"  "sv << controls.a << u'=';
    if (!heldLow) {
      AppendComBit(out, pin, content.mode == WaveMode::kToggle ? 0 : 1);
      first = false;
    }
    AppendWgmBits(out, timer.id.instance, wgm.a, first);
    if (first) out << u'0';
    (out << u';').EndLine();
    first = true;
    out << u"  "sv << controls.b << u'=';
    AppendWgmBits(out, timer.id.instance, wgm.b, first);
  } else {
    out << u"  "sv << controls.a << u'=';
    AppendWgmBits(out, timer.id.instance, wgm.a, first);
    AppendWgmBits(out, timer.id.instance, wgm.b, first);
    if (!heldLow) {
      out << u'|';
      AppendComBit(out, pin, content.mode == WaveMode::kToggle ? 0 : 1);
    }
  }
  if (!first) out << u'|';
  AppendClockSelect(out, timer, row.prescaler);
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

std::u16string TopRegister(const WaveRow& row) {
  switch (row.shape.topPlace) {
    case TopPlace::kCompareA:
      return std::u16string(row.timer->compareRegister);
    case TopPlace::kCapture: {
      std::u16string name = u"ICR";
      AppendDecimal(name, row.timer->id.instance);
      return name;
    }
    case TopPlace::kFixed:
      break;
  }
  return {};
}

std::u16string DutyRegister(const WaveRow& row, WaveMode mode) {
  if (mode == WaveMode::kToggle) return {};
  if (row.pin->channel == 0 || row.pin->channel == u'A') {
    return std::u16string(row.timer->compareRegister);  // OCRnA, or OCRn
  }
  std::u16string name = u"OCR";
  AppendDecimal(name, row.timer->id.instance);
  name += row.pin->channel;
  return name;
}

std::uint32_t DutyValue(WaveMode mode, std::uint64_t dutyHigh) noexcept {
  if (mode == WaveMode::kFastPwm) return dutyHigh == 0 ? 0 : static_cast<std::uint32_t>(dutyHigh - 1);
  return static_cast<std::uint32_t>(dutyHigh);
}

std::u16string BuildWaveFragment(const WaveFragmentContent& content) {
  return GatherText(content.lineEnd, [&content](auto& out) {
    AppendHeader(out, content);
    AppendInit(out, content);
  });
}

}  // namespace kalvo
