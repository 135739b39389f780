#include "core/plan/shared_outputs.h"

namespace kalvo {
namespace {

// Adds the output to `shared` if it makes the mode from the setting of
// those before it; false otherwise.
bool Join(SharedOutputs& shared, const TimerRow& timer, WaveMode mode, const OutputPin* pin) {
  if (pin == nullptr || shared.count == kMaxWaveOutputs) return false;
  const WaveSetting* setting = timer.Wave(mode, pin->channel);
  if (setting == nullptr || (shared.setting != nullptr && setting != shared.setting)) return false;
  for (const OutputPin* joined : shared.Pins()) {
    if (joined->channel == pin->channel) return false;
  }
  shared.setting = setting;
  shared.pins[shared.count++] = pin;
  return true;
}

}  // namespace

std::optional<SharedOutputs> OutputsSharingSetting(const AvrPart& part, const Board* board,
                                                   const TimerRow& timer, WaveMode mode,
                                                   const OutputsAsked& asked) {
  SharedOutputs shared;
  if (!asked.channels.empty()) {
    for (const char16_t channel : asked.channels) {
      const char16_t answering = timer.ChannelAnswering(channel);
      if (!Join(shared, timer, mode, OutputPinOn(part, board, timer.id, answering))) return std::nullopt;
    }
  } else if (!asked.pins.empty()) {
    for (const PortPin& port : asked.pins) {
      const OutputPin* pin = FindOutput(part, board, timer.id, [&](const OutputPin& candidate, bool) {
        return candidate.Port() == port && timer.Wave(mode, candidate.channel) != nullptr;
      });
      if (!Join(shared, timer, mode, pin)) return std::nullopt;
    }
  } else {
    FindOutput(part, board, timer.id, [&](const OutputPin& pin, bool alternative) {
      if (!alternative) Join(shared, timer, mode, &pin);
      return shared.count == asked.count;
    });
  }
  if (shared.count != asked.count) return std::nullopt;
  return shared;
}

char16_t ChannelHoldingTop(const TimerRow& timer, WaveMode mode,
                           std::span<const char16_t> channels) noexcept {
  if (timer.names == nullptr) return 0;
  for (const char16_t asked : channels) {
    const WaveSetting* setting = timer.Wave(mode, timer.ChannelAnswering(asked));
    if (setting == nullptr || setting->topRegister.empty()) continue;
    for (const char16_t other : channels) {
      const CompareChannel* holder = timer.names->Channel(timer.ChannelAnswering(other));
      if (other != asked && holder != nullptr && holder->compare == setting->topRegister) {
        return other;
      }
    }
  }
  return 0;
}

std::size_t ChannelsWithMode(const AvrPart& part, const TimerRow& timer, WaveMode mode) noexcept {
  std::size_t count = 0;
  for (const OutputPin& pin : part.pins) {
    if (pin.timer == timer.id && timer.Wave(mode, pin.channel) != nullptr) ++count;
  }
  return count;
}

}  // namespace kalvo
