#include "core/plan/duty.h"

namespace kalvo {

std::optional<Duty> ParseDuty(std::u16string_view text) noexcept {
  if (!text.empty() && text.back() == u'%') text.remove_suffix(1);
  Duty duty;
  std::size_t digits = 0, decimals = 0;
  bool point = false;
  for (const char16_t c : text) {
    if (c == u'.' && !point && digits > 0) {
      point = true;
      continue;
    }
    if (c < u'0' || c > u'9') return std::nullopt;
    if (++digits > 12) return std::nullopt;  // no duty needs more
    duty.num = duty.num * 10 + (c - u'0');
    if (point) {
      duty.den *= 10;
      if (++decimals > 9) return std::nullopt;
    }
  }
  if (digits == 0 || (point && decimals == 0)) return std::nullopt;
  if (duty.num > duty.den * 100) return std::nullopt;
  return duty;
}

std::uint64_t DutyStepCount(const Duty& duty, std::uint64_t steps) noexcept {
  // floor((num x steps / den + 50) / 100) = floor((num x steps + 50 den) / (100 den)).
  return static_cast<std::uint64_t>((duty.num * steps + 50 * duty.den) / (100 * duty.den));
}

std::uint64_t HighSteps(const Duty& duty, std::uint64_t steps, DutyRule rule) noexcept {
  const std::uint64_t high = DutyStepCount(duty, steps);
  if (high != 1 || rule != DutyRule::kHighThroughMatchNoSingleStep) return high;
  return duty.num * steps < 100 * duty.den ? 0 : 2;
}

}  // namespace kalvo
