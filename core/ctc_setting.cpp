#include "core/ctc_setting.h"

namespace kalvo {

CtcCount CalcCtcCount(std::uint32_t prescaler, std::uint64_t product) noexcept {
  // product counts thousandths of a system cycle (Hz x ms), so one timer tick
  // is prescaler x 1000 of them.
  const std::uint64_t divisor = std::uint64_t{prescaler} * 1000;
  const std::uint64_t quotient = product / divisor;
  const std::uint64_t remainder = product % divisor;

  CtcCount result;
  result.ticks = quotient;
  result.residual = remainder;
  if (remainder > std::uint64_t{prescaler} * 500) {
    result.ticks = quotient + 1;
    result.residual = divisor - remainder;
  }
  // Ticks are kept in 64 bits, so a quotient past 2^32 - 1 is refused here
  // like any other count that does not fit the 16-bit timer.
  if (result.ticks < 1 || result.ticks - 1 > kMaxCount) return result;

  result.feasible = true;
  result.count = static_cast<std::uint16_t>(result.ticks - 1);
  // Prescalers are powers of two, so this is exactly the double nearest to
  // residual / 1000.
  result.error = static_cast<double>(result.residual) / static_cast<double>(divisor) *
                 static_cast<double>(prescaler);
  return result;
}

std::optional<CtcSetting> CalcCtcSetting(std::int32_t clock, std::int32_t period) noexcept {
  const std::uint64_t product = std::uint64_t{static_cast<std::uint32_t>(clock)} *
                                static_cast<std::uint32_t>(period);
  bool found = false;
  CtcCount best;
  std::uint32_t bestPrescaler = 0;
  for (std::uint32_t prescaler : kPrescalers) {
    const CtcCount candidate = CalcCtcCount(prescaler, product);
    if (!candidate.feasible) continue;
    if (!found || candidate.residual < best.residual) {
      found = true;
      best = candidate;
      bestPrescaler = prescaler;
      if (best.residual == 0) break;  // nothing beats an exact period
    }
  }
  if (!found) return std::nullopt;
  return CtcSetting{bestPrescaler, best.count, best.error};
}

}  // namespace kalvo
