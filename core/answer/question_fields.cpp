#include "core/answer/question_fields.h"

#include <limits>

#include "core/hardware/offered.h"
#include "core/text/timer_name.h"

namespace kalvo {

std::optional<TimerChoice> ReadTimerChoice(std::u16string_view text) noexcept {
  if (text == u"any") return TimerChoice::Any();
  if (const std::optional<TimerId> id = ParseTimerKey(text)) return TimerChoice::One(*id);
  return std::nullopt;
}

std::optional<char16_t> ReadChannel(std::u16string_view text) noexcept {
  if (text.size() != 1) return std::nullopt;
  for (const char16_t channel : kOfferedChannels) {
    if (text[0] == channel) return channel;
  }
  return std::nullopt;
}

ClockReading ReadClock(std::u16string_view text) {
  const ParsedTarget parsed = ParseFrequency(text);
  constexpr std::uint64_t kNanoPerHz = 1'000'000'000;
  switch (parsed.status) {
    case TargetStatus::kZero:
      return {TargetStatus::kZero, 0};
    case TargetStatus::kNegative:
      return {TargetStatus::kNegative, -1};
    case TargetStatus::kOk:
      break;
    default:
      return {parsed.status, 0};
  }
  if (parsed.nanoUnits % kNanoPerHz != 0) return {TargetStatus::kMalformed, 0};
  const std::uint64_t hz = parsed.nanoUnits / kNanoPerHz;
  if (hz > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return {TargetStatus::kTooLarge, 0};
  return {TargetStatus::kOk, static_cast<std::int32_t>(hz)};
}

std::optional<TimerClockChoice> ReadTimerClockChoice(std::u16string_view text) {
  const std::size_t colon = text.find(u':');
  TimerClockChoice choice{text.substr(0, colon), 0};
  if (choice.name.empty()) return std::nullopt;
  if (colon == std::u16string_view::npos) return choice;
  const ClockReading hz = ReadClock(text.substr(colon + 1));
  if (hz.status != TargetStatus::kOk) return std::nullopt;
  choice.hz = static_cast<std::uint32_t>(hz.hz);
  return choice;
}

const TimerClock* ChosenTimerClock(const TimerRow& timer, const TimerClockChoice& choice) noexcept {
  const TimerClock* clock = timer.ClockNamed(choice.name);
  if (clock == nullptr) return nullptr;
  const bool userFrequency = clock->source == ClockSource::kExternal;
  return userFrequency == (choice.hz != 0) ? clock : nullptr;
}

const AvrPart* PartOnBoard(const Board& board, const AvrPart* named) noexcept {
  const AvrPart* boardPart = FindAvrPart(board.partName);
  return named == nullptr || named == boardPart ? boardPart : nullptr;
}

TimerChoice InterruptTimers(const AvrPart& part, TimerChoice timer) noexcept {
  if (timer.kind == TimerChoice::Kind::kDefault && part.Timer(timer.id) == nullptr) {
    return TimerChoice::Any();
  }
  return timer;
}

bool AsksOneTimer(TimerChoice timer, bool wave) noexcept {
  return timer.kind == TimerChoice::Kind::kOne ||
         (timer.kind == TimerChoice::Kind::kDefault && !wave);
}

bool AsksMissingTimer(const AvrPart& part, TimerChoice timer, bool wave) noexcept {
  return AsksOneTimer(timer, wave) && part.Timer(timer.id) == nullptr;
}

}  // namespace kalvo
