#pragma once
// The --json output: one object a run, on one line.

#include <string>

#include "cli/options.h"
#include "core/text/json_object.h"
#include "core/answer/timer_answer.h"

namespace kalvo::cli {

// "KEY": the figure as a JSON number, and "KEY_text": the same digits as a
// string beside it, for readers whose numbers are doubles; both null when
// not valid.
void AddFigure(kalvo::JsonObject& object, std::string_view key, const std::u16string& value,
               bool valid);

// "timer": the number of a classic timer, 1, or a newer one's name, "TCA0".
void AddTimer(kalvo::JsonObject& object, const kalvo::TimerRow& timer);

// "proof": "simulated" or "compiled", and after a simulated one
// "simulator": "simavr" or "avr8js".
void AddProofClaim(kalvo::JsonObject& object, kalvo::ProofClaim proof);

// The interrupt's proof claim (AddProofClaim) on the part asked about, with
// --proof, and always for a timer no simulator runs.
void AddProof(kalvo::JsonObject& object, const Options& options, const kalvo::TimerRow& timer,
              kalvo::ClockSource clock = kalvo::ClockSource::kSystem);

// {"error": {"text": ..., "caption": ...}} and LF; the text may hold
// several lines.
[[nodiscard]] std::string JsonMessage(std::u16string_view text, std::u16string_view caption);

// The dialog's question (Options::Classic()), answered without a message,
// as one object and LF: mcu, proof (see AddProof), clock, period, prescaler, top, ticks,
// error_cycles, error_ppm, achieved_period_ms, then "text" (the fragment)
// when options.code, and "table" (one object per prescaler, null for the
// values of a row that is not feasible) when options.table.
[[nodiscard]] std::string JsonPrescalerAnswer(const Options& options,
                                              const kalvo::TimerAnswer& answer);

// Any other question answered without a message, as one object and LF:
// mcu, timer, proof (see AddProof), clock, the target (period in ms, or target as typed),
// prescaler, top, ticks, postscale, then error_cycles, error_ppm,
// achieved_period_s and achieved_frequency_hz as JSON numbers, each with its
// exact decimal beside it as a string (error_cycles_text, ...), "text" when
// options.code and "table" when options.table.
[[nodiscard]] std::string JsonAnswer(const Options& options, const kalvo::TimerAnswer& answer);

}  // namespace kalvo::cli
