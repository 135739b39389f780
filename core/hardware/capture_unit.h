#pragma once
// How a timer measures a signal on a pin, as data: the classic timers'
// input capture unit, which copies the count to ICRn at an edge of ICPn,
// and a TCB in its capture modes, whose pin reaches it through the event
// system. Names are avr-libc's (avr/io*.h).

#include <cstdint>
#include <span>
#include <string_view>

#include "core/hardware/output_pin.h"
#include "core/hardware/timer_row.h"

namespace kalvo {

// What a measurement is of: the time from one edge to the next of the
// same kind, that time's rate, or the time from an edge to the next edge
// of the other kind (a pulse's width).
enum class CaptureKind : std::uint8_t { kPeriod, kFrequency, kPulse };

// The two designs, which differ in what the hardware does at an edge.
enum class CaptureDesign : std::uint8_t {
  // The counter runs free and each edge copies it to ICRn: a period is the
  // difference of two captures, a pulse the difference across a change of
  // the edge that ICESn selects. The overflow interrupt can extend the
  // count past 16 bits.
  kInputCapture,
  // The edge restarts the counter and leaves the time in CCMP (frequency
  // mode: a period; pulse-width mode: the time from the first edge to the
  // other): the handler only reads it. 16 bits.
  kTcbEvent,
};

// A classic timer's capture unit: its vectors and the registers and bits
// the fragment names.
struct InputCaptureNames {
  std::u16string_view captureVector;   // TIMER1_CAPT_vect
  std::u16string_view overflowVector;  // TIMER1_OVF_vect
  std::u16string_view mask;            // TIMSK1, or TIMSK where the timers share one
  std::u16string_view captureEnable;   // ICIE1 (TICIE1 on the ATmega8/16/32)
  std::u16string_view overflowEnable;  // TOIE1
  std::u16string_view flags;           // TIFR1, or TIFR
  std::u16string_view captureFlag;     // ICF1
  std::u16string_view overflowFlag;    // TOV1
  std::u16string_view edgeSelect;      // ICES1: set, rising edges are captured
  std::u16string_view noiseCanceler;   // ICNC1
};

// How a family routes a pin's edges to a TCB through the event system, as
// its header names the generator and the user: the pin drives an event
// channel, the channel feeds the TCB's capture input.
enum class EventRouting : std::uint8_t {
  kNone,
  // megaAVR 0: EVSYS.CHANNELn=EVSYS_GENERATOR_PORT0_PINk_gc, the channel's
  // first port as PORT0; EVSYS.USERTCBn=EVSYS_CHANNEL_CHANNELn_gc.
  kMegaAvr0,
  // tinyAVR 0/1: EVSYS.ASYNCCHn=EVSYS_ASYNCCHn_PORTx_PINk_gc, one port per
  // asynchronous channel; EVSYS.ASYNCUSERu=EVSYS_ASYNCUSERu_ASYNCCHn_gc.
  kTinyAvr01,
  // tinyAVR 2, AVR DA/DB/DD: EVSYS.CHANNELn=EVSYS_CHANNELn_PORTx_PINk_gc;
  // EVSYS.USERTCBmCAPT=EVSYS_USER_CHANNELn_gc.
  kChannelPort,
  // AVR EA/EB/DU: the port picks its pin as its event generator 0
  // (PORTx.EVGENCTRL's EVGEN0SEL), any channel takes a port's
  // EVSYS_CHANNEL_PORTx_EV0_gc; EVSYS.USERTCBmCAPT=EVSYS_USER_CHANNELn_gc.
  kPortGenerator,
};

// An event channel and a port it can take a pin of: the channel's name's
// number and, where the generators of a channel name ports by their place
// (megaAVR 0: PORT0, PORT1), that place.
struct EventChannelPort {
  std::uint8_t channel = 0;
  char16_t port = u'A';
  std::uint8_t place = 0;  // megaAVR 0's PORTn: 0 or 1
};

// A TCB's capture: its instance's event user and the divisors it may count
// in the capture modes (the tinyAVR 0/1 errata: frequency and pulse-width
// measurement lock up with any clock but CLK_PER).
struct TcbCapture {
  std::u16string_view user;  // ASYNCUSER0, USERTCB0, USERTCB0CAPT
  std::span<const ClockSelect> clockSelects;
};

// One timer's capture on one part: its unit and the pin it measures.
struct CaptureInput {
  TimerId timer;
  CaptureDesign design = CaptureDesign::kInputCapture;
  const InputCaptureNames* names = nullptr;  // kInputCapture
  PortPin pin;                               // ICPn; a TCB takes the pin asked for
  const TcbCapture* tcb = nullptr;           // kTcbEvent
};

namespace capture_names {

// Timer1 of the ATmega8/16/32: the shared TIMSK and TIFR, TICIE1.
inline constexpr InputCaptureNames kTimer1Ticie{
    .captureVector = u"TIMER1_CAPT_vect", .overflowVector = u"TIMER1_OVF_vect",
    .mask = u"TIMSK", .captureEnable = u"TICIE1", .overflowEnable = u"TOIE1", .flags = u"TIFR",
    .captureFlag = u"ICF1", .overflowFlag = u"TOV1", .edgeSelect = u"ICES1",
    .noiseCanceler = u"ICNC1"};
// Timer1 of the ATtiny2313/4313: TIMSK and TIFR shared, ICIE1.
inline constexpr InputCaptureNames kTimer1Timsk{
    .captureVector = u"TIMER1_CAPT_vect", .overflowVector = u"TIMER1_OVF_vect",
    .mask = u"TIMSK", .captureEnable = u"ICIE1", .overflowEnable = u"TOIE1", .flags = u"TIFR",
    .captureFlag = u"ICF1", .overflowFlag = u"TOV1", .edgeSelect = u"ICES1",
    .noiseCanceler = u"ICNC1"};
// Timer n with registers of its own, TIMSKn and TIFRn.
inline constexpr InputCaptureNames kTimer1{
    .captureVector = u"TIMER1_CAPT_vect", .overflowVector = u"TIMER1_OVF_vect",
    .mask = u"TIMSK1", .captureEnable = u"ICIE1", .overflowEnable = u"TOIE1", .flags = u"TIFR1",
    .captureFlag = u"ICF1", .overflowFlag = u"TOV1", .edgeSelect = u"ICES1",
    .noiseCanceler = u"ICNC1"};
inline constexpr InputCaptureNames kTimer3{
    .captureVector = u"TIMER3_CAPT_vect", .overflowVector = u"TIMER3_OVF_vect",
    .mask = u"TIMSK3", .captureEnable = u"ICIE3", .overflowEnable = u"TOIE3", .flags = u"TIFR3",
    .captureFlag = u"ICF3", .overflowFlag = u"TOV3", .edgeSelect = u"ICES3",
    .noiseCanceler = u"ICNC3"};
inline constexpr InputCaptureNames kTimer4{
    .captureVector = u"TIMER4_CAPT_vect", .overflowVector = u"TIMER4_OVF_vect",
    .mask = u"TIMSK4", .captureEnable = u"ICIE4", .overflowEnable = u"TOIE4", .flags = u"TIFR4",
    .captureFlag = u"ICF4", .overflowFlag = u"TOV4", .edgeSelect = u"ICES4",
    .noiseCanceler = u"ICNC4"};
inline constexpr InputCaptureNames kTimer5{
    .captureVector = u"TIMER5_CAPT_vect", .overflowVector = u"TIMER5_OVF_vect",
    .mask = u"TIMSK5", .captureEnable = u"ICIE5", .overflowEnable = u"TOIE5", .flags = u"TIFR5",
    .captureFlag = u"ICF5", .overflowFlag = u"TOV5", .edgeSelect = u"ICES5",
    .noiseCanceler = u"ICNC5"};
// Timer1 of the ATtiny24/44/84, whose vectors are TIMn_...
inline constexpr InputCaptureNames kTimer1Tiny{
    .captureVector = u"TIM1_CAPT_vect", .overflowVector = u"TIM1_OVF_vect",
    .mask = u"TIMSK1", .captureEnable = u"ICIE1", .overflowEnable = u"TOIE1", .flags = u"TIFR1",
    .captureFlag = u"ICF1", .overflowFlag = u"TOV1", .edgeSelect = u"ICES1",
    .noiseCanceler = u"ICNC1"};

}  // namespace capture_names

// Each family's capture inputs, with the pin of ICPn as the part's header
// (ICP1_PORT/ICP1_BIT, ICP_PORT/ICP_BIT) or datasheet gives it. Left out,
// where only a simulator's model names the pin and no datasheet page or
// header was at hand: ICP1 and ICP3 of the ATmega640 to 2561, ICP3 of the
// ATmega1284, both of the ATmega32U4, and the ATmega64/128/162/8515/8535.
namespace part_captures {

constexpr CaptureInput Icp(std::uint8_t n, const InputCaptureNames& names, char16_t port,
                           std::uint8_t bit) {
  return {.timer = TimerId::Classic(n), .design = CaptureDesign::kInputCapture, .names = &names,
          .pin = {port, bit}, .tcb = nullptr};
}

// ATmega8: PB0 (its datasheet's I/O table).
inline constexpr CaptureInput kMega8[] = {Icp(1, capture_names::kTimer1Ticie, u'B', 0)};
// ATmega16/32: PD6 (iom16a.h's ICP_PORT, ICP_BIT).
inline constexpr CaptureInput kMega16[] = {Icp(1, capture_names::kTimer1Ticie, u'D', 6)};
// ATmega48 to 328P and the 48PB to 168PB: PB0 (iom88pa.h's ICP1_PORT).
inline constexpr CaptureInput kMega48[] = {Icp(1, capture_names::kTimer1, u'B', 0)};
// ATmega328PB: ICP1 PB0, ICP3 PE2, ICP4 PE0 (its datasheet).
inline constexpr CaptureInput kMega328pb[] = {Icp(1, capture_names::kTimer1, u'B', 0), Icp(3, capture_names::kTimer3, u'E', 2),
                                              Icp(4, capture_names::kTimer4, u'E', 0)};
// ATmega164 to 1284P: PD6 (iom324pa.h, iom644pa.h; the 1284's datasheet is theirs).
inline constexpr CaptureInput kMega164[] = {Icp(1, capture_names::kTimer1, u'D', 6)};
// ATmega640/1280/2560: ICP4 on PL0, ICP5 on PL1 (the Arduino Mega's D49
// and D48). The 64-pin ATmega1281/2561 have no port L.
inline constexpr CaptureInput kMega2560[] = {Icp(4, capture_names::kTimer4, u'L', 0), Icp(5, capture_names::kTimer5, u'L', 1)};
// ATtiny2313/4313: PD6 (iotn2313a.h).
inline constexpr CaptureInput kTiny2313[] = {Icp(1, capture_names::kTimer1Timsk, u'D', 6)};
// ATtiny24/44/84: PA7 (iotn24a.h).
inline constexpr CaptureInput kTiny84[] = {Icp(1, capture_names::kTimer1Tiny, u'A', 7)};

}  // namespace part_captures

}  // namespace kalvo
