#pragma once
// The output-compare pins of each part family: which port pin each OCnx
// drives, from the "Alternate Functions" tables of the datasheets, and on
// the newer parts which pin each TCA WOn and TCB WO drives by default, from
// the PORTMUX tables (avr-libc's headers name most of them beside the route
// values). A part lists its family's pins in avr_part.h; a timer without a
// pin here cannot put a wave out.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/hardware/timer_row.h"

namespace kalvo {

// What a wave's header says of its pin beyond its name.
enum class PinNote : std::uint8_t {
  kNone,
  // The pin is shared by two outputs through an output compare modulator:
  // OC3B and OC4B of the ATmega328PB on PD2.
  kSharedByModulator,
};

// A pin of a port: PB1 is {u'B', 1}.
struct PortPin {
  char16_t port = u'B';
  std::uint8_t bit = 0;
  friend constexpr bool operator==(PortPin, PortPin) noexcept = default;
};

// u"PB1" (or u"pb1") as a port pin: P, a port letter, a bit 0 to 7. The
// ports run from A to L (the ATmega2560's H, J, K and L); no AVR has a
// port I.
[[nodiscard]] constexpr std::optional<PortPin> ParsePortPin(std::u16string_view text) noexcept {
  if (text.size() != 3 || (text[0] != u'P' && text[0] != u'p')) return std::nullopt;
  const char16_t port = text[1] >= u'a' && text[1] <= u'z' ? text[1] - u'a' + u'A' : text[1];
  if (port < u'A' || port > u'L' || port == u'I' || text[2] < u'0' || text[2] > u'7') {
    return std::nullopt;
  }
  return PortPin{port, static_cast<std::uint8_t>(text[2] - u'0')};
}

struct OutputPin {
  TimerId timer;  // OCnx: Timer/Counter n
  // u'A' to u'D'; 0 for the one output of a timer that has a single
  // compare unit (OC2 of the ATmega8, a TCB's WO), whose registers carry no
  // letter; TCA's WO0 to WO2 by their digit, u'0' to u'2'.
  char16_t channel = 0;
  char16_t port = u'B';  // PB1: port u'B', bit 1
  std::uint8_t bit = 0;
  // The statement that routes the output to this pin: through PORTMUX on
  // the newer parts, where a core may have routed it elsewhere, and the
  // port bit a modulated pin of the ATmega328PB needs; empty on the other
  // classic pins, which are fixed.
  std::u16string_view route;
  PinNote note = PinNote::kNone;

  [[nodiscard]] constexpr PortPin Port() const noexcept { return {port, bit}; }
};

namespace part_pins {
// OCnx of Timer/Counter n on a pin of its own.
constexpr OutputPin ClassicPin(std::uint8_t n, char16_t channel, char16_t port, std::uint8_t bit) {
  return {.timer = TimerId::Classic(n), .channel = channel, .port = port, .bit = bit, .route = {}};
}
// ATmega8/8A.
inline constexpr OutputPin kMega8[] = {
    ClassicPin(1, u'A', u'B', 1),
    ClassicPin(1, u'B', u'B', 2),
    ClassicPin(2, 0, u'B', 3),
};
// ATmega16/32 (and A), ATmega8535.
inline constexpr OutputPin kMega16[] = {
    ClassicPin(0, 0, u'B', 3),
    ClassicPin(1, u'A', u'D', 5),
    ClassicPin(1, u'B', u'D', 4),
    ClassicPin(2, 0, u'D', 7),
};
// ATmega64/128 (and A): OC1C and OC2 share PB7.
inline constexpr OutputPin kMega64[] = {
    ClassicPin(0, 0, u'B', 4),
    ClassicPin(1, u'A', u'B', 5),
    ClassicPin(1, u'B', u'B', 6),
    ClassicPin(1, u'C', u'B', 7),
    ClassicPin(2, 0, u'B', 7),
    ClassicPin(3, u'A', u'E', 3),
    ClassicPin(3, u'B', u'E', 4),
    ClassicPin(3, u'C', u'E', 5),
};
inline constexpr OutputPin kMega162[] = {
    ClassicPin(0, 0, u'B', 0),
    ClassicPin(1, u'A', u'D', 5),
    ClassicPin(1, u'B', u'E', 2),
    ClassicPin(2, 0, u'B', 1),
    ClassicPin(3, u'A', u'D', 4),
    ClassicPin(3, u'B', u'B', 4),
};
inline constexpr OutputPin kMega8515[] = {
    ClassicPin(0, 0, u'B', 0),
    ClassicPin(1, u'A', u'D', 5),
    ClassicPin(1, u'B', u'E', 2),
};
// ATmega48/88/168/328 and their A, P, PA, and the 48PB, 88PB and 168PB.
inline constexpr OutputPin kMega48[] = {
    ClassicPin(0, u'A', u'D', 6),
    ClassicPin(0, u'B', u'D', 5),
    ClassicPin(1, u'A', u'B', 1),
    ClassicPin(1, u'B', u'B', 2),
    ClassicPin(2, u'A', u'B', 3),
    ClassicPin(2, u'B', u'D', 3),
};
// ATmega328PB: the ATmega48 family's pins, OC3A and OC4A on PD0 and PD1,
// and OC3B and OC4B both on PD2, which the output compare modulator
// drives: with both outputs on, their AND or OR, as PORTD2 selects. With
// one alone, the ATmega324PB's datasheet says PORTD2 must also be set for
// the output to reach the pin, and MiniCore sets it on the 328PB as a fix
// for a silicon bug; this is not confirmed from the 328PB's own datasheet.
// Setting it is harmless where it is not needed, so the route sets it.
// PORTD2, not PD2: avr-libc 2.2.1's iom328pb.h defines PORTD2 under PORTD,
// and PD2 only as avr/portpins.h's alias of it.
inline constexpr std::u16string_view kModulatorPortBitSet = u"PORTD|=_BV(PORTD2);";
constexpr OutputPin ModulatorPin(std::uint8_t n, char16_t channel) {
  return {.timer = TimerId::Classic(n), .channel = channel, .port = u'D', .bit = 2,
          .route = kModulatorPortBitSet, .note = PinNote::kSharedByModulator};
}
inline constexpr OutputPin kMega328pb[] = {
    ClassicPin(0, u'A', u'D', 6),
    ClassicPin(0, u'B', u'D', 5),
    ClassicPin(1, u'A', u'B', 1),
    ClassicPin(1, u'B', u'B', 2),
    ClassicPin(2, u'A', u'B', 3),
    ClassicPin(2, u'B', u'D', 3),
    ClassicPin(3, u'A', u'D', 0),
    ClassicPin(4, u'A', u'D', 1),
    ModulatorPin(3, u'B'),
    ModulatorPin(4, u'B'),
};
// ATmega164/324/644 and their A, P and PA.
inline constexpr OutputPin kMega164[] = {
    ClassicPin(0, u'A', u'B', 3),
    ClassicPin(0, u'B', u'B', 4),
    ClassicPin(1, u'A', u'D', 5),
    ClassicPin(1, u'B', u'D', 4),
    ClassicPin(2, u'A', u'D', 7),
    ClassicPin(2, u'B', u'D', 6),
};
// ATmega1284/1284P: the ATmega164's pins and Timer3's.
inline constexpr OutputPin kMega1284[] = {
    ClassicPin(0, u'A', u'B', 3),
    ClassicPin(0, u'B', u'B', 4),
    ClassicPin(1, u'A', u'D', 5),
    ClassicPin(1, u'B', u'D', 4),
    ClassicPin(2, u'A', u'D', 7),
    ClassicPin(2, u'B', u'D', 6),
    ClassicPin(3, u'A', u'B', 6),
    ClassicPin(3, u'B', u'B', 7),
};
// ATmega640/1280/2560: OC0A and OC1C share PB7.
inline constexpr OutputPin kMega2560[] = {
    ClassicPin(0, u'A', u'B', 7),
    ClassicPin(0, u'B', u'G', 5),
    ClassicPin(1, u'A', u'B', 5),
    ClassicPin(1, u'B', u'B', 6),
    ClassicPin(1, u'C', u'B', 7),
    ClassicPin(2, u'A', u'B', 4),
    ClassicPin(2, u'B', u'H', 6),
    ClassicPin(3, u'A', u'E', 3),
    ClassicPin(3, u'B', u'E', 4),
    ClassicPin(3, u'C', u'E', 5),
    ClassicPin(4, u'A', u'H', 3),
    ClassicPin(4, u'B', u'H', 4),
    ClassicPin(4, u'C', u'H', 5),
    ClassicPin(5, u'A', u'L', 3),
    ClassicPin(5, u'B', u'L', 4),
    ClassicPin(5, u'C', u'L', 5),
};
// ATmega1281/2561: the 64-pin package has no ports H and L, so OC2B and
// the outputs of Timers 4 and 5 are not bonded out.
inline constexpr OutputPin kMega2561[] = {
    ClassicPin(0, u'A', u'B', 7),
    ClassicPin(0, u'B', u'G', 5),
    ClassicPin(1, u'A', u'B', 5),
    ClassicPin(1, u'B', u'B', 6),
    ClassicPin(1, u'C', u'B', 7),
    ClassicPin(2, u'A', u'B', 4),
    ClassicPin(3, u'A', u'E', 3),
    ClassicPin(3, u'B', u'E', 4),
    ClassicPin(3, u'C', u'E', 5),
};
// ATmega32U4: OC3B and OC3C are not bonded out. Timer4's OC4B shares PB6
// with OC1B; its inverted outputs (/OC4x) are driven only in the
// complementary PWM Kalvo does not write.
inline constexpr OutputPin kMega32u4[] = {
    ClassicPin(0, u'A', u'B', 7),
    ClassicPin(0, u'B', u'D', 0),
    ClassicPin(1, u'A', u'B', 5),
    ClassicPin(1, u'B', u'B', 6),
    ClassicPin(1, u'C', u'B', 7),
    ClassicPin(3, u'A', u'C', 6),
    ClassicPin(4, u'A', u'C', 7),
    ClassicPin(4, u'B', u'B', 6),
    ClassicPin(4, u'D', u'D', 7),
};
// ATtiny2313/2313A/4313: Timer0's outputs sit on two ports.
inline constexpr OutputPin kTiny2313[] = {
    ClassicPin(0, u'A', u'B', 2),
    ClassicPin(0, u'B', u'D', 5),
    ClassicPin(1, u'A', u'B', 3),
    ClassicPin(1, u'B', u'B', 4),
};
// ATtiny24/44/84 (and A).
inline constexpr OutputPin kTiny84[] = {
    ClassicPin(0, u'A', u'B', 2),
    ClassicPin(0, u'B', u'A', 7),
    ClassicPin(1, u'A', u'A', 6),
    ClassicPin(1, u'B', u'A', 5),
};
// ATtiny25/45/85: OC1A shares PB1 with OC0B.
inline constexpr OutputPin kTiny85[] = {
    ClassicPin(0, u'A', u'B', 0),
    ClassicPin(0, u'B', u'B', 1),
    ClassicPin(1, u'A', u'B', 1),
    ClassicPin(1, u'B', u'B', 4),
};

// --- The newer parts: default pins, each with the route that puts the
// output there, so a fragment works whatever route an Arduino core left. ---
// TCAn's route on the megaAVR 0 and AVR Dx/Ex: one field per instance for
// all its outputs, in a register TCA1 may share.
constexpr OutputPin TcaRoutedPin(std::uint8_t tca, char16_t channel, char16_t port,
                                 std::uint8_t bit, std::u16string_view route) {
  return {.timer = TimerId::Tca(tca), .channel = channel, .port = port, .bit = bit,
          .route = route};
}
constexpr OutputPin TcbRoutedPin(std::uint8_t tcb, char16_t port, std::uint8_t bit,
                                 std::u16string_view route) {
  return {.timer = TimerId::Tcb(tcb), .channel = 0, .port = port, .bit = bit, .route = route};
}
inline constexpr std::u16string_view kTca0PortA =
    u"PORTMUX.TCAROUTEA=(PORTMUX.TCAROUTEA&~PORTMUX_TCA0_gm)|PORTMUX_TCA0_PORTA_gc;";
inline constexpr std::u16string_view kTca0PortB =
    u"PORTMUX.TCAROUTEA=(PORTMUX.TCAROUTEA&~PORTMUX_TCA0_gm)|PORTMUX_TCA0_PORTB_gc;";
inline constexpr std::u16string_view kTca1PortB =
    u"PORTMUX.TCAROUTEA=(PORTMUX.TCAROUTEA&~PORTMUX_TCA1_gm)|PORTMUX_TCA1_PORTB_gc;";
// TCB's route: one bit per instance, clear for the default pin.
inline constexpr std::u16string_view kTcb0Default = u"PORTMUX.TCBROUTEA&=~PORTMUX_TCB0_bm;";
inline constexpr std::u16string_view kTcb1Default = u"PORTMUX.TCBROUTEA&=~PORTMUX_TCB1_bm;";
inline constexpr std::u16string_view kTcb2Default = u"PORTMUX.TCBROUTEA&=~PORTMUX_TCB2_bm;";
inline constexpr std::u16string_view kTcb3Default = u"PORTMUX.TCBROUTEA&=~PORTMUX_TCB3_bm;";
inline constexpr std::u16string_view kTcb4Default = u"PORTMUX.TCBROUTEA&=~PORTMUX_TCB4_bm;";

// ATmega809/1609/3209/4809 (48 pins): TCA0 on port A, TCB3 on PB5.
inline constexpr OutputPin kMegaAvr0With48Pins[] = {
    TcaRoutedPin(0, u'0', u'A', 0, kTca0PortA), TcaRoutedPin(0, u'1', u'A', 1, kTca0PortA),
    TcaRoutedPin(0, u'2', u'A', 2, kTca0PortA), TcbRoutedPin(0, u'A', 2, kTcb0Default),
    TcbRoutedPin(1, u'A', 3, kTcb1Default),     TcbRoutedPin(2, u'C', 0, kTcb2Default),
    TcbRoutedPin(3, u'B', 5, kTcb3Default),
};
// ATmega808/1608/3208/4808 (28 and 32 pins: no TCB3), and the AVR DD28
// and DD32.
inline constexpr OutputPin kTca0AndTcb012[] = {
    TcaRoutedPin(0, u'0', u'A', 0, kTca0PortA), TcaRoutedPin(0, u'1', u'A', 1, kTca0PortA),
    TcaRoutedPin(0, u'2', u'A', 2, kTca0PortA), TcbRoutedPin(0, u'A', 2, kTcb0Default),
    TcbRoutedPin(1, u'A', 3, kTcb1Default),     TcbRoutedPin(2, u'C', 0, kTcb2Default),
};
// AVR DA, DB and EA, every package: TCA1 and TCB3 (48 and 64 pins) on
// port B, TCB4 (64 pins) on PG3.
inline constexpr OutputPin kAvrDaDbEa[] = {
    TcaRoutedPin(0, u'0', u'A', 0, kTca0PortA), TcaRoutedPin(0, u'1', u'A', 1, kTca0PortA),
    TcaRoutedPin(0, u'2', u'A', 2, kTca0PortA), TcaRoutedPin(1, u'0', u'B', 0, kTca1PortB),
    TcaRoutedPin(1, u'1', u'B', 1, kTca1PortB), TcaRoutedPin(1, u'2', u'B', 2, kTca1PortB),
    TcbRoutedPin(0, u'A', 2, kTcb0Default),     TcbRoutedPin(1, u'A', 3, kTcb1Default),
    TcbRoutedPin(2, u'C', 0, kTcb2Default),     TcbRoutedPin(3, u'B', 5, kTcb3Default),
    TcbRoutedPin(4, u'G', 3, kTcb4Default),
};
// tinyAVR 0/1 with 14, 20 or 24 pins: a route bit per output, in CTRLC for
// TCA0 and CTRLD for TCB. TCB1 is the 16 and 32 KB 1-series parts'.
inline constexpr OutputPin kTinyAvr01[] = {
    TcaRoutedPin(0, u'0', u'B', 0, u"PORTMUX.CTRLC&=~PORTMUX_TCA00_bm;"),
    TcaRoutedPin(0, u'1', u'B', 1, u"PORTMUX.CTRLC&=~PORTMUX_TCA01_bm;"),
    TcaRoutedPin(0, u'2', u'B', 2, u"PORTMUX.CTRLC&=~PORTMUX_TCA02_bm;"),
    TcbRoutedPin(0, u'A', 5, u"PORTMUX.CTRLD&=~PORTMUX_TCB0_bm;"),
    TcbRoutedPin(1, u'A', 3, u"PORTMUX.CTRLD&=~PORTMUX_TCB1_bm;"),
};
// The ATtiny3214, whose header names no route bit for its TCB1: that pin
// is left as the reset routes it.
inline constexpr OutputPin kTiny3214[] = {
    TcaRoutedPin(0, u'0', u'B', 0, u"PORTMUX.CTRLC&=~PORTMUX_TCA00_bm;"),
    TcaRoutedPin(0, u'1', u'B', 1, u"PORTMUX.CTRLC&=~PORTMUX_TCA01_bm;"),
    TcaRoutedPin(0, u'2', u'B', 2, u"PORTMUX.CTRLC&=~PORTMUX_TCA02_bm;"),
    TcbRoutedPin(0, u'A', 5, u"PORTMUX.CTRLD&=~PORTMUX_TCB0_bm;"),
    TcbRoutedPin(1, u'A', 3, {}),
};
// tinyAVR 2 with 14, 20 or 24 pins: the same pins, routed in TCAROUTEA and
// TCBROUTEA.
inline constexpr OutputPin kTinyAvr2[] = {
    TcaRoutedPin(0, u'0', u'B', 0, u"PORTMUX.TCAROUTEA&=~PORTMUX_TCA00_bm;"),
    TcaRoutedPin(0, u'1', u'B', 1, u"PORTMUX.TCAROUTEA&=~PORTMUX_TCA01_bm;"),
    TcaRoutedPin(0, u'2', u'B', 2, u"PORTMUX.TCAROUTEA&=~PORTMUX_TCA02_bm;"),
    TcbRoutedPin(0, u'A', 5, kTcb0Default),
    TcbRoutedPin(1, u'A', 3, kTcb1Default),
};
// --- The newer parts' alternative pins, each with the route that puts the
// output there: what a wave asked on that pin (--pin) is routed to. ---
// tinyAVR 0/1 by package (the datasheets' pinout tables, as megaTinyCore's
// txy4, txy6 and txy7 variants give them): a route bit set moves WOn to its
// alternative pin, TCB's WO to its alternative; PB4, PB5 and port C are
// not bonded out on 14 pins, PC4 not on 20.
inline constexpr OutputPin kTinyAvr01With14PinsAlternatives[] = {
    TcaRoutedPin(0, u'0', u'B', 3, u"PORTMUX.CTRLC|=PORTMUX_TCA00_bm;"),
};
inline constexpr OutputPin kTinyAvr01With20PinsAlternatives[] = {
    TcaRoutedPin(0, u'0', u'B', 3, u"PORTMUX.CTRLC|=PORTMUX_TCA00_bm;"),
    TcaRoutedPin(0, u'1', u'B', 4, u"PORTMUX.CTRLC|=PORTMUX_TCA01_bm;"),
    TcaRoutedPin(0, u'2', u'B', 5, u"PORTMUX.CTRLC|=PORTMUX_TCA02_bm;"),
    TcbRoutedPin(0, u'C', 0, u"PORTMUX.CTRLD|=PORTMUX_TCB0_bm;"),
};
inline constexpr OutputPin kTinyAvr01With24PinsAlternatives[] = {
    TcaRoutedPin(0, u'0', u'B', 3, u"PORTMUX.CTRLC|=PORTMUX_TCA00_bm;"),
    TcaRoutedPin(0, u'1', u'B', 4, u"PORTMUX.CTRLC|=PORTMUX_TCA01_bm;"),
    TcaRoutedPin(0, u'2', u'B', 5, u"PORTMUX.CTRLC|=PORTMUX_TCA02_bm;"),
    TcbRoutedPin(0, u'C', 0, u"PORTMUX.CTRLD|=PORTMUX_TCB0_bm;"),
    TcbRoutedPin(1, u'C', 4, u"PORTMUX.CTRLD|=PORTMUX_TCB1_bm;"),
};
// tinyAVR 2 with 20 and 24 pins (their headers' ALT1 pins): the same,
// routed in TCAROUTEA and TCBROUTEA; TCB1's PC4 on 24 pins only.
inline constexpr OutputPin kTinyAvr2With20PinsAlternatives[] = {
    TcaRoutedPin(0, u'0', u'B', 3, u"PORTMUX.TCAROUTEA|=PORTMUX_TCA00_bm;"),
    TcaRoutedPin(0, u'1', u'B', 4, u"PORTMUX.TCAROUTEA|=PORTMUX_TCA01_bm;"),
    TcaRoutedPin(0, u'2', u'B', 5, u"PORTMUX.TCAROUTEA|=PORTMUX_TCA02_bm;"),
    TcbRoutedPin(0, u'C', 0, u"PORTMUX.TCBROUTEA|=PORTMUX_TCB0_bm;"),
};
inline constexpr OutputPin kTinyAvr2With24PinsAlternatives[] = {
    TcaRoutedPin(0, u'0', u'B', 3, u"PORTMUX.TCAROUTEA|=PORTMUX_TCA00_bm;"),
    TcaRoutedPin(0, u'1', u'B', 4, u"PORTMUX.TCAROUTEA|=PORTMUX_TCA01_bm;"),
    TcaRoutedPin(0, u'2', u'B', 5, u"PORTMUX.TCAROUTEA|=PORTMUX_TCA02_bm;"),
    TcbRoutedPin(0, u'C', 0, u"PORTMUX.TCBROUTEA|=PORTMUX_TCB0_bm;"),
    TcbRoutedPin(1, u'C', 4, u"PORTMUX.TCBROUTEA|=PORTMUX_TCB1_bm;"),
};
// megaAVR 0 with 48 pins: TCA0's outputs together on port B, C, D, E or F
// (WO0 to WO2 on pins 0 to 2 of each), and each TCB's alternative pin. The
// AVR Dx name TCA0's routes alike.
constexpr std::u16string_view kTca0On(char16_t port) {
  switch (port) {
    case u'B': return u"PORTMUX.TCAROUTEA=(PORTMUX.TCAROUTEA&~PORTMUX_TCA0_gm)|PORTMUX_TCA0_PORTB_gc;";
    case u'C': return u"PORTMUX.TCAROUTEA=(PORTMUX.TCAROUTEA&~PORTMUX_TCA0_gm)|PORTMUX_TCA0_PORTC_gc;";
    case u'D': return u"PORTMUX.TCAROUTEA=(PORTMUX.TCAROUTEA&~PORTMUX_TCA0_gm)|PORTMUX_TCA0_PORTD_gc;";
    case u'E': return u"PORTMUX.TCAROUTEA=(PORTMUX.TCAROUTEA&~PORTMUX_TCA0_gm)|PORTMUX_TCA0_PORTE_gc;";
    default: return u"PORTMUX.TCAROUTEA=(PORTMUX.TCAROUTEA&~PORTMUX_TCA0_gm)|PORTMUX_TCA0_PORTF_gc;";
  }
}
inline constexpr OutputPin kMegaAvr0With48PinsAlternatives[] = {
    TcaRoutedPin(0, u'0', u'B', 0, kTca0On(u'B')), TcaRoutedPin(0, u'1', u'B', 1, kTca0On(u'B')),
    TcaRoutedPin(0, u'2', u'B', 2, kTca0On(u'B')), TcaRoutedPin(0, u'0', u'C', 0, kTca0On(u'C')),
    TcaRoutedPin(0, u'1', u'C', 1, kTca0On(u'C')), TcaRoutedPin(0, u'2', u'C', 2, kTca0On(u'C')),
    TcaRoutedPin(0, u'0', u'D', 0, kTca0On(u'D')), TcaRoutedPin(0, u'1', u'D', 1, kTca0On(u'D')),
    TcaRoutedPin(0, u'2', u'D', 2, kTca0On(u'D')), TcaRoutedPin(0, u'0', u'E', 0, kTca0On(u'E')),
    TcaRoutedPin(0, u'1', u'E', 1, kTca0On(u'E')), TcaRoutedPin(0, u'2', u'E', 2, kTca0On(u'E')),
    TcaRoutedPin(0, u'0', u'F', 0, kTca0On(u'F')), TcaRoutedPin(0, u'1', u'F', 1, kTca0On(u'F')),
    TcaRoutedPin(0, u'2', u'F', 2, kTca0On(u'F')),
    TcbRoutedPin(0, u'F', 4, u"PORTMUX.TCBROUTEA|=PORTMUX_TCB0_bm;"),
    TcbRoutedPin(1, u'F', 5, u"PORTMUX.TCBROUTEA|=PORTMUX_TCB1_bm;"),
    TcbRoutedPin(2, u'B', 4, u"PORTMUX.TCBROUTEA|=PORTMUX_TCB2_bm;"),
    TcbRoutedPin(3, u'C', 1, u"PORTMUX.TCBROUTEA|=PORTMUX_TCB3_bm;"),
};

// AVR DA with 48 pins, as the AVR128DA48's pinout gives them and its
// header, the AVR32DA48's and the AVR64DA48's name them: TCA0 on ports B
// to F as the 48-pin megaAVR 0, TCA1 on PC4 to PC6 (WO0 to WO2, all its
// route C has), each TCB's alternative pin. The DA64's further routes
// (TCA0 and TCA1 on port G, TCA1 on port E, TCB4 on PC6) are left out:
// the pinout of 64 pins was not confirmed, and errata say TCA1's do not
// work; the DB48's header names the same routes, but its pinout was not
// confirmed either.
inline constexpr std::u16string_view kTca1PortC =
    u"PORTMUX.TCAROUTEA=(PORTMUX.TCAROUTEA&~PORTMUX_TCA1_gm)|PORTMUX_TCA1_PORTC_gc;";
inline constexpr OutputPin kAvrDaWith48PinsAlternatives[] = {
    TcaRoutedPin(0, u'0', u'B', 0, kTca0On(u'B')), TcaRoutedPin(0, u'1', u'B', 1, kTca0On(u'B')),
    TcaRoutedPin(0, u'2', u'B', 2, kTca0On(u'B')), TcaRoutedPin(0, u'0', u'C', 0, kTca0On(u'C')),
    TcaRoutedPin(0, u'1', u'C', 1, kTca0On(u'C')), TcaRoutedPin(0, u'2', u'C', 2, kTca0On(u'C')),
    TcaRoutedPin(0, u'0', u'D', 0, kTca0On(u'D')), TcaRoutedPin(0, u'1', u'D', 1, kTca0On(u'D')),
    TcaRoutedPin(0, u'2', u'D', 2, kTca0On(u'D')), TcaRoutedPin(0, u'0', u'E', 0, kTca0On(u'E')),
    TcaRoutedPin(0, u'1', u'E', 1, kTca0On(u'E')), TcaRoutedPin(0, u'2', u'E', 2, kTca0On(u'E')),
    TcaRoutedPin(0, u'0', u'F', 0, kTca0On(u'F')), TcaRoutedPin(0, u'1', u'F', 1, kTca0On(u'F')),
    TcaRoutedPin(0, u'2', u'F', 2, kTca0On(u'F')),
    TcaRoutedPin(1, u'0', u'C', 4, kTca1PortC),    TcaRoutedPin(1, u'1', u'C', 5, kTca1PortC),
    TcaRoutedPin(1, u'2', u'C', 6, kTca1PortC),
    TcbRoutedPin(0, u'F', 4, u"PORTMUX.TCBROUTEA|=PORTMUX_TCB0_bm;"),
    TcbRoutedPin(1, u'F', 5, u"PORTMUX.TCBROUTEA|=PORTMUX_TCB1_bm;"),
    TcbRoutedPin(2, u'B', 4, u"PORTMUX.TCBROUTEA|=PORTMUX_TCB2_bm;"),
    TcbRoutedPin(3, u'C', 1, u"PORTMUX.TCBROUTEA|=PORTMUX_TCB3_bm;"),
};
// AVR DD with 32 pins (the DD28/32 datasheet's pinout; the AVR16DD32's,
// AVR32DD32's and AVR64DD32's headers name the routes): TCA0 on port C
// (PC1, PC2), port D (PD1, PD2: the DD has no PD0) and port F (PF0 to
// PF2); TCB0 and TCB1 on PF4 and PF5. Left out: WO0 on PC0, which the
// datasheet gives and DxCore's pinout does not, and TCB2's PB4, which the
// header names and the package has no port B for.
inline constexpr OutputPin kAvrDdWith32PinsAlternatives[] = {
    TcaRoutedPin(0, u'1', u'C', 1, kTca0On(u'C')), TcaRoutedPin(0, u'2', u'C', 2, kTca0On(u'C')),
    TcaRoutedPin(0, u'1', u'D', 1, kTca0On(u'D')), TcaRoutedPin(0, u'2', u'D', 2, kTca0On(u'D')),
    TcaRoutedPin(0, u'0', u'F', 0, kTca0On(u'F')), TcaRoutedPin(0, u'1', u'F', 1, kTca0On(u'F')),
    TcaRoutedPin(0, u'2', u'F', 2, kTca0On(u'F')),
    TcbRoutedPin(0, u'F', 4, u"PORTMUX.TCBROUTEA|=PORTMUX_TCB0_bm;"),
    TcbRoutedPin(1, u'F', 5, u"PORTMUX.TCBROUTEA|=PORTMUX_TCB1_bm;"),
};

// The Arduino Nano Every's ATmega4809 as its core routes it: TCA0 on port
// B, TCB0 and TCB1 on their alternative pins.
inline constexpr OutputPin kNanoEveryRouted[] = {
    TcaRoutedPin(0, u'0', u'B', 0, kTca0PortB), TcaRoutedPin(0, u'1', u'B', 1, kTca0PortB),
    TcaRoutedPin(0, u'2', u'B', 2, kTca0PortB),
    TcbRoutedPin(0, u'F', 4, u"PORTMUX.TCBROUTEA|=PORTMUX_TCB0_bm;"),
    TcbRoutedPin(1, u'F', 5, u"PORTMUX.TCBROUTEA|=PORTMUX_TCB1_bm;"),
};
}  // namespace part_pins

}  // namespace kalvo
