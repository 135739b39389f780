#include "core/answer/question_fields.h"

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
