#include "core/text/capture_fragment.h"

#include <array>

#include "core/hardware/setup_step.h"
#include "core/text/core_notes.h"
#include "core/text/fragment_text.h"
#include "core/text/number_text.h"
#include "core/text/placeholders.h"
#include "core/text/proof_line.h"
#include "core/text/setup_text.h"
#include "core/text/timer_name.h"
#include "core/text/wave_fragment.h"

namespace kalvo {
namespace {

using namespace std::string_view_literals;

std::u16string CaptureNumber(Uint128 value) {
  std::u16string text;
  AppendWhole(text, value);
  return text;
}

bool CaptureExtended(const CaptureFragmentContent& content) { return content.setting->extended; }
bool CaptureOnTcb(const CaptureFragmentContent& content) {
  return content.setting->input->design == CaptureDesign::kTcbEvent;
}
std::u16string_view CaptureTicksType(const CaptureFragmentContent& content) {
  return CaptureExtended(content) ? u"uint32_t"sv : u"uint16_t"sv;
}
// A pulse starts at a rising edge unless a low pulse is asked for; a
// period runs from the edge asked for to the next of its kind.
bool CaptureStartsRising(const CaptureFragmentContent& content) { return !content.fallingEdge; }

// "ICP1 = PB0 (Arduino D8)", or a TCB's "PA2 (through event channel 0)".
std::u16string CapturePinText(const CaptureFragmentContent& content) {
  const CaptureInput& input = *content.setting->input;
  std::u16string pin = PortPinName(input.pin);
  if (CaptureOnTcb(content)) {
    const std::u16string channel = CaptureNumber(content.eventChannel->channel);
    const PlaceholderValue values[] = {{u"pin", pin}, {u"channel", channel}};
    return Filled(content.captureTexts->throughEvents, values);
  }
  std::u16string text = u"ICP";
  AppendDecimal(text, input.timer.instance);
  (text += u" = ") += pin;
  if (content.board != nullptr) {
    const std::u16string_view printed = content.board->CapturePinName(input.pin);
    if (!printed.empty()) ((text += u" (Arduino ") += printed) += u')';
  }
  return text;
}

void AppendCaptureHeader(FragmentText& out, const CaptureFragmentContent& content) {
  const Texts& texts = *content.texts;
  const CaptureTexts& words = *content.captureTexts;
  const TimerRow& timer = *content.setting->timer;
  (out << texts.headerPart << content.part->name).EndLine();
  AppendTimerName(out << texts.headerTimer, timer).EndLine();

  const bool pulse = content.kind == CaptureKind::kPulse;
  const std::u16string_view what =
      pulse ? (content.fallingEdge ? words.whatLowTime : words.whatHighTime)
      : content.kind == CaptureKind::kFrequency ? words.whatFrequency
                                                : words.whatPeriod;
  const std::u16string_view edges =
      pulse ? (content.fallingEdge ? words.fallingToRising : words.risingToFalling)
            : (content.fallingEdge ? words.fallingToFalling : words.risingToRising);
  const std::u16string pin = CapturePinText(content);
  const PlaceholderValue measures[] = {{u"what", what}, {u"pin", pin}, {u"edges", edges}};
  (out << Filled(words.measures, measures)).EndLine();

  const std::u16string clock = CaptureNumber(content.clock);
  const std::u16string divisor = CaptureNumber(content.setting->Divisor());
  const PlaceholderValue tick[] = {{u"clock", clock}, {u"divisor", divisor}, {u"tick", content.tick}};
  (out << Filled(words.clockAndTick, tick)).EndLine();
  const PlaceholderValue range[] = {
      {u"range", content.rangeText}, {u"slow", content.slowTicks}, {u"fast", content.fastTicks}};
  (out << Filled(words.range, range)).EndLine();
  (out << (CaptureExtended(content) ? words.count32 : words.count16)).EndLine();
  const std::u16string cycles = CaptureNumber(content.setting->HandlerCycles());
  const PlaceholderValue limits[] = {
      {u"longest", content.longest}, {u"shortest", content.shortest}, {u"cycles", cycles}};
  (out << Filled(words.limits, limits)).EndLine();
  // The canceller takes four samples of the pin in a row alike: the
  // capture comes four system cycles later, whatever the prescaler.
  const PlaceholderValue delay[] = {{u"delay", u"4"}};
  (out << (content.noiseCanceler ? Filled(words.noiseOn, delay) : std::u16string(words.noiseOff)))
      .EndLine();
  (out << words.stays).EndLine();
  if (content.board != nullptr) AppendTakesOver(out, texts, *content.board, timer);
  AppendProof(out, texts, content.proof);
  out.EndLine();
}

void AppendCaptureCounters(FragmentText& out, const CaptureFragmentContent& content) {
  const std::u16string_view type = CaptureTicksType(content);
  if (CaptureExtended(content)) (out << u"static volatile uint16_t kalvoWraps;"sv).EndLine();
  (out << u"static volatile "sv << type << u" kalvoTicks;"sv).EndLine();
  if (!CaptureOnTcb(content)) (out << u"static "sv << type << u" kalvoLastEdge;"sv).EndLine();
  if (content.kind != CaptureKind::kPulse || CaptureOnTcb(content)) {
    (out << u"static uint8_t kalvoStarted;"sv).EndLine();
  }
  out.EndLine();
}

// The statements of an event route: the pin's generator on the channel,
// the channel on the TCB's capture input.
void AppendEventRoute(FragmentText& out, const CaptureFragmentContent& content) {
  const EventChannelPort& route = *content.eventChannel;
  const PortPin pin = content.setting->input->pin;
  const std::uint8_t tcb = content.setting->timer->id.instance;
  const std::u16string ch = CaptureNumber(route.channel);
  const std::u16string k = CaptureNumber(pin.bit);
  switch (content.routing) {
    case EventRouting::kMegaAvr0:
      (out << u"  EVSYS.CHANNEL"sv << ch << u"=EVSYS_GENERATOR_PORT"sv).Decimal(route.place);
      (out << u"_PIN"sv << k << u"_gc;"sv).EndLine();
      (out << u"  EVSYS.USERTCB"sv).Decimal(tcb) << u"=EVSYS_CHANNEL_CHANNEL"sv << ch;
      (out << u"_gc;"sv).EndLine();
      return;
    case EventRouting::kTinyAvr01: {
      // TCB0's user is ASYNCUSER0, TCB1's ASYNCUSER11.
      const std::u16string user = tcb == 0 ? u"ASYNCUSER0" : u"ASYNCUSER11";
      out << u"  EVSYS.ASYNCCH"sv << ch << u"=EVSYS_ASYNCCH"sv << ch << u"_PORT"sv << pin.port;
      (out << u"_PIN"sv << k << u"_gc;"sv).EndLine();
      out << u"  EVSYS."sv << user << u"=EVSYS_"sv << user << u"_ASYNCCH"sv << ch;
      (out << u"_gc;"sv).EndLine();
      return;
    }
    case EventRouting::kChannelPort:
      out << u"  EVSYS.CHANNEL"sv << ch << u"=EVSYS_CHANNEL"sv << ch << u"_PORT"sv << pin.port;
      (out << u"_PIN"sv << k << u"_gc;"sv).EndLine();
      (out << u"  EVSYS.USERTCB"sv).Decimal(tcb) << u"CAPT=EVSYS_USER_CHANNEL"sv << ch;
      (out << u"_gc;"sv).EndLine();
      return;
    case EventRouting::kPortGenerator:
      // EVGENCTRL holds the port's second generator too, kept.
      out << u"  PORT"sv << pin.port << u".EVGENCTRL=(PORT"sv << pin.port;
      (out << u".EVGENCTRL&~PORT_EVGEN0SEL_gm)|PORT_EVGEN0SEL_PIN"sv << k << u"_gc;"sv).EndLine();
      out << u"  EVSYS.CHANNEL"sv << ch << u"=EVSYS_CHANNEL_PORT"sv << pin.port;
      (out << u"_EV0_gc;"sv).EndLine();
      (out << u"  EVSYS.USERTCB"sv).Decimal(tcb) << u"CAPT=EVSYS_USER_CHANNEL"sv << ch;
      (out << u"_gc;"sv).EndLine();
      return;
    case EventRouting::kNone:
      return;
  }
}

void AppendCaptureInit(FragmentText& out, const CaptureFragmentContent& content) {
  const TimerRow& timer = *content.setting->timer;
  (out << content.texts->initComment).EndLine();
  (out << u"void KalvoInit(void)"sv).EndLine();
  (out << u'{').EndLine();
  SetupValues values;
  values.prescaler = content.setting->Divisor();
  values.systemClock = content.clock;
  using namespace steps;
  if (CaptureOnTcb(content)) {
    const SetupStep stop[] = {Write(u".CTRLA"), Text(u"0")};
    AppendSetupSteps(out, timer, stop, values);
    AppendEventRoute(out, content);
    std::array<SetupStep, 16> start{};
    std::size_t n = 0;
    start[n++] = Write(u".CTRLB");
    start[n++] = Text(content.kind == CaptureKind::kPulse ? u"TCB_CNTMODE_PW_gc" : u"TCB_CNTMODE_FRQ_gc");
    start[n++] = Write(u".EVCTRL");
    start[n++] = Text(u"TCB_CAPTEI_bm");
    if (content.fallingEdge) start[n++] = Text(u"TCB_EDGE_bm");
    if (content.noiseCanceler) start[n++] = Text(u"TCB_FILTER_bm");
    start[n++] = Write(u".CNT");
    start[n++] = Text(u"0");
    start[n++] = Write(u".INTFLAGS");
    start[n++] = Text(u"TCB_CAPT_bm");
    start[n++] = Write(u".INTCTRL");
    start[n++] = Text(u"TCB_CAPT_bm");
    start[n++] = Write(u".CTRLA");
    start[n++] = DivisorSelect();
    start[n++] = Text(u"TCB_ENABLE_bm");
    AppendSetupSteps(out, timer, std::span(start).first(n), values);
  } else {
    const InputCaptureNames& names = *content.setting->input->names;
    const ClassicNames& classic = *timer.names;
    std::array<SetupStep, 20> start{};
    std::size_t n = 0;
    // Stopped, normal mode (the counter runs free to 0xFFFF: no mode with
    // TOP in ICRn, which turns the capture off), outputs off, from 0.
    start[n++] = Write(classic.controlB);
    start[n++] = Text(u"0");
    start[n++] = Write(classic.controlA);
    start[n++] = Text(u"0");
    start[n++] = Write(classic.counter);
    start[n++] = Text(u"0");
    start[n++] = Write(names.flags);
    start[n++] = Bit(names.captureFlag);
    if (CaptureExtended(content)) start[n++] = Bit(names.overflowFlag);
    // A mask the timers share keeps the other timers' bits.
    start[n++] = names.mask.back() >= u'0' && names.mask.back() <= u'9' ? Write(names.mask)
                                                                         : Set(names.mask);
    start[n++] = Bit(names.captureEnable);
    if (CaptureExtended(content)) start[n++] = Bit(names.overflowEnable);
    start[n++] = Write(classic.controlB);
    if (content.noiseCanceler) start[n++] = Bit(names.noiseCanceler);
    if (CaptureStartsRising(content)) start[n++] = Bit(names.edgeSelect);
    start[n++] = DivisorSelect();
    AppendSetupSteps(out, timer, std::span(start).first(n), values);
  }
  (out << u'}').EndLine().EndLine();
}

void AppendInputCaptureHandlers(FragmentText& out, const CaptureFragmentContent& content) {
  const CaptureTexts& words = *content.captureTexts;
  const InputCaptureNames& names = *content.setting->input->names;
  const ClassicNames& classic = *content.setting->timer->names;
  const std::u16string_view type = CaptureTicksType(content);
  if (CaptureExtended(content)) {
    (out << words.overflowHandler).EndLine();
    (out << u"ISR("sv << names.overflowVector << u')').EndLine();
    (out << u'{').EndLine();
    (out << u"  kalvoWraps++;"sv).EndLine();
    (out << u'}').EndLine().EndLine();
  }
  (out << words.captureHandler).EndLine();
  (out << u"ISR("sv << names.captureVector << u')').EndLine();
  (out << u'{').EndLine();
  if (CaptureExtended(content)) {
    (out << u"  uint16_t low="sv << classic.capture << u';').EndLine();
    (out << u"  uint16_t high=kalvoWraps;"sv).EndLine();
    (out << words.pendingWrap).EndLine();
    out << u"  if(("sv << names.flags << u"&_BV("sv << names.overflowFlag;
    (out << u"))&&low<0x8000u)high++;"sv).EndLine();
    (out << u"  uint32_t edge=((uint32_t)high<<16)|low;"sv).EndLine();
  } else {
    (out << u"  uint16_t edge="sv << classic.capture << u';').EndLine();
  }
  const std::u16string interval = u"kalvoTicks=(" + std::u16string(type) + u")(edge-kalvoLastEdge);";
  if (content.kind == CaptureKind::kPulse) {
    (out << words.otherEdge).EndLine();
    (out << u"  "sv << classic.controlB << u"^=_BV("sv << names.edgeSelect << u");"sv).EndLine();
    (out << u"  "sv << names.flags << u"=_BV("sv << names.captureFlag << u");"sv).EndLine();
    // After the turn the edge select is the start's again once the pulse
    // has ended: this edge was its end.
    out << (CaptureStartsRising(content) ? u"  if("sv : u"  if(!("sv) << classic.controlB << u"&_BV("sv
        << names.edgeSelect << (CaptureStartsRising(content) ? u"))"sv : u")))"sv);
    (out << interval).EndLine();
  } else {
    (out << words.firstEdge).EndLine();
    (out << u"  if(kalvoStarted)"sv << interval).EndLine();
    (out << u"  kalvoStarted=1;"sv).EndLine();
  }
  (out << u"  kalvoLastEdge=edge;"sv).EndLine();
  (out << u'}').EndLine().EndLine();
}

void AppendTcbHandler(FragmentText& out, const CaptureFragmentContent& content) {
  const CaptureTexts& words = *content.captureTexts;
  const TimerRow& timer = *content.setting->timer;
  (out << words.captureHandler).EndLine();
  (out << u"ISR("sv << timer.vector << u')').EndLine();
  (out << u'{').EndLine();
  (out << words.wholeCcmp).EndLine();
  (out << u"  uint16_t ticks="sv << timer.label << u".CCMP;"sv).EndLine();
  (out << words.firstEdge).EndLine();
  (out << u"  if(kalvoStarted)kalvoTicks=ticks;"sv).EndLine();
  (out << u"  kalvoStarted=1;"sv).EndLine();
  (out << u'}').EndLine().EndLine();
}

void AppendReadOut(FragmentText& out, const CaptureFragmentContent& content) {
  const std::u16string_view type = CaptureTicksType(content);
  (out << content.captureTexts->readTicks).EndLine();
  (out << type << u" KalvoTicks(void)"sv).EndLine();
  (out << u'{').EndLine();
  (out << u"  uint8_t sreg=SREG;"sv).EndLine();
  (out << u"  cli();"sv).EndLine();
  (out << u"  "sv << type << u" ticks=kalvoTicks;"sv).EndLine();
  (out << u"  SREG=sreg;"sv).EndLine();
  (out << u"  return ticks;"sv).EndLine();
  (out << u'}').EndLine().EndLine();
}

// ticks x divisor / clock seconds, in microseconds or thousandths of a
// hertz, rounded to the nearest with a half up, in the narrowest integers
// that hold every count KalvoTicks() returns.
void AppendConversion(FragmentText& out, const CaptureFragmentContent& content) {
  const CaptureTexts& words = *content.captureTexts;
  const Uint128 divisor = content.setting->Divisor();
  const Uint128 clock = content.clock;
  if (content.kind == CaptureKind::kFrequency) {
    // mHz = 1000 x clock / (divisor x ticks).
    const Uint128 g = GreatestCommonDivisor(clock * 1000, divisor);
    const Uint128 num = clock * 1000 / g, den = divisor / g;
    (out << words.toMillihertz).EndLine();
    (out << u"uint32_t KalvoMillihertz(uint32_t ticks)"sv).EndLine();
    (out << u'{').EndLine();
    (out << u"  if(!ticks)return 0;"sv).EndLine();
    out << u"  return (uint32_t)(("sv << CaptureNumber(2 * num) << u"ull+"sv;
    if (den != 1) out << CaptureNumber(den) << u"ull*"sv;
    out << u"ticks)/("sv << CaptureNumber(2 * den) << u"ull*ticks));"sv;
    out.EndLine();
    (out << u'}').EndLine();
    return;
  }
  // us = ticks x divisor x 10^6 / clock.
  const Uint128 g = GreatestCommonDivisor(divisor * 1'000'000, clock);
  const Uint128 num = divisor * 1'000'000 / g, den = clock / g;
  (out << words.toMicroseconds).EndLine();
  (out << u"uint32_t KalvoMicroseconds(uint32_t ticks)"sv).EndLine();
  (out << u'{').EndLine();
  if (den == 1) {
    (out << u"  return ticks*"sv << CaptureNumber(num) << u"u;"sv).EndLine();
  } else if (num == 1) {
    // The quotient and whether the remainder reaches half the divisor.
    out << u"  return ticks/"sv << CaptureNumber(den) << u"u+(ticks%"sv << CaptureNumber(den) << u"u>="sv;
    (out << CaptureNumber((den + 1) / 2) << u"u);"sv).EndLine();
  } else if (Uint128{content.setting->MaxTicks()} * num + den / 2 <= 0xFFFFFFFFu) {
    out << u"  return (ticks*"sv << CaptureNumber(num) << u"u+"sv << CaptureNumber(den / 2) << u"u)/"sv;
    (out << CaptureNumber(den) << u"u;"sv).EndLine();
  } else {
    out << u"  return (uint32_t)(((uint64_t)ticks*"sv << CaptureNumber(num) << u"u+"sv << CaptureNumber(den / 2);
    (out << u"u)/"sv << CaptureNumber(den) << u"u);"sv).EndLine();
  }
  (out << u'}').EndLine();
}

}  // namespace

std::u16string BuildCaptureFragment(const CaptureFragmentContent& content) {
  FragmentText out;
  AppendCaptureHeader(out, content);
  AppendCaptureCounters(out, content);
  AppendCaptureInit(out, content);
  if (CaptureOnTcb(content)) {
    AppendTcbHandler(out, content);
  } else {
    AppendInputCaptureHandlers(out, content);
  }
  AppendReadOut(out, content);
  AppendConversion(out, content);
  return out.Done(content.lineEnd);
}

}  // namespace kalvo
