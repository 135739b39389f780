// The one writer of the set-up form: how a list of steps becomes lines of
// C, on the rules every timer's rows rely on. Each expected text is worked
// by hand from the steps.
#include "core/text/setup_text.h"

#include "core/hardware/clock_timer_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvo {
namespace {

using namespace steps;

std::u16string Written(const TimerRow& timer, std::span<const SetupStep> list,
                       const SetupValues& values) {
  FragmentText out;
  AppendSetupSteps(out, timer, list, values);
  return out.Done(u"\n");
}

const OutputPin kOc1b{.timer = TimerId::Classic(1), .channel = u'B', .port = u'B', .bit = 2,
                      .route = {}};
const OutputPin kOc2{.timer = TimerId::Classic(2), .channel = 0, .port = u'B', .bit = 3,
                     .route = {}};
const OutputPin kWo1{.timer = TimerId::Tca(0), .channel = u'1', .port = u'A', .bit = 1,
                     .route = u"PORTMUX.TCAROUTEA=PORTMUX_TCA0_PORTA_gc;"};

const OutputPin kOc1a{.timer = TimerId::Classic(1), .channel = u'A', .port = u'B', .bit = 1,
                      .route = {}};
const OutputPin kWo0{.timer = TimerId::Tca(0), .channel = u'0', .port = u'A', .bit = 0,
                     .route = u"PORTMUX.TCAROUTEA=PORTMUX_TCA0_PORTA_gc;"};
// Two outputs of Timer1 set at once, B held low at 0 %; two of TCA0.
const ChannelValues kOc1aAndOc1b[] = {{.pin = &kOc1a, .duty = 159, .heldLow = false},
                                      {.pin = &kOc1b, .duty = 0, .heldLow = true}};
const ChannelValues kWo1AndWo0[] = {{.pin = &kWo1, .duty = 5, .heldLow = false},
                                    {.pin = &kWo0, .duty = 9, .heldLow = false}};

TEST(SetupText, WritesEachStepAsTheRowsMeanIt) {
  struct Row {
    const char* name;
    const TimerRow* timer;
    std::vector<SetupStep> steps;
    SetupValues values;
    std::u16string expected;
  };
  const Row rows[] = {
      // Terms joined by '|', the divisor 256 as Timer1's CS12.
      {"bits and clock select", &timers::kTimer1Timsk1,
       {Write(u"TCCR1B"), Bit(u"WGM12"), DivisorSelect()},
       {.top = 0, .prescaler = 256},
       u"  TCCR1B=_BV(WGM12)|_BV(CS12);\n"},
      // A group constant after the instance, then TOP in hex.
      {"instance, group constant, hex", &timers::kTcb0Div,
       {Write(u".CTRLA"), DivisorSelect(), Text(u"TCB_ENABLE_bm"), Write(u".CCMP"),
        Top(ValueFormat::kHex)},
       {.top = 15999, .prescaler = 2},
       u"  TCB0.CTRLA=TCB_CLKSEL_DIV2_gc|TCB_ENABLE_bm;\n  TCB0.CCMP=0x3E7F;\n"},
      // 999 = 0x3E7: its top bits through the high-byte register first.
      {"a 10-bit value in bytes", &timers::kTimer4HighSpeed,
       {Write(u"TC4H"), Top(ValueFormat::kHighByte), Write(u"OCR4C"), Top(ValueFormat::kLowByte),
        Write(u"TC4H"), Top(ValueFormat::kHighByteHex), Write(u"OCR4C"),
        Top(ValueFormat::kLowByteHex)},
       {.top = 999},
       u"  TC4H=3;\n  OCR4C=231;\n  TC4H=0x3;\n  OCR4C=0xE7;\n"},
      // The duty in the high byte, TOP in the low: one 16-bit write.
      {"two bytes in one write", &timers::kTcb0Div,
       {Write(u".CCMP"), DutyCompare(ValueFormat::kInHighByte), Top()},
       {.top = 210, .duty = 63},
       u"  TCB0.CCMP=(63u<<8)|210;\n"},
      // Set and clear keep the other bits; clear in parentheses, even of one.
      {"set and clear", &timers::kTimer1Tiny85,
       {Set(u"PLLCSR"), Text(u"_BV(PCKE)"), Clear(u"PLLCSR"), Bit(u"PCKE")},
       {},
       u"  PLLCSR|=_BV(PCKE);\n  PLLCSR&=~(_BV(PCKE));\n"},
      // 100 us at 8 MHz is 800 cycles; at 1 MHz + 1 Hz, 100.0001 rounds up to 101.
      {"a delay rounded up", &timers::kTimer1Tiny85,
       {WaitUntilSet(u"PLLCSR"), Bit(u"PLOCK"), DelayMicroseconds(100), DelayMicroseconds(100)},
       {.systemClock = 8'000'000},
       u"  while(!(PLLCSR&_BV(PLOCK)));\n  __builtin_avr_delay_cycles(800);\n"
       u"  __builtin_avr_delay_cycles(800);\n"},
      // A busy flag waited out, then several: in parentheses as above.
      {"waits while set", &timers::kRtcTosc,
       {WaitWhileSet(u"RTC.STATUS"), Text(u"RTC_PERBUSY_bm"), WaitWhileSet(u"ASSR"),
        Bit(u"TCN2UB"), Bit(u"OCR2AUB")},
       {},
       u"  while(RTC.STATUS&RTC_PERBUSY_bm);\n  while(ASSR&(_BV(TCN2UB)|_BV(OCR2AUB)));\n"},
      // The RTC names whole registers: no instance before them.
      {"a protected write", &timers::kRtcTosc,
       {ProtectedWrite(u"CLKCTRL.XOSC32KCTRLA"), Text(u"CLKCTRL_CSUT_1K_gc"),
        Text(u"CLKCTRL_ENABLE_bm"), Write(u"RTC.CTRLA"), DivisorSelect(), Text(u"RTC_RTCEN_bm")},
       {.top = 0, .prescaler = 32},
       u"  _PROTECTED_WRITE(CLKCTRL.XOSC32KCTRLA,CLKCTRL_CSUT_1K_gc|CLKCTRL_ENABLE_bm);\n"
       u"  RTC.CTRLA=RTC_PRESCALER_DIV32_gc|RTC_RTCEN_bm;\n"},
      // The unlock and the value in one asm statement; WDP3:0 = 1001 is
      // 1024K cycles, and 0000 (2K) writes no bit at all.
      {"a timed write", &timers::kWatchdogCsr,
       {Call(u"__builtin_avr_wdr"), TimedWrite(u"WDTCSR"), Bit(u"WDCE"), Bit(u"WDE"),
        Write(u"WDTCSR"), Bit(u"WDIE"), DivisorSelect(), Write(u"WDTCSR"), Bit(u"WDIE"),
        DivisorSelect()},
       {.top = 0, .prescaler = 1048576},
       u"  __builtin_avr_wdr();\n"
       u"  __asm__ __volatile__(\"in __tmp_reg__,__SREG__\\n\\tcli\\n\\tsts %0,%1\\n\\t"
       u"sts %0,%2\\n\\tout __SREG__,__tmp_reg__\"::\"n\"(_SFR_MEM_ADDR(WDTCSR)),"
       u"\"r\"((uint8_t)(_BV(WDCE)|_BV(WDE))),\"r\"((uint8_t)(_BV(WDIE)|_BV(WDP3)|_BV(WDP0))));\n"
       u"  WDTCSR=_BV(WDIE)|_BV(WDP3)|_BV(WDP0);\n"},
      {"a divisor of no bits", &timers::kWatchdogCsr,
       {Write(u"WDTCSR"), Bit(u"WDIE"), DivisorSelect()},
       {.top = 0, .prescaler = 2048},
       u"  WDTCSR=_BV(WDIE);\n"},
      // Two bits waited on together: & binds tighter than |.
      {"a wait on two bits", &timers::kTimer1Tiny85,
       {WaitUntilSet(u"PLLCSR"), Bit(u"PLOCK"), Bit(u"PLLE")},
       {},
       u"  while(!(PLLCSR&(_BV(PLOCK)|_BV(PLLE))));\n"},
      {"a delay never short", &timers::kTimer1Tiny85,
       {DelayMicroseconds(100)},
       {.systemClock = 1'000'001},
       u"  __builtin_avr_delay_cycles(101);\n"},
      // The channel's own registers and COM bits; '#' is its letter.
      {"the channel's names", &timers::kTimer1Timsk1,
       {PinDirection(), WriteChannelCompare(), DutyCompare(), Write(u"TCCR1A"), CompareClear(),
        Bit(u"WGM1#"), CompareToggle()},
       {.duty = 99, .pin = &kOc1b},
       u"  DDRB|=_BV(DDB2);\n  OCR1B=99;\n  TCCR1A=_BV(COM1B1)|_BV(WGM1B)|_BV(COM1B0);\n"},
      // Held low: the comment and the port line, the clear bit left out,
      // and a write with no term left writes 0.
      {"held low", &timers::kTimer1Timsk1,
       {PinHeldLow(), Write(u"TCCR1A"), CompareClear(), Write(u"TCCR1B"), CompareClear(),
        Bit(u"WGM13")},
       {.pin = &kOc1b, .heldLow = true, .heldLowComment = u"//low"},
       u"//low\n  PORTB&=~_BV(PB2);\n  TCCR1A=0;\n  TCCR1B=_BV(WGM13);\n"},
      {"not held low", &timers::kTimer1Timsk1,
       {PinHeldLow(), Write(u"TCCR1A"), CompareClear()},
       {.pin = &kOc1b, .heldLow = false, .heldLowComment = u"//low"},
       u"  TCCR1A=_BV(COM1B1);\n"},
      // A single output's channel 0 writes nothing for '#'.
      {"a single output", &timers::kTimer2SingleAsync,
       {Write(u"OCR2#"), DutyCompare(), Write(u"TCCR2"), CompareToggle()},
       {.duty = 7, .pin = &kOc2},
       u"  OCR2=7;\n  TCCR2=_BV(COM20);\n"},
      // The newer parts' pin: its route, then DIRSET; '#' its digit.
      {"a routed pin", &timers::kTca0Cmden,
       {PinRoute(), PinOutput(), Write(u".SINGLE.CMP#"), DutyCompare()},
       {.duty = 5, .pin = &kWo1},
       u"  PORTMUX.TCAROUTEA=PORTMUX_TCA0_PORTA_gc;\n  PORTA.DIRSET=PIN1_bm;\n"
       u"  TCA0.SINGLE.CMP1=5;\n"},
      // Several outputs: a channel's statement once for each, in the order
      // given, a channel's term once for each within its statement (the
      // output held low keeps its compare output off), the others once.
      {"two outputs of Timer1", &timers::kTimer1Timsk1,
       {PinDirection(), PinHeldLow(), Write(u"ICR1"), Top(), WriteChannelCompare(), DutyCompare(),
        Write(u"TCCR1A"), CompareClear(), Bit(u"WGM11")},
       {.top = 639, .heldLowComment = u"//low", .channels = kOc1aAndOc1b},
       u"  DDRB|=_BV(DDB1);\n  DDRB|=_BV(DDB2);\n//low\n  PORTB&=~_BV(PB2);\n  ICR1=639;\n"
       u"  OCR1A=159;\n  OCR1B=0;\n  TCCR1A=_BV(COM1A1)|_BV(WGM11);\n"},
      {"two outputs of TCA0 by '#'", &timers::kTca0Cmden,
       {Write(u".SINGLE.CTRLB"), Text(u"MODE"), Text(u"TCA_SINGLE_CMP#EN_bm"),
        Write(u".SINGLE.CMP#"), DutyCompare()},
       {.channels = kWo1AndWo0},
       u"  TCA0.SINGLE.CTRLB=MODE|TCA_SINGLE_CMP1EN_bm|TCA_SINGLE_CMP0EN_bm;\n"
       u"  TCA0.SINGLE.CMP1=5;\n  TCA0.SINGLE.CMP0=9;\n"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Written(*row.timer, row.steps, row.values), row.expected) << row.name;
  }
}

}  // namespace
}  // namespace kalvo
