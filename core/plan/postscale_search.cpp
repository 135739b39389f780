#include "core/plan/postscale_search.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kalvo {
namespace {

// Candidate products tried, nearest first, before the search falls back to
// trying every K; past a few, the K that fit are so few that trying them is
// the cheaper way.
constexpr int kMaxProducts = 12;

// The primes below 2^16, by the sieve of Eratosthenes. A plain function, not
// a lambda: g++ tries a lambda (constexpr since C++17) as a constant
// initializer of the static below, running the whole sieve in its constant
// evaluator before giving up: 5 s and 400 MB of every compile of this file.
std::vector<std::uint16_t> SievePrimes() {
  std::vector<bool> composite(1 << 16, false);
  std::vector<std::uint16_t> found;
  for (std::uint32_t p = 2; p < (1u << 16); ++p) {
    if (composite[p]) continue;
    found.push_back(static_cast<std::uint16_t>(p));
    for (std::uint32_t m = p * p; m < (1u << 16); m += p) composite[m] = true;
  }
  return found;
}

// Enough primes to factor any product of a 16-bit count and at most 2^16 ticks.
const std::vector<std::uint16_t>& Primes() {
  static const std::vector<std::uint16_t> primes = SievePrimes();
  return primes;
}

struct PrimePower {
  std::uint32_t prime;
  int exponent;
};

// The smallest divisor of n from `low` to `high`, from n's prime factors:
// every divisor is made and the least in range kept. 0 when there is none.
std::uint32_t SmallestDivisorFromFactors(std::uint64_t n, std::uint32_t low, std::uint32_t high) {
  std::array<PrimePower, 16> factors{};
  int count = 0;
  std::uint64_t rest = n;
  for (const std::uint16_t p : Primes()) {
    if (std::uint64_t{p} * p > rest) break;
    if (rest % p != 0) continue;
    factors[count] = {p, 0};
    while (rest % p == 0) {
      rest /= p;
      ++factors[count].exponent;
    }
    ++count;
  }
  if (rest > 1) factors[count++] = {static_cast<std::uint32_t>(rest), 1};

  std::uint32_t best = 0;
  // Depth-first over the exponents; `divisor` grows, so a branch past `high` stops.
  struct Frame {
    int index;
    std::uint64_t divisor;
  };
  std::array<Frame, 64> stack{};
  int top = 0;
  stack[top++] = {0, 1};
  while (top > 0) {
    const Frame frame = stack[--top];
    if (frame.index == count) {
      if (frame.divisor >= low && (best == 0 || frame.divisor < best)) {
        best = static_cast<std::uint32_t>(frame.divisor);
      }
      continue;
    }
    std::uint64_t divisor = frame.divisor;
    for (int e = 0; e <= factors[frame.index].exponent && divisor <= high; ++e) {
      if (top == static_cast<int>(stack.size())) break;
      stack[top++] = {frame.index + 1, divisor};
      divisor *= factors[frame.index].prime;
    }
  }
  return best;
}

// The smallest K from `low` to `high` that divides n, or 0.
std::uint32_t SmallestDivisorIn(std::uint64_t n, std::uint32_t low, std::uint32_t high) {
  if (low > high) return 0;
  // Most products have a divisor just above the least K that fits.
  const std::uint32_t quickEnd = high - low < 32 ? high : low + 32;
  for (std::uint32_t k = low; k <= quickEnd; ++k) {
    if (n % k == 0) return k;
  }
  if (quickEnd == high) return 0;
  return SmallestDivisorFromFactors(n, quickEnd + 1, high);
}

bool Closer(const PostscalePair& a, const PostscalePair& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  if (a.postscale != b.postscale) return a.postscale < b.postscale;
  return a.ticks < b.ticks;
}

// Every K from the least that reaches, each with its nearest t: with
// num / den = q + f (0 <= f < 1), t = q / K rounds up when the rest
// (q mod K) + f passes K / 2. Stops at a K that meets `nearestDistance`.
void TryEveryPostscale(Uint128 num, Uint128 den, Uint128 nearestDistance, std::uint32_t maxTicks,
                   std::uint32_t minTicks, PostscalePair& best) {
  const auto whole = static_cast<std::uint64_t>(num / den);
  const Uint128 fraction = num - Uint128{whole} * den;
  std::uint64_t firstK = whole / maxTicks;
  if (firstK < 2) firstK = 2;
  for (std::uint64_t k = firstK; k <= kMaxPostscale; ++k) {
    std::uint64_t t = whole / k;
    const Uint128 below = Uint128{whole - t * k} * den + fraction;  // num - K t den
    Uint128 distance = below;
    if (2 * below > Uint128{k} * den) {
      ++t;
      distance = Uint128{k} * den - below;
    }
    if (t > maxTicks) {
      t = maxTicks;
      distance = num - Uint128{k} * t * den;
    } else if (t < minTicks) {
      t = minTicks;
      distance = Uint128{k} * t * den - num;
    }
    const PostscalePair here{static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(t), distance};
    if (Closer(here, best)) best = here;
    if (distance == nearestDistance) break;
  }
}

// The same from the other side: every t the timer takes, each with its
// nearest K from 2 to kMaxPostscale. Cheaper than trying every K when the timer has few
// ticks, as the 8-bit timers do.
void TryEveryTicks(Uint128 num, Uint128 den, std::uint32_t maxTicks, std::uint32_t minTicks,
                       PostscalePair& best) {
  for (std::uint64_t t = minTicks; t <= maxTicks; ++t) {
    const Uint128 unit = Uint128{t} * den;  // one interrupt of t ticks
    Uint128 k = num / unit;
    Uint128 below = num - k * unit;  // distance to k x t
    Uint128 distance = below;
    if (2 * below > unit) {
      ++k;
      distance = unit - below;
    }
    if (k > kMaxPostscale) {
      k = kMaxPostscale;
      distance = num - k * unit;
    } else if (k < 2) {
      k = 2;
      distance = k * unit - num;
    }
    const PostscalePair here{static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(t), distance};
    if (Closer(here, best)) best = here;
  }
}

}  // namespace

PostscalePair BestPostscalePair(Uint128 num, Uint128 den, std::uint64_t nearest, Uint128 nearestDistance,
                        std::uint32_t maxTicks, std::uint32_t minTicks) noexcept {
  // Products K x t in order of their distance from num / den: `nearest`,
  // then outwards on both sides. The first product that some K in range
  // divides is the closest there is; the smallest such K wins, and a
  // product at the same distance on the other side may still tie.
  // One timer cycle without a postscale, the longest there is, may still be
  // nearest when the target lies just past it.
  PostscalePair best{1, maxTicks, num - Uint128{maxTicks} * den};
  std::uint64_t below = nearest - 1, above = nearest + 1;
  std::uint64_t n = nearest;
  Uint128 distance = nearestDistance;
  for (int tried = 0; tried < kMaxProducts; ++tried) {
    if (distance > best.distance) return best;
    // K fits when n / K is a tick count the timer takes.
    const std::uint64_t lowK = (n + maxTicks - 1) / maxTicks;
    const std::uint64_t highK = n / minTicks < kMaxPostscale ? n / minTicks : kMaxPostscale;
    if (lowK <= kMaxPostscale && n >= 2) {
      const std::uint32_t k = SmallestDivisorIn(n, static_cast<std::uint32_t>(lowK < 2 ? 2 : lowK),
                                                static_cast<std::uint32_t>(highK));
      if (k != 0) {
        const PostscalePair here{k, static_cast<std::uint32_t>(n / k), distance};
        if (Closer(here, best)) best = here;
      }
    }
    // The next product: whichever neighbour is nearer, the lower on a tie.
    const Uint128 belowDistance = below >= 1 ? num - Uint128{below} * den : ~Uint128{0};
    const Uint128 aboveDistance = Uint128{above} * den - num;
    if (belowDistance <= aboveDistance) {
      n = below--;
      distance = belowDistance;
    } else {
      n = above++;
      distance = aboveDistance;
    }
    if (distance == ~Uint128{0}) break;
  }
  if (distance > best.distance) return best;
  // Many products tried and none fits: so few pairs exist near the target
  // that trying every count, or every tick count where the timer has fewer,
  // is the quicker way to the closest.
  const std::uint64_t counts =
      kMaxPostscale - std::min<std::uint64_t>(kMaxPostscale, nearest / maxTicks);
  if (counts <= maxTicks - minTicks) {
    TryEveryPostscale(num, den, nearestDistance, maxTicks, minTicks, best);
  } else {
    TryEveryTicks(num, den, maxTicks, minTicks, best);
  }
  return best;
}

}  // namespace kalvo
