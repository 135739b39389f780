#pragma once
// The cycles one compare-match interrupt costs with the fragment's empty
// handler, ISR(TIMERn_COMPA_vect){}, as avr-gcc -Os builds it, and from them
// the shortest interrupt period at which every compare match is served and
// main still runs.

namespace kalvo::avrtest {

// Even an empty handler saves what any handler may touch; avr-gcc's listing:
//   push r1; push r0; in r0,SREG; push r0; clr r1   2+2+1+2+1 cycles
//   pop r0; out SREG,r0; pop r0; pop r1              2+1+2+2 cycles
inline constexpr unsigned kEmptyHandlerPrologueCycles = 8;
inline constexpr unsigned kEmptyHandlerEpilogueCycles = 7;

// A part's way into and back out of a handler, from its datasheet.
struct InterruptPath {
  unsigned responseCycles;    // push the PC, clear I: 4, or 5 with a 3-byte PC
  unsigned vectorJumpCycles;  // the vector table's jmp (3), or rjmp (2) where
                              // the flash is small enough for one-word vectors
  unsigned retiCycles;        // 4, or 5 with a 3-byte PC
};

// The fewest cycles from one compare match to the next at which none is
// lost: when the flag is already set again at reti, the core runs
// `mainCycles` of main's instructions and takes the interrupt at once, so a
// shorter period falls behind by the difference every time until two
// matches land on one set flag.
// Example: the ATmega328P, {4, 3, 4}, with main's 2-cycle rjmp after reti:
// 4 + 3 + 8 + 7 + 4 + 2 = 28.
[[nodiscard]] constexpr unsigned ShortestServedPeriod(const InterruptPath& path,
                                                      unsigned mainCycles) {
  return path.responseCycles + path.vectorJumpCycles + kEmptyHandlerPrologueCycles +
         kEmptyHandlerEpilogueCycles + path.retiCycles + mainCycles;
}

// simavr 1.6, on which the fragments are proven, pushes the PC of an
// interrupt without counting cycles for it; it also runs two of main's
// instructions after reti, where the silicon runs one.
inline constexpr unsigned kSimavrResponseCycles = 0;

// The shortest interrupt period, (TOP + 1) x prescaler in CPU cycles, worth
// writing a fragment for: twice the longest trip round the empty handler on
// silicon (a 3-byte PC, {5, 3, 5}, and a 5-cycle instruction of main, 33
// cycles), rounded down to a power of two, so that main keeps about half
// of the CPU even on the slowest path.
inline constexpr unsigned kShortestInterruptPeriod = 64;
static_assert(kShortestInterruptPeriod >= 2 * ShortestServedPeriod({4, 3, 4}, 4),
              "a 2-byte-PC part keeps at least half of the CPU for main");

}  // namespace kalvo::avrtest
