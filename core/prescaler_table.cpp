#include "core/prescaler_table.h"

namespace kalvo {
namespace {

// numerator / denominator to the nearest whole number, a half rounding up.
// The callers keep 2 x numerator + denominator below 2^64.
std::uint64_t DivideRounded(std::uint64_t numerator, std::uint64_t denominator) noexcept {
  return (2 * numerator + denominator) / (2 * denominator);
}

}  // namespace

std::array<PrescalerRow, kPrescalers.size()> PrescalerTable(std::int32_t clock,
                                                            std::int32_t period) noexcept {
  const auto hz = static_cast<std::uint64_t>(static_cast<std::uint32_t>(clock));
  // Thousandths of a system cycle in the wanted period; positive inputs keep
  // it below 2^62.
  const std::uint64_t product = hz * static_cast<std::uint32_t>(period);
  const std::optional<CtcSetting> best = CalcCtcSetting(clock, period);

  std::array<PrescalerRow, kPrescalers.size()> rows;
  for (std::size_t i = 0; i < kPrescalers.size(); ++i) {
    const std::uint32_t prescaler = kPrescalers[i];
    const CtcCount count = CalcCtcCount(prescaler, product);
    PrescalerRow& row = rows[i];
    row.prescaler = prescaler;
    row.ticks = count.ticks;
    row.feasible = count.feasible;
    row.chosen = best && best->prescaler == prescaler;
    if (!count.feasible) continue;
    row.top = count.count;
    // ticks x prescaler <= 65535 x 1024 cycles, so the products stay far
    // below 2^63; residual <= 512000.
    row.periodNs = DivideRounded(count.ticks * prescaler * 1'000'000'000u, hz);
    row.errorMilli = count.residual;
    row.errorPpb = DivideRounded(count.residual * 1'000'000'000u, product);
  }
  return rows;
}

}  // namespace kalvo
