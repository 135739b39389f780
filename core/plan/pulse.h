#pragma once
// A PWM wave asked for by its high time rather than its duty: a servo
// wants a 50 Hz frame whose pulse lasts 1 to 2 ms. The pulse is read as a
// period is; on a chosen setting it becomes the duty it makes, and a range
// of pulses (a servo's travel) is counted in the steps the setting's duty
// register can make across it.
//
// One step of the duty lasts prescaler x factor timer cycles: fast PWM
// adds one count of the timer to the high time, phase-correct PWM one
// count up and one down.

#include <cstdint>
#include <string_view>

#include "core/plan/duty.h"
#include "core/plan/target.h"
#include "core/plan/wave_plan.h"

namespace kalvo {

// A pulse as written is a period (ParsePeriod) of kOk or kZero: a pin that
// is never high is a pulse of none.
[[nodiscard]] constexpr bool ReadsAsPulse(const ParsedTarget& parsed) noexcept {
  return parsed.status == TargetStatus::kOk || parsed.status == TargetStatus::kZero;
}

// Two pulses, the shorter first.
struct PulseRange {
  ParsedTarget from;
  ParsedTarget to;
};

enum class PulseRangeStatus {
  kOk,
  kMalformed,  // not two pulses (ReadsAsPulse) with one ':' between them
  kBackwards,  // the first is the longer
  kEmpty,      // both are the same length
};

struct PulseRangeReading {
  PulseRangeStatus status = PulseRangeStatus::kMalformed;
  PulseRange range;
};

// Reads "A:B", each end as ParsePeriod reads it. Examples: u"1ms:2ms" ->
// kOk, 1000000 ns to 2000000 ns; u"1000us:1ms" -> kEmpty; u"2ms:1ms" ->
// kBackwards; u"1ms-2ms", u"1ms:" and u"1ms:2ms:3ms" -> kMalformed.
[[nodiscard]] PulseRangeReading ReadPulseRange(std::u16string_view text);

// Whether a pulse of `nanoseconds` lasts longer than one period of
// `target` (kOk, a period or a frequency), decided exactly. Example:
// 20000001 ns against 50 Hz -> true; 20000000 ns -> false.
[[nodiscard]] bool LongerThanPeriod(std::uint64_t nanoseconds, const ParsedTarget& target) noexcept;

// The timer cycles one step of the duty adds to the pulse: prescaler x
// factor. Example: fast PWM at prescaler 8 -> 8; phase-correct at 8 -> 16.
[[nodiscard]] constexpr std::uint64_t PulseStepCycles(const WaveRow& row) noexcept {
  return std::uint64_t{row.prescaler} * row.shape.factor;
}

// Is `a`'s step the shorter? Both count one clock, so the cycles decide.
[[nodiscard]] constexpr bool FinerPulseStep(const WaveRow& a, const WaveRow& b) noexcept {
  return PulseStepCycles(a) < PulseStepCycles(b);
}

// The duty that makes `pulse` (timer cycles, as TargetCycles gives them) on
// `row`: the pulse over the row's period, at most 100 % (a pulse as long as
// the wanted period may outlast the achieved one). HighSteps of it is the
// nearest whole step, round(pulse / step), an exact half up. Example: 1.5
// ms at 16 MHz is 24000 cycles; on prescaler 8, TOP 39999 (320000 cycles)
// -> 7.5 %, 3000 steps.
[[nodiscard]] Duty PulseDuty(const Target& pulse, const WaveRow& row) noexcept;

// The duty steps of `row` across the pulses `from` to `to` (timer cycles):
// floor(to / step) - ceil(from / step), the steps between the shortest and
// the longest pulse within the range that the duty register makes; 0 when
// it holds at most one. Example: 1 ms to 2 ms at 16 MHz (16000 to 32000
// cycles), step 8 cycles -> 4000 - 2000 = 2000.
[[nodiscard]] std::uint64_t PulseRangeSteps(const Target& from, const Target& to,
                                            const WaveRow& row) noexcept;

}  // namespace kalvo
