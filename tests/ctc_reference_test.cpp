// Generate and CalcCtcCount against the integer model in ctc_reference.h: the
// rounding boundaries of every prescaler, the inputs near 2^32 ticks, clamped
// inputs, and about a million random clock/period pairs. Set
// KALVO_REFERENCE_SEED to replay a run; the seed in use is printed.

#include "reference/ctc_reference.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/answer/dialog_question.h"

namespace {

using ctc_reference::BestChoice;
using ctc_reference::Choice;
using ctc_reference::kDivisors;
using ctc_reference::MessageText;
using ctc_reference::RoundToTicks;

constexpr std::int64_t kInt32Max = 2147483647;
constexpr std::int64_t kInt32Min = -kInt32Max - 1;
constexpr std::uint64_t kTwoTo32 = std::uint64_t{1} << 32;

std::u16string DecimalText(std::int64_t value) {
  const std::string ascii = std::to_string(value);
  return std::u16string(ascii.begin(), ascii.end());
}

// What the box parser makes of a decimal text out of the 32-bit range.
std::int32_t Clamped(std::int64_t value) {
  if (value > kInt32Max) return static_cast<std::int32_t>(kInt32Max);
  if (value < kInt32Min) return static_cast<std::int32_t>(kInt32Min);
  return static_cast<std::int32_t>(value);
}

const char* MessageName(std::u16string_view text, std::u16string_view caption) {
  const std::pair<const MessageText*, const char*> known[] = {
      {&ctc_reference::kEmptyOrZero, "empty-or-zero message"},
      {&ctc_reference::kNegative, "negative-input message"},
      {&ctc_reference::kNoSetting, "no-setting message"},
  };
  for (const auto& [message, name] : known) {
    if (message->text == text && message->caption == caption) return name;
  }
  return "unknown message";
}

std::string Describe(const Choice& c) {
  return "prescaler " + std::to_string(c.prescaler) + ", TOP " + std::to_string(c.top) +
         ", error " + std::to_string(c.residual) + "/1000";
}

// Generate on the decimal texts of `clock` and `period` (which may lie beyond
// 32 bits, to be clamped) compared with the reference. Empty when they agree.
std::string GenerateDisagreement(std::int64_t clock, std::int64_t period) {
  const std::u16string clockText = DecimalText(clock);
  const std::u16string periodText = DecimalText(period);
  const kalvo::GenerateResult got = kalvo::Generate(clockText, periodText);
  const std::string gotMessage =
      got.message ? MessageName(got.message->text, got.message->caption) : "";

  const std::int32_t c = Clamped(clock);
  const std::int32_t p = Clamped(period);
  std::string expectedMessage;
  std::optional<Choice> expected;
  if (c == 0 || p == 0) {
    expectedMessage = "empty-or-zero message";
  } else if (c < 0 || p < 0) {
    expectedMessage = "negative-input message";
  } else {
    expected = BestChoice(std::uint64_t(c) * std::uint64_t(p));
    if (!expected) expectedMessage = "no-setting message";
  }

  if (!expected) {
    if (gotMessage == expectedMessage) return {};
    return "expected the " + expectedMessage + ", got " +
           (got.message ? "the " + gotMessage : std::string("a text"));
  }
  if (got.message) return "expected " + Describe(*expected) + ", got the " + gotMessage;

  std::string why;
  const std::optional<ctc_reference::Printed> printed =
      ctc_reference::ReadGenerated(got.code, &why);
  if (!printed) return "text does not read back: " + why;
  const Choice shown{printed->prescaler, printed->top, printed->errorThousandths};
  if (printed->clock != c || shown.prescaler != expected->prescaler || shown.top != expected->top ||
      shown.residual != expected->residual || printed->periodText != periodText) {
    return "expected clock " + std::to_string(c) + ", " + Describe(*expected) + "; printed clock " +
           std::to_string(printed->clock) + ", " + Describe(shown) +
           (printed->periodText != periodText ? ", other period text" : "");
  }
  return {};
}

// CalcCtcCount for every prescaler on one product against the reference's
// rounding. Empty when they agree.
std::string CountDisagreement(std::uint64_t product) {
  for (const auto& divisor : kDivisors) {
    const kalvo::CtcCount got = kalvo::CalcCtcCount(divisor.value, product);
    const ctc_reference::Rounding want = RoundToTicks(divisor.value, product);
    const bool agree =
        got.feasible == want.Feasible() &&
        (!got.feasible || (got.count == want.ticks - 1 && got.residual == want.residual));
    if (!agree) {
      return "prescaler " + std::to_string(divisor.value) + ": expected " +
             (want.Feasible()
                  ? "TOP " + std::to_string(want.ticks - 1) + ", residual " +
                        std::to_string(want.residual)
                  : std::string("infeasible (") + std::to_string(want.ticks) + " ticks)") +
             ", got " +
             (got.feasible ? "TOP " + std::to_string(got.count) + ", residual " +
                                 std::to_string(got.residual)
                           : std::string("infeasible"));
    }
  }
  return {};
}

// A clock and a period, both in 1..2^31-1, whose product lies in
// [lowest, highest]; nothing when none turns up among the smallest usable
// periods (for a product below 2^36 that search covers every divisor).
std::optional<std::pair<std::int64_t, std::int64_t>> PairWithProductIn(std::uint64_t lowest,
                                                                       std::uint64_t highest) {
  const std::uint64_t max = kInt32Max;
  std::uint64_t period = lowest <= max ? 1 : (lowest + max - 1) / max;
  for (int tries = 0; tries < 300000 && period <= max; ++tries, ++period) {
    const std::uint64_t clock = (lowest + period - 1) / period;
    if (clock <= max && clock * period <= highest) {
      return std::pair{static_cast<std::int64_t>(clock), static_cast<std::int64_t>(period)};
    }
  }
  return std::nullopt;
}

// The model itself, checked on results worked by hand from
// f = clock / (prescaler x (TOP + 1)).
TEST(CtcReference, ModelReproducesHandWorkedResults) {
  struct Row {
    const char* name;
    std::uint64_t product;
    std::optional<Choice> expected;
  };
  const Row rows[] = {
      {"7372800 Hz, 1000 ms", 7372800000, Choice{256, 28799, 0}},
      {"7372800 Hz, 3 ms: 22118.4 ticks", 22118400, Choice{1, 22117, 400}},
      {"65535500: half a tick rounds down to 65535", 65535500, Choice{1, 65534, 500}},
      {"65536500: 65536 ticks at 1 do not fit", 65536500, Choice{8, 8191, 500}},
      {"2147483647 x 1", 2147483647, Choice{64, 33553, 27647}},
      {"1000000 Hz, 4001 ms: 64 and 256 tie", 4001000000, Choice{64, 62515, 24000}},
      {"500: half a tick is 0 ticks", 500, std::nullopt},
      {"2144267247 x 2003: rounds to 2^32 ticks", 2144267247ull * 2003, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::optional<Choice> got = BestChoice(row.product);
    ASSERT_EQ(got.has_value(), row.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->prescaler, row.expected->prescaler);
    EXPECT_EQ(got->top, row.expected->top);
    EXPECT_EQ(got->residual, row.expected->residual);
  }
}

// Products at the edges of each prescaler's rounding and range: 0, 1 and
// 65535..65536 ticks, 2^32 - 1..2^32 + 65535 ticks (where a count cut to 32
// bits would look feasible), each at a whole tick, at half a tick and one
// either side of the half. `sameUpTo` ends the run of products after it that
// round to the same tick count on the same side.
struct BoundaryProduct {
  std::string name;
  std::uint64_t product;
  std::uint64_t sameUpTo;
};

std::vector<BoundaryProduct> BoundaryProducts() {
  std::vector<BoundaryProduct> products;
  const std::uint64_t tickCounts[] = {
      0, 1, 2, 65534, 65535, 65536, kTwoTo32 - 1, kTwoTo32, kTwoTo32 + 1, kTwoTo32 + 65535};
  for (const auto& divisor : kDivisors) {
    const std::uint64_t tick = std::uint64_t{divisor.value} * 1000;
    const std::uint64_t half = tick / 2;
    const struct {
      const char* label;
      std::uint64_t offset;
      std::uint64_t sameUpTo;
    } offsets[] = {
        {"", 0, 0},
        {"+1", 1, half - 1},
        {"+half-1", half - 1, half - 1},
        {"+half", half, half},
        {"+half+1", half + 1, tick - 1},
        {"+tick-1", tick - 1, tick - 1},
    };
    for (std::uint64_t ticks : tickCounts) {
      for (const auto& o : offsets) {
        if (ticks == 0 && o.offset == 0) continue;  // clock and period are never 0
        products.push_back({"prescaler " + std::to_string(divisor.value) + ", " +
                                std::to_string(ticks) + " ticks" + o.label,
                            ticks * tick + o.offset, ticks * tick + o.sameUpTo});
      }
    }
  }
  return products;
}

TEST(CtcReference, EachPrescalerRoundsLikeTheModelAtItsBoundaries) {
  for (const BoundaryProduct& b : BoundaryProducts()) {
    EXPECT_EQ(CountDisagreement(b.product), "") << b.name << " (product " << b.product << ")";
  }
}

TEST(CtcReference, GenerateChoosesLikeTheModelAtTheBoundaries) {
  struct Row {
    std::string name;
    std::int64_t clock;
    std::int64_t period;
  };
  std::vector<Row> rows = {
      {"2^32 rounding: quotient 2^32-1, remainder 741", 2144267247, 2003},
      {"clamped clock", 99999999999, 1},
      {"clamped period", 1, 99999999999},
      {"clamped clock, 1 s: nothing fits", 99999999999, 1000},
      {"clock one past 2^31-1", 2147483648, 1},
      {"clamped negative clock", -99999999999, 1},
      {"largest product", kInt32Max, kInt32Max},
      {"1 MHz, 4001 ms: equal errors at 64 and 256", 1000000, 4001},
      {"equal errors at 64, 256 and 1024; 1 and 8 out of range", 600 * 1024000 + 24, 1},
      {"equal errors at 256 and 1024; 64 out of range", 5000 * 1024 + 24, 1000},
      {"zero clock", 0, 1000},
      {"negative period", 8000000, -1},
  };
  // The boundary products as typed inputs: exactly where some clock x period
  // makes them, else the nearest product that rounds the same way.
  std::size_t exact = 0;
  std::size_t unreachable = 0;
  for (const BoundaryProduct& b : BoundaryProducts()) {
    if (const auto pair = PairWithProductIn(b.product, b.product)) {
      rows.push_back({b.name, pair->first, pair->second});
      ++exact;
    } else if (const auto near = PairWithProductIn(b.product, b.sameUpTo)) {
      rows.push_back({b.name + " (nearest product)", near->first, near->second});
    } else {
      ++unreachable;
    }
  }
  for (const Row& row : rows) {
    EXPECT_EQ(GenerateDisagreement(row.clock, row.period), "")
        << row.name << " (" << row.clock << " Hz, " << row.period << " ms)";
  }
  std::cout << "[ reference ] " << rows.size() << " boundary inputs through Generate; of the "
            << BoundaryProducts().size() << " boundary products " << exact << " made exactly, "
            << unreachable << " out of reach\n";
}

std::uint64_t SeedForThisRun() {
  if (const char* text = std::getenv("KALVO_REFERENCE_SEED"))
    return std::strtoull(text, nullptr, 10);
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// A value of 1..2^bits-1 whose bit length is uniform: small and large
// magnitudes come up equally often.
std::int64_t SpreadValue(std::mt19937_64& rng, int bits) {
  const int length = 1 + static_cast<int>(rng() % bits);
  const std::uint64_t top = std::uint64_t{1} << (length - 1);
  return static_cast<std::int64_t>(top | (rng() & (top - 1)));
}

// One random input pair, drawn from four families:
//  - a product placed at a random tick count and remainder of one prescaler,
//    up to a little past 65535 ticks (most of the feasible range);
//  - clock and period of random bit length;
//  - clock and period anywhere in 1..2^31-1 (mostly nothing fits);
//  - texts beyond 32 bits, zero or negative.
std::pair<std::int64_t, std::int64_t> RandomPair(std::mt19937_64& rng) {
  const unsigned family = rng() % 100;
  if (family < 45) {
    const std::uint64_t tick = std::uint64_t{kDivisors[rng() % 5].value} * 1000;
    const std::uint64_t product = (rng() % 70000) * tick + rng() % tick;
    const std::uint64_t period = product / kInt32Max + 1 + rng() % 1000;
    const std::uint64_t clock = product / period;
    return {clock == 0 ? 1 : static_cast<std::int64_t>(clock), static_cast<std::int64_t>(period)};
  }
  if (family < 85) return {SpreadValue(rng, 31), SpreadValue(rng, 17)};
  if (family < 97)
    return {1 + static_cast<std::int64_t>(rng() % kInt32Max),
            1 + static_cast<std::int64_t>(rng() % kInt32Max)};
  return {static_cast<std::int64_t>(rng() % 400000000001) - 200000000000,
          static_cast<std::int64_t>(rng() % 2011) - 10};
}

TEST(CtcReference, GenerateChoosesLikeTheModelForAMillionRandomInputs) {
  constexpr int kPairs = 1000000;
  const std::uint64_t seed = SeedForThisRun();
  std::cout << "[ reference ] seed " << seed << " (KALVO_REFERENCE_SEED=" << seed
            << " replays it)\n";
  std::mt19937_64 rng(seed);
  int failures = 0;
  int pairs = 0;
  for (; pairs < kPairs && failures < 20; ++pairs) {
    const auto [clock, period] = RandomPair(rng);
    std::string disagreement = GenerateDisagreement(clock, period);
    if (disagreement.empty() && clock > 0 && period > 0) {
      disagreement =
          CountDisagreement(std::uint64_t(Clamped(clock)) * std::uint64_t(Clamped(period)));
    }
    if (!disagreement.empty()) {
      ++failures;
      ADD_FAILURE() << "seed " << seed << ", pair " << pairs << ": " << clock << " Hz, " << period
                    << " ms: " << disagreement;
    }
  }
  std::cout << "[ reference ] " << pairs << " random pairs\n";
}

}  // namespace
