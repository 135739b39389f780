#pragma once
// A row of the dialog's question in the units its table and JSON have
// always had: the period in milliseconds, the error in cycles and in ppm.

#include <string>

#include "core/answer/timer_answer.h"

namespace kalvo {

struct DialogFigures {
  std::string periodMs;     // six decimals, e.g. "1000.000000"
  std::string errorCycles;  // three decimals, exact
  std::string errorPpm;     // three decimals
};

// The figures of a feasible `row` of `answer`, exact decimals rounded half up.
[[nodiscard]] DialogFigures DialogFiguresOf(const PlanRow& row, const TimerAnswer& answer);

}  // namespace kalvo
