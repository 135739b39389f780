#include "core/text/setup_statement.h"

namespace kalvo {
namespace {

using namespace std::string_view_literals;

// `text` with each '#' written as the channel: u"CMP#" on WO1 is CMP1.
void AppendNamingChannel(FragmentText& out, std::u16string_view text, const OutputPin* pin) {
  for (std::size_t mark = text.find(u'#'); mark != std::u16string_view::npos;
       mark = text.find(u'#')) {
    out << text.substr(0, mark) << pin->channel;
    text.remove_prefix(mark + 1);
  }
  out << text;
}

// The channel's non-inverting COM bit, unless the pin is held low, then
// `text`.
void AppendCompareOutput(FragmentText& out, const TimerRow& timer,
                         const SetupStatement& statement, const StatementValues& values) {
  if (!values.heldLow) out.Bit(timer.names->Channel(values.pin->channel)->clear) << u'|';
  AppendNamingChannel(out, statement.text, values.pin);
}

// The system cycles of the PLL's settling time, 100 us, rounded up: 800
// at 8 MHz.
std::uint64_t PllSettleCycles(std::uint32_t systemClock) noexcept {
  return (std::uint64_t{systemClock} + 9'999) / 10'000;
}

}  // namespace

void AppendPinDirection(FragmentText& out, const OutputPin& pin) {
  out << u"  DDR"sv << pin.port << u"|=_BV(DD"sv << pin.port;
  (out.Decimal(pin.bit) << u");"sv).EndLine();
}

void AppendPinHeldLow(FragmentText& out, const OutputPin& pin, std::u16string_view comment) {
  (out << comment).EndLine();
  out << u"  PORT"sv << pin.port << u"&=~_BV(P"sv << pin.port;
  (out.Decimal(pin.bit) << u");"sv).EndLine();
}

void AppendSetupStatement(FragmentText& out, const TimerRow& timer,
                          const SetupStatement& statement, const StatementValues& values) {
  switch (statement.value) {
    case SetupValue::kPinRoute:
      if (!values.pin->route.empty()) (out << u"  "sv << values.pin->route).EndLine();
      return;
    case SetupValue::kPinOutput:
      out << u"  PORT"sv << values.pin->port << u".DIRSET=PIN"sv;
      (out.Decimal(values.pin->bit) << u"_bm;"sv).EndLine();
      return;
    case SetupValue::kPinDirection:
      AppendPinDirection(out, *values.pin);
      return;
    case SetupValue::kPinHeldLow:
      if (values.heldLow) AppendPinHeldLow(out, *values.pin, values.heldLowComment);
      return;
    case SetupValue::kClearBits:
      out << u"  "sv << statement.reg << u"&=~("sv << statement.text;
      (out << u");"sv).EndLine();
      return;
    case SetupValue::kSetBits:
      (out << u"  "sv << statement.reg << u"|="sv << statement.text << u';').EndLine();
      return;
    case SetupValue::kSetCompareOutput:
      out << u"  "sv << statement.reg << u"|="sv;
      AppendCompareOutput(out, timer, statement, values);
      (out << u';').EndLine();
      return;
    case SetupValue::kStatement:
      (out << u"  "sv << statement.text << u';').EndLine();
      return;
    case SetupValue::kPllSettleDelay:
      out << u"  __builtin_avr_delay_cycles("sv;
      (out.Decimal(PllSettleCycles(values.systemClock)) << u");"sv).EndLine();
      return;
    default:
      break;
  }
  out << u"  "sv << timer.label;
  AppendNamingChannel(out, statement.reg, values.pin);
  out << u'=';
  switch (statement.value) {
    case SetupValue::kText:
      AppendNamingChannel(out, statement.text, values.pin);
      break;
    case SetupValue::kTopHex:
      (out << u"0x"sv).Hex(values.top);
      break;
    case SetupValue::kTop:
      out.Decimal(values.top);
      break;
    case SetupValue::kDuty:
      out.Decimal(values.duty);
      break;
    case SetupValue::kDutyHighTopLow:
      (out << u'(').Decimal(values.duty) << u"u<<8)|"sv;
      out.Decimal(values.top);
      break;
    case SetupValue::kClockEnabled:
      AppendGroupClockSelect(out, timer, values.prescaler) << statement.text;
      break;
    case SetupValue::kTopHighByteHex:
      (out << u"0x"sv).Hex(values.top >> 8);
      break;
    case SetupValue::kTopLowByteHex:
      (out << u"0x"sv).Hex(values.top & 0xFF);
      break;
    case SetupValue::kTopHighByte:
      out.Decimal(values.top >> 8);
      break;
    case SetupValue::kTopLowByte:
      out.Decimal(values.top & 0xFF);
      break;
    case SetupValue::kDutyHighByte:
      out.Decimal(values.duty >> 8);
      break;
    case SetupValue::kDutyLowByte:
      out.Decimal(values.duty & 0xFF);
      break;
    case SetupValue::kClockSelectBits:
      AppendClockSelect(out, timer, values.prescaler);
      out << statement.text;
      break;
    case SetupValue::kCompareOutput:
      AppendCompareOutput(out, timer, statement, values);
      break;
    case SetupValue::kTextThenClock:
      AppendNamingChannel(out, statement.text, values.pin);
      AppendClockSelect(out << u'|', timer, values.prescaler);
      break;
    case SetupValue::kCompareOutputThenClock:
      AppendCompareOutput(out, timer, statement, values);
      AppendClockSelect(out << u'|', timer, values.prescaler);
      break;
    case SetupValue::kPinRoute:
    case SetupValue::kPinOutput:
    case SetupValue::kPinDirection:
    case SetupValue::kPinHeldLow:
    case SetupValue::kClearBits:
    case SetupValue::kSetBits:
    case SetupValue::kSetCompareOutput:
    case SetupValue::kStatement:
    case SetupValue::kPllSettleDelay:
      break;
  }
  (out << u';').EndLine();
}

}  // namespace kalvo
