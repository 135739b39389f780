#pragma once
// The --table output: every prescaler's alternative as aligned text.

#include <array>
#include <string>

#include "core/prescaler_table.h"
#include "core/timer_answer.h"

namespace kalvo::cli {

// A heading line and one line per row, LF-ended, columns right-aligned and
// two blanks apart. TOP is hexadecimal as in the fragment; the period is in
// ms with six decimals, the error in system cycles with three (exact) and in
// ppm with three. A row that is not feasible shows "-" in those columns.
[[nodiscard]] std::string PrescalerTableText(
    const std::array<kalvo::PrescalerRow, kalvo::kPrescalers.size()>& rows);

// The same for every (timer, prescaler) of an answer: timer, prescaler,
// ticks, the software count (with `postscale`), TOP, the period in seconds
// to the nanosecond, the error in cycles and ppm with six decimals.
[[nodiscard]] std::string PlanTableText(const kalvo::TimerAnswer& answer, bool postscale);

}  // namespace kalvo::cli
