#include "core/plan/wave_plan.h"

#include "core/plan/pulse.h"

namespace kalvo {
namespace {

// |target - cycles| for `cycles` system cycles, scaled by the target's
// denominator.
Uint128 Distance(const Target& target, std::uint64_t cycles) noexcept {
  return AbsDiff(target.cycles, Uint128{cycles} * target.denominator);
}

WaveRow WithTop(WaveRow row, std::uint32_t top, const Target& target) noexcept {
  row.top = top;
  row.error = Distance(target, row.Cycles());
  return row;
}

// A wave's period lasts prescaler x factor x steps system cycles on the
// channel's pin; the relative error in frequency decides, then the smaller
// prescaler (finer duty steps), then the earlier timer.
struct WaveFormula {
  using Row = WaveRow;
  struct Fit {
    const OutputPin* pin;
    WaveShape shape;
    SharedOutputs outputs;
  };
  const WaveRequest& request;

  std::optional<Fit> FitTimer(const TimerRow& timer) const noexcept {
    if (request.outputs) return FitOutputs(timer);
    if (request.pin) return FitOnPin(timer);
    const char16_t channel = request.channelAsked ? timer.ChannelAnswering(request.channel)
                                                  : timer.DefaultChannel(request.mode);
    return FitChannel(timer, channel);
  }
  std::optional<Fit> FitChannel(const TimerRow& timer, char16_t channel) const noexcept {
    return FitPin(timer, OutputPinOn(*request.part, request.board, timer.id, channel));
  }
  std::optional<Fit> FitPin(const TimerRow& timer, const OutputPin* pin) const noexcept {
    const WaveSetting* setting = pin != nullptr ? timer.Wave(request.mode, pin->channel) : nullptr;
    if (setting == nullptr) return std::nullopt;
    return Fit{pin, ShapeOf(*setting), {}};
  }
  std::optional<Fit> FitOutputs(const TimerRow& timer) const {
    const std::optional<SharedOutputs> shared =
        OutputsSharingSetting(*request.part, request.board, timer, request.mode, *request.outputs);
    if (!shared) return std::nullopt;
    return Fit{shared->pins[0], ShapeOf(*shared->setting), *shared};
  }
  // The output of `timer` on the pin asked for that makes the mode there:
  // a channel's pin as the part or the board routes it, or a route of the
  // part's to an alternative pin. A timer has one such output at most.
  std::optional<Fit> FitOnPin(const TimerRow& timer) const noexcept {
    std::optional<Fit> fit;
    FindOutput(*request.part, request.board, timer.id, [&](const OutputPin& pin, bool) {
      if (pin.Port() != *request.pin) return false;
      if (request.channelAsked && pin.channel != timer.ChannelAnswering(request.channel)) {
        return false;
      }
      fit = FitPin(timer, &pin);
      return fit.has_value();
    });
    return fit;
  }
  WaveRow Try(const TimerRow& timer, const Fit& fit, std::uint32_t prescaler) const noexcept {
    WaveRow row = PlanWavePrescaler(timer, fit.pin, fit.shape, prescaler, request.target);
    row.outputs = fit.outputs;
    return row;
  }
  static bool BeyondReach(const WaveRow& row) noexcept {
    return !row.feasible && row.top > row.shape.maxTop;
  }
  // On a board, what the timer costs its core, and past every cost a pin
  // the board does not bring out, where the wave is of no use on it.
  int Cost(const WaveRow& row) const noexcept {
    if (request.board == nullptr) return 0;
    if (!request.board->BringsOut(row.pin->timer, row.pin->channel)) {
      return static_cast<int>(CoreCost::kMillis) + 1;
    }
    for (const OutputPin* pin : row.outputs.Pins()) {
      if (!request.board->BringsOut(pin->timer, pin->channel)) {
        return static_cast<int>(CoreCost::kMillis) + 1;
      }
    }
    return static_cast<int>(request.board->CostOf(row.timer->id));
  }
  // Asked for the finest step: of a pin the board brings out and a timer
  // that keeps millis() (on a board, those come first), the one whose duty
  // steps are the shortest; nothing when neither is finer.
  std::optional<bool> FinerStep(const WaveRow& candidate, const WaveRow& best) const noexcept {
    if (!request.finestStep) return std::nullopt;
    constexpr int kMillis = static_cast<int>(CoreCost::kMillis);
    const bool candidateOff = Cost(candidate) > kMillis, bestOff = Cost(best) > kMillis;
    if (candidateOff != bestOff) return bestOff;
    const bool candidateMillis = Cost(candidate) == kMillis, bestMillis = Cost(best) == kMillis;
    if (candidateMillis != bestMillis) return bestMillis;
    if (FinerPulseStep(candidate, best)) return true;
    if (FinerPulseStep(best, candidate)) return false;
    return std::nullopt;
  }
  // The smaller error, then (asked for it) the finer step, then what the
  // timer costs on the board, then the smaller prescaler.
  bool Better(const WaveRow& candidate, const WaveRow& best) const noexcept {
    if (SmallerWaveError(candidate, best)) return true;
    if (SmallerWaveError(best, candidate)) return false;
    if (const std::optional<bool> finer = FinerStep(candidate, best)) return *finer;
    if (Cost(candidate) != Cost(best)) return Cost(candidate) < Cost(best);
    return candidate.prescaler < best.prescaler;
  }
  static bool Unbeatable(const WaveRow&) noexcept { return false; }
};

}  // namespace

WaveShape ShapeOf(const WaveSetting& setting) noexcept {
  return {.setting = &setting,
          .minTop = setting.minTop,
          .maxTop = setting.maxTop,
          .factor = setting.factor,
          .stepsOverTop = setting.stepsOverTop};
}

bool SmallerWaveError(const WaveRow& a, const WaveRow& b) noexcept {
  // error / (cycles x denominator) for both: the denominators cancel.
  return a.error * b.Cycles() < b.error * a.Cycles();
}

WaveRow PlanWavePrescaler(const TimerRow& timer, const OutputPin* pin, const WaveShape& shape,
                          std::uint32_t prescaler, const Target& target) noexcept {
  WaveRow row;
  row.timer = &timer;
  row.pin = pin;
  row.shape = shape;
  row.prescaler = prescaler;
  if (shape.minTop == shape.maxTop) {  // a fixed TOP: the prescaler alone sets the frequency
    row.feasible = true;
    return WithTop(row, shape.maxTop, target);
  }
  // The wanted step count lies between two whole ones, below and below + 1; the
  // nearer in frequency must lie within the shape's range, as an
  // interrupt's rounded tick count must lie within its timer's.
  const Uint128 perStep = Uint128{prescaler} * shape.factor * target.denominator;
  const Uint128 below = target.cycles / perStep;
  const Uint128 lowest = Uint128{shape.minTop} + shape.stepsOverTop;
  const Uint128 highest = Uint128{shape.maxTop} + shape.stepsOverTop;
  const auto stepsRow = [&](Uint128 steps) {
    return WithTop(row, static_cast<std::uint32_t>(steps - shape.stepsOverTop), target);
  };
  // Below one step, the nearer in frequency would always be one step; a
  // wanted step count under a half rounds to none, as an interrupt's ticks do.
  Uint128 nearest = below == 0 && 2 * target.cycles < perStep ? 0 : below + 1;
  if (below != 0 && below <= highest + 1) {
    // Both step counts fit 32 bits here, so the rows can be compared.
    const WaveRow low = stepsRow(below), high = stepsRow(below + 1);
    if (!SmallerWaveError(high, low)) nearest = below;
  }
  const bool found = nearest >= lowest && nearest <= highest;
  if (found) row = stepsRow(nearest);
  row.feasible = found;
  if (!found) row.top = nearest > highest ? shape.maxTop + 1 : 0;  // past the range, or below it
  return row;
}

WavePlan PlanWave(const WaveRequest& request) {
  return SearchPairs(request.timers, WaveFormula{request}, request.keepRows);
}

}  // namespace kalvo
