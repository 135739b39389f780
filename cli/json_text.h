#pragma once
// The --json output: one object a run, on one line.

#include <array>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "cli/part_text.h"
#include "core/generate.h"
#include "core/prescaler_table.h"
#include "core/timer_answer.h"

namespace kalvo::cli {

// `text` (UTF-8) as a JSON string: quote, backslash and the control
// characters escaped (CR as \r, LF as \n, others as \u00XX); everything
// else, Chinese included, stays as it is in UTF-8.
// Example: "a\"b\r\n" -> "\"a\\\"b\\r\\n\"".
[[nodiscard]] std::string JsonString(std::string_view text);

// {"error": {"text": ..., "caption": ...}} and LF.
[[nodiscard]] std::string JsonMessage(const kalvo::Message& message);

// The chosen setting of `calculation` (no message) as one object and LF:
// mcu, clock, period, prescaler, top, ticks, error_cycles, error_ppm,
// achieved_period_ms, then "text" (the output text, UTF-8) when
// options.code, and "table" (one object per prescaler, null for the values
// of a row that is not feasible) when options.table. `rows` is the
// PrescalerTable of the same clock and period.
[[nodiscard]] std::string JsonResult(
    const Options& options, const kalvo::Calculation& calculation, std::string_view text,
    const std::array<kalvo::PrescalerRow, kalvo::kPrescalers.size()>& rows);

// {"error": ...} for a message of the timer planner; its text may hold
// several lines.
[[nodiscard]] std::string JsonMessage(const kalvo::AnswerMessage& message);

// The chosen setting of `answer` (no message) as one object and LF: mcu,
// timer, clock, the target (period in ms, or target as typed), prescaler,
// top, ticks, postscale, then error_cycles, error_ppm, achieved_period_s and
// achieved_frequency_hz as JSON numbers, each with its exact decimal beside
// it as a string (error_cycles_text, ...), "text" when options.code and
// "table" when options.table.
[[nodiscard]] std::string JsonAnswer(const Options& options, const kalvo::TimerAnswer& answer,
                                     std::string_view text);

}  // namespace kalvo::cli
