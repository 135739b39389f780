#pragma once
// The text the user copies for a wave on a pin: comment lines with the
// pin, the setting and its figures, then a KalvoInit() that makes the pin
// an output, writes TOP and the duty while the timer is stopped, and
// selects the clock last. No interrupt handler: the hardware drives the pin.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/hardware/board.h"
#include "core/text/fragment.h"
#include "core/plan/wave_plan.h"
#include "core/text/wave_texts.h"

namespace kalvo {

struct WaveFragmentContent {
  const Texts* texts = &kChineseTexts;
  const WaveTexts* waveTexts = &kChineseWaveTexts;
  const AvrPart* part = &kDefaultPart;
  const Board* board = nullptr;  // names the pin as the board prints it
  WaveMode mode = WaveMode::kToggle;
  const WaveRow* row = nullptr;  // the chosen, feasible setting
  std::int64_t clock = 0;
  std::uint64_t dutyHigh = 0;        // PWM: steps the pin is high, 0 .. Steps()
  TargetWords target;                // as the user wrote it
  std::u16string_view frequency;     // achieved, Hz
  std::u16string_view errorPpm;      // relative to the wanted frequency
  std::u16string_view dutyPercent;   // achieved
  std::u16string_view dutyBits;      // log2 of the steps
  std::u16string_view lineEnd = kLf;
};

// "OC1A", or "OC2" for a timer's single output.
[[nodiscard]] std::u16string PinSignalName(const OutputPin& pin);
// "PB1".
[[nodiscard]] std::u16string PortPinName(const OutputPin& pin);
// The register that holds TOP ("ICR1", "OCR2A"), or empty for a fixed TOP;
// the register that holds the duty ("OCR1A"), empty for the square wave.
[[nodiscard]] std::u16string_view TopRegister(const WaveRow& row);
[[nodiscard]] std::u16string_view DutyRegister(const WaveRow& row, WaveMode mode);
// The value for the duty register: high steps - 1 in fast PWM, the high
// steps in phase-correct; 0 for fast PWM held low.
[[nodiscard]] std::uint32_t DutyValue(WaveMode mode, std::uint64_t dutyHigh) noexcept;

[[nodiscard]] std::u16string BuildWaveFragment(const WaveFragmentContent& content);

}  // namespace kalvo
