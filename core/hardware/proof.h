#pragma once
// How well a fragment is proven, and by which simulator. A claim of
// kSimulated is data a test holds to a measurement: the suite's sweep ran
// that part's fragment in the simulator named and measured the interrupt's
// period, or the pin's period and high time, against the formulas.

#include <cstdint>
#include <string_view>

namespace kalvo {

// kSimulated: the fragment ran in a simulator and did what the model says.
// kCompiled: no simulator here runs it, so it is built with -Wall -Wextra
// -Werror against the part's own avr-libc header and its setting checked
// against a separate model, and no more.
enum class Proof : std::uint8_t { kSimulated, kCompiled };

enum class Simulator : std::uint8_t {
  kSimavr,  // simavr 1.6, Debian's libsimavr
  kAvr8js,  // avr8js, npm, pinned by tests/sim8/package-lock.json
};

// What a proof claim says: its level and, for kSimulated, which simulator
// measured it.
struct ProofClaim {
  Proof level = Proof::kCompiled;
  Simulator simulator = Simulator::kSimavr;  // meaningful for kSimulated only

  [[nodiscard]] static constexpr ProofClaim Compiled() noexcept { return {}; }
  [[nodiscard]] static constexpr ProofClaim SimulatedIn(Simulator simulator) noexcept {
    return {Proof::kSimulated, simulator};
  }
  [[nodiscard]] constexpr bool Simulated() const noexcept { return level == Proof::kSimulated; }
};

// A simulator as every front end names it: u"simavr", u"avr8js".
[[nodiscard]] constexpr std::u16string_view SimulatorName(Simulator simulator) noexcept {
  return simulator == Simulator::kAvr8js ? u"avr8js" : u"simavr";
}

}  // namespace kalvo
