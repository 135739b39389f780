#pragma once
// Which timer and divisor measure every signal of a range, decided
// exactly: the finest tick that still counts the slowest signal without a
// wrap that goes unseen, where the handler can follow the fastest.
//
// A classic timer's counter runs free and each edge copies it to ICRn; the
// handler takes the difference of two captures modulo 2^16, which is the
// interval while it lasts under 65536 ticks. Past that the overflow
// interrupt counts the wraps as the top 16 bits of a 32-bit count. A TCB
// restarts at each edge and holds the interval in CCMP: 16 bits.

#include <cstdint>
#include <optional>
#include <span>

#include "core/hardware/board.h"
#include "core/hardware/capture_unit.h"
#include "core/plan/target.h"
#include "core/plan/wide_int.h"

namespace kalvo {

// The intervals of a range in system cycles (Target: cycles / denominator).
struct CaptureRange {
  Target shortest;  // the fast end: the highest frequency, the shortest period or pulse
  Target longest;   // the slow end
};

// The system cycles a handler needs from an edge until it can take the
// next, so the shortest interval it follows: each measured in simavr
// (tests/avr) from the edge to the handler's return, with avr-gcc -Os, and
// rounded up to a power of two. A pulse's handler turns the edge before
// its end comes, so it needs the same time within the pulse.
struct CaptureHandlerCycles {
  std::uint32_t inputCapture16 = 64;    // the difference of two 16-bit captures
  std::uint32_t inputCapture32 = 128;   // with the overflow count, the race handled
  std::uint32_t tcb = 64;               // CCMP read and kept
};
inline constexpr CaptureHandlerCycles kCaptureHandlerCycles{};

// The ticks a measurement holds at most: 2^16 - 1, or 2^32 - 1 with the
// overflow count (an interval of 2^16 ticks would read as 0).
inline constexpr std::uint64_t kCaptureMaxTicks16 = 0xFFFF;
inline constexpr std::uint64_t kCaptureMaxTicks32 = 0xFFFFFFFF;

struct CapturePlanRequest {
  // The capture inputs to try, in the order that decides between equals.
  std::span<const CaptureInput> inputs;
  const AvrPart* part = nullptr;  // the timers' rows, for their divisors
  const Board* board = nullptr;   // the cheaper timer wins between equals
  CaptureKind kind = CaptureKind::kPeriod;
  CaptureRange range;
};

struct CaptureSetting {
  const CaptureInput* input = nullptr;
  const TimerRow* timer = nullptr;
  const ClockSelect* clockSelect = nullptr;
  bool extended = false;  // the overflow interrupt counts the top 16 bits

  [[nodiscard]] std::uint32_t Divisor() const noexcept { return clockSelect->divisor; }
  [[nodiscard]] std::uint64_t MaxTicks() const noexcept {
    return extended ? kCaptureMaxTicks32 : kCaptureMaxTicks16;
  }
  // The system cycles the handler needs (kCaptureHandlerCycles).
  [[nodiscard]] std::uint32_t HandlerCycles() const noexcept;
};

struct CapturePlan {
  std::optional<CaptureSetting> setting;
  // Whether some input and divisor tried follows the fast end, and some
  // holds the slow end: without a setting, the end no setting reaches, or
  // both where each is reached but never by one setting (the overflow
  // count the slow end needs makes the handler too slow for the fast end).
  bool fastEndReached = false;
  bool slowEndReached = false;
  // The least handler cycles and the most cycles any input tried can
  // measure, for the message.
  std::uint32_t leastHandlerCycles = 0;
  Uint128 mostCycles = 0;
};

// The finest tick first: the smallest divisor with which the slow end fits
// the count (16 bits, or the extended 32 where the design has it), the
// fast end at least the handler's cycles; on a board the timers that keep
// millis() come first, then the finer tick, then the cheaper timer, then a
// count without the overflow interrupt, then the earlier input.
// Example: ATmega328P, 16 MHz, 50 Hz to 20 kHz -> Timer1, divisor 1,
// extended (320000 ticks at 50 Hz, 800 at 20 kHz).
[[nodiscard]] CapturePlan PlanCapture(const CapturePlanRequest& request);

// A range as written, "A:B": two frequencies for a frequency, two periods
// for a pulse, either for a period, each read as ParsePeriod or ParseFrequency
// reads one, the smaller first (a range of one value is one measurement).
enum class CaptureRangeStatus {
  kOk,
  kMalformed,  // not two positive values of one kind with one ':' between them
  kOtherKind,  // two values of the other kind: periods for a frequency, rates for a pulse
  kBackwards,  // the first is the larger
};
struct CaptureRangeReading {
  CaptureRangeStatus status = CaptureRangeStatus::kMalformed;
  ParsedTarget from;
  ParsedTarget to;
};
// Examples: (u"50Hz:20kHz", kFrequency) -> kOk; (u"1ms:2ms", kFrequency)
// -> kOtherKind; (u"2ms:1ms", kPulse) -> kBackwards; u"1ms:" -> kMalformed.
[[nodiscard]] CaptureRangeReading ReadCaptureRange(std::u16string_view text, CaptureKind kind);

// Ceiling of cycles / divisor: the most ticks an interval of `cycles` can
// read, as the edge falls in the tick.
[[nodiscard]] Uint128 MostTicks(const Target& cycles, std::uint32_t divisor) noexcept;

}  // namespace kalvo
