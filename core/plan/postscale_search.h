#pragma once
// The postscale K (interrupts counted in the handler) and timer ticks t whose product comes closest to a
// wanted number of ticks, when one timer cycle is too short for it.

#include <cstdint>

#include "core/plan/wide_int.h"

namespace kalvo {

// The largest postscale: a 16-bit counter in the handler.
inline constexpr std::uint32_t kMaxPostscale = 0xFFFF;

struct PostscalePair {
  std::uint32_t postscale = 0;  // K, 1 .. 65535
  std::uint32_t ticks = 0;      // t: maxTicks when K = 1, else minTicks .. maxTicks
  Uint128 distance = 0;         // |num - K x t x den|
};

// The pair closest to num / den ticks, the smallest K between equal
// distances, then the smaller t; K at most kMaxPostscale, t from minTicks to
// maxTicks (or one full timer cycle alone, K = 1). `nearest` is num / den
// rounded (an exact half down), more than maxTicks and at most
// kMaxPostscale x maxTicks; `nearestDistance` is |num - nearest x den|, the
// least any pair can miss by.
[[nodiscard]] PostscalePair BestPostscalePair(Uint128 num, Uint128 den, std::uint64_t nearest,
                                      Uint128 nearestDistance, std::uint32_t maxTicks,
                                      std::uint32_t minTicks) noexcept;

}  // namespace kalvo
