#include "core/answer/dialog_question.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>

namespace kalvo {
namespace {

struct SettingRow {
  const char* name;
  std::int32_t clock;
  std::int32_t period;
  std::optional<CtcSetting> expected;  // nothing: no prescaler fits
};

// Worked from f = clock / (prescaler x (TOP + 1)); errors are |wanted - made|
// in system cycles.
const SettingRow kSettingRows[] = {
    {"default 7.3728 MHz, 1 s: 256 and 1024 exact, 256 kept", 7372800, 1000, CtcSetting{256, 28799, 0.0}},
    {"8 MHz, 1 ms", 8000000, 1, CtcSetting{1, 7999, 0.0}},
    {"7.3728 MHz, 3 ms: 22118.4 ticks", 7372800, 3, CtcSetting{1, 22117, 0.4}},
    {"16 MHz, 1 s", 16000000, 1000, CtcSetting{256, 62499, 0.0}},
    {"11.0592 MHz, 10 ms", 11059200, 10, CtcSetting{8, 13823, 0.0}},
    {"exact half tick rounds down", 65534500, 1, CtcSetting{1, 65533, 0.5}},
    {"65535 ticks: TOP 0xFFFE, the largest Kalvo writes", 65535500, 1, CtcSetting{1, 65534, 0.5}},
    {"65536 ticks would need TOP 0xFFFF: prescaler 8", 65536500, 1, CtcSetting{8, 8191, 0.5}},
    {"clamped clock", INT32_MAX, 1, CtcSetting{64, 33553, 27.647}},
    {"just over half a tick: 1 tick, TOP 0", 501, 1, CtcSetting{1, 0, 0.499}},
    {"16 MHz, 5 s: 78125 ticks at 1024", 16000000, 5000, std::nullopt},
    {"1 Hz, 1 ms: 0 ticks everywhere", 1, 1, std::nullopt},
    {"half a tick exactly rounds to 0 ticks", 500, 1, std::nullopt},
    {"quotient 2^32 - 1 rounding up to 2^32", 2144267247, 2003, std::nullopt},
    {"2 GHz, 10 s", 2000000000, 10000, std::nullopt},
    {"1 MHz, 1 s at 64: 15625 ticks exact", 1000000, 1000, CtcSetting{64, 15624, 0.0}},
    {"16 MHz, 4 s: only 1024 reaches", 16000000, 4000, CtcSetting{1024, 62499, 0.0}},
    {"1 MHz, 4.001 s: 64 and 256 both 24 cycles off, 64 kept", 1000000, 4001, CtcSetting{64, 62515, 24.0}},
};

TEST(CalcCtcSetting, PicksTheSmallestErrorAndTheSmallerPrescalerOnTies) {
  for (const SettingRow& row : kSettingRows) {
    SCOPED_TRACE(row.name);
    const std::optional<CtcSetting> got = CalcCtcSetting(row.clock, row.period);
    ASSERT_EQ(got.has_value(), row.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->prescaler, row.expected->prescaler);
    EXPECT_EQ(got->count, row.expected->count);
    EXPECT_DOUBLE_EQ(got->error, row.expected->error);
  }
}

TEST(CalcCtcCount, RoundsToTicksAndLimitsTheCount) {
  struct Row {
    const char* name;
    std::uint32_t prescaler;
    std::uint64_t product;
    bool feasible;
    std::uint16_t count;
    std::uint64_t residual;
  };
  const Row rows[] = {
      {"exact half rounds down", 8, 8 * 1000 * 10 + 4000, true, 9, 4000},
      {"one past a half rounds up", 8, 8 * 1000 * 10 + 4001, true, 10, 3999},
      {"65535 ticks fit", 1, 65535000, true, 65534, 0},
      {"65536 ticks do not", 1, 65536000, false, 0, 0},
      {"zero ticks do not", 1024, 512000, false, 0, 0},
      {"quotient past 32 bits", 1, (std::uint64_t{1} << 32) * 1000, false, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CtcCount got = CalcCtcCount(row.prescaler, row.product);
    ASSERT_EQ(got.feasible, row.feasible);
    if (!got.feasible) continue;
    EXPECT_EQ(got.count, row.count);
    EXPECT_EQ(got.residual, row.residual);
    EXPECT_DOUBLE_EQ(got.error, static_cast<double>(row.residual) / 1000);
  }
}

}  // namespace
}  // namespace kalvo
