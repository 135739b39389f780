#pragma once
// The --table output: every (timer, prescaler) the planner tried, as
// aligned text.

#include <string>
#include <vector>

#include "core/answer/timer_answer.h"

namespace kalvo::cli {

// The dialog's question (no --timer, --period, --freq or --postscale): one
// line per prescaler of Timer1. TOP is hexadecimal as in the fragment; the
// period is in ms with six decimals, the error in system cycles with three
// (exact) and in ppm with three. A row that is not feasible shows "-" in
// those columns. A heading line first, every line LF-ended, columns
// right-aligned and two blanks apart.
[[nodiscard]] std::string PrescalerTableText(const kalvo::TimerAnswer& answer);

// The same for every (timer, prescaler) of any other question: timer,
// prescaler, ticks, the postscale K (with `postscale`), TOP, the period in
// seconds to the nanosecond, the error in cycles and ppm with six decimals.
[[nodiscard]] std::string PlanTableText(const kalvo::TimerAnswer& answer, bool postscale);

// Cells right-aligned in columns two blanks apart, one line a row, LF
// after each; the first row is the heading.
[[nodiscard]] std::string AlignedColumns(const std::vector<std::vector<std::string>>& cells);

}  // namespace kalvo::cli
