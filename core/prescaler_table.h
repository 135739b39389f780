#pragma once
// Every prescaler side by side: what each would give for a clock and period,
// so the user sees the alternatives to the chosen one. All in whole numbers,
// exact or rounded once.

#include <array>
#include <cstdint>

#include "core/ctc_setting.h"

namespace kalvo {

// What one prescaler would give, to set beside the one chosen.
struct PrescalerRow {
  std::uint32_t prescaler = 0;
  // Timer ticks per period, rounded as the search rounds them; may be 0 or
  // more than the timer counts, which is why the row is not feasible.
  std::uint64_t ticks = 0;
  bool feasible = false;
  bool chosen = false;  // the prescaler CalcCtcSetting picks
  // The rest is valid when feasible, else 0.
  std::uint16_t top = 0;         // ticks - 1, for OCR1A
  std::uint64_t periodNs = 0;    // produced period, nanoseconds, rounded half up
  std::uint64_t errorMilli = 0;  // |wanted - produced|, thousandths of a system cycle, exact
  std::uint64_t errorPpb = 0;    // that error per wanted period, parts per billion, rounded half up
};

// One row per entry of kPrescalers, in that order, for clock [Hz] and
// period [ms], both positive.
// Example: 7372800 Hz, 3 ms, prescaler 8 -> 2765 ticks, top 2764, 3000217 ns,
// error 1600 (1.6 cycles), 72338 ppb (72.338 ppm).
[[nodiscard]] std::array<PrescalerRow, kPrescalers.size()> PrescalerTable(
    std::int32_t clock, std::int32_t period) noexcept;

}  // namespace kalvo
