#pragma once
// The text the user copies to measure a signal: comment lines with the
// pin, the tick, the resolution across the range and the limits, then the
// counters the handlers keep, KalvoInit(), the handlers, a function that
// reads the latest measurement with interrupts held off for the copy, and
// one that turns its ticks into microseconds or thousandths of a hertz in
// integer arithmetic for this clock and divisor.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/hardware/avr_part.h"
#include "core/hardware/board.h"
#include "core/hardware/capture_unit.h"
#include "core/hardware/proof.h"
#include "core/plan/capture_plan.h"
#include "core/text/capture_texts.h"
#include "core/text/line_end.h"
#include "core/text/texts.h"

namespace kalvo {

struct CaptureFragmentContent {
  const Texts* texts = &kChineseTexts;
  const CaptureTexts* captureTexts = &kChineseCaptureTexts;
  const AvrPart* part = &kDefaultPart;
  const Board* board = nullptr;
  const CaptureSetting* setting = nullptr;  // its input's pin the one measured
  std::optional<EventChannelPort> eventChannel;  // a TCB's
  EventRouting routing = EventRouting::kNone;
  CaptureKind kind = CaptureKind::kPeriod;
  bool fallingEdge = false;
  bool noiseCanceler = false;
  std::uint32_t clock = 0;
  ProofClaim proof;
  std::u16string_view rangeText;
  std::u16string_view tick;         // "62.5 ns"
  std::u16string_view slowTicks;    // "320000"
  std::u16string_view fastTicks;    // "800"
  std::u16string_view longest;      // "268.435456 s"
  std::u16string_view shortest;     // "8 us"
  std::u16string_view lineEnd = kLf;
};

[[nodiscard]] std::u16string BuildCaptureFragment(const CaptureFragmentContent& content);

}  // namespace kalvo
