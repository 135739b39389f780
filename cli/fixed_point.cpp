#include "cli/fixed_point.h"

namespace kalvo::cli {

std::string FixedPoint(std::uint64_t units, int decimals) {
  std::string digits = std::to_string(units);
  const auto width = static_cast<std::size_t>(decimals);
  if (width == 0) return digits;
  if (digits.size() <= width) digits.insert(0, width + 1 - digits.size(), '0');
  digits.insert(digits.size() - width, 1, '.');
  return digits;
}

}  // namespace kalvo::cli
