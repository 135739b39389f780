#pragma once
// The text the user copies for a wave on a pin: comment lines with the
// pin, the setting and its figures, then a KalvoInit() that makes the pin
// an output, writes TOP and the duty while the timer is stopped, and
// selects the clock last. No interrupt handler: the hardware drives the pin.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/hardware/board.h"
#include "core/text/fragment.h"
#include "core/plan/pulse.h"
#include "core/plan/wave_plan.h"
#include "core/text/wave_texts.h"

namespace kalvo {

// A pulse asked for, as the chosen setting makes it: the high time
// (dutyHigh steps of one step each) and, with a range, the steps across it.
struct PulseFigures {
  std::u16string seconds;       // the achieved pulse, s, 9 decimals
  std::u16string milliseconds;  // the same, ms, 6 decimals
  std::optional<PulseRange> range;
  std::uint64_t rangeSteps = 0;  // PulseRangeSteps
  std::u16string stepMicroseconds;  // one step, us, at most 6 decimals, no trailing zeros
};

// One of several outputs of the timer set at once, as the chosen setting
// makes its duty.
struct OutputFigures {
  const OutputPin* pin = nullptr;
  std::uint64_t dutyHigh = 0;  // steps the pin is high, 0 .. Steps()
  std::u16string dutyPercent;  // achieved, 6 decimals
};

struct WaveFragmentContent {
  const Texts* texts = &kChineseTexts;
  const WaveTexts* waveTexts = &kChineseWaveTexts;
  const AvrPart* part = &kDefaultPart;
  const Board* board = nullptr;  // names the pin as the board prints it
  // A line that says how the wave is proven on its pin; always there for
  // a timer whose waves state it (TimerRow::wavesStateProof).
  bool showProof = false;
  WaveMode mode = WaveMode::kToggle;
  const WaveRow* row = nullptr;  // the chosen, feasible setting
  const TimerClock* timerClock = nullptr;  // the clock the timer counts, one of its clocks
  std::int64_t clock = 0;
  std::uint64_t dutyHigh = 0;        // PWM: steps the pin is high, 0 .. Steps()
  TargetWords target;                // as the user wrote it
  std::u16string_view frequency;     // achieved, Hz
  std::u16string_view errorPpm;      // relative to the wanted frequency
  std::u16string_view dutyPercent;   // achieved
  std::u16string_view dutyBits;      // log2 of the steps
  const PulseFigures* pulse = nullptr;  // asked for a pulse: its lines in place of the duty's
  // Several outputs at once: a pin line and a duty line for each, in place
  // of the row's pin and the one duty; empty for one output.
  std::span<const OutputFigures> outputs;
  std::u16string_view lineEnd = kLf;
};

// "OC1A", or "OC2" for a timer's single output; "WO1" for TCA's WO1, "WO"
// for a TCB's.
[[nodiscard]] std::u16string PinSignalName(const OutputPin& pin);
// "PB1".
[[nodiscard]] std::u16string PortPinName(PortPin pin);
[[nodiscard]] std::u16string PortPinName(const OutputPin& pin);
// The register that holds TOP ("ICR1", "OCR2A", "PER"), or empty for a
// fixed TOP; the register that holds the duty ("OCR1A", "CMP1"), empty for
// a wave without one.
[[nodiscard]] std::u16string_view TopRegister(const WaveRow& row);
[[nodiscard]] std::u16string DutyRegister(const WaveRow& row);
// Whether the wave has a duty: PWM, and a TCB's square wave, which is its
// PWM at half duty.
[[nodiscard]] bool HasDuty(const WaveRow& row) noexcept;
// The value for the duty register of `dutyHigh` high steps, as the
// setting's DutyRule says: k - 1 in a fast PWM that stays high through the
// matching step (0 for 0 %, held low), else k.
[[nodiscard]] std::uint32_t DutyValue(const WaveRow& row, std::uint64_t dutyHigh) noexcept;

// How the wave is proven on every pin it drives: on the row's pin, or with
// several outputs the least of theirs (compiled where one is, or where
// they were simulated apart).
[[nodiscard]] ProofClaim WaveProofOf(const AvrPart& part, const WaveRow& row, ClockSource clock,
                                     WaveMode mode) noexcept;

[[nodiscard]] std::u16string BuildWaveFragment(const WaveFragmentContent& content);

}  // namespace kalvo
