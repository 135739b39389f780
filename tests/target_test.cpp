// Reading --period and --freq strictly, and the exact decimals of the
// figures printed beside the fragment.

#include "core/plan/target.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text/number_text.h"

namespace kalvo {
namespace {

TEST(ParseTarget, AcceptedFormsAndTheirValue) {
  struct Row {
    std::u16string_view text;
    bool period;
    std::uint64_t nanoUnits;
    TargetUnit unit;
    std::u16string_view number;
  };
  const Row rows[] = {
      {u"2.5ms", true, 2'500'000, TargetUnit::kMilliseconds, u"2.5"},
      {u"250us", true, 250'000, TargetUnit::kMicroseconds, u"250"},
      {u"250µs", true, 250'000, TargetUnit::kMicroseconds, u"250"},
      {u"250\u03BCs", true, 250'000, TargetUnit::kMicroseconds, u"250"},
      {u"10s", true, 10'000'000'000, TargetUnit::kSeconds, u"10"},
      {u"0.000125s", true, 125'000, TargetUnit::kSeconds, u"0.000125"},
      {u"1000", true, 1'000'000'000, TargetUnit::kMilliseconds, u"1000"},
      {u"0.000000001s", true, 1, TargetUnit::kSeconds, u"0.000000001"},  // one nanosecond
      {u"0.001us", true, 1, TargetUnit::kMicroseconds, u"0.001"},
      {u"18446744073.709551615s", true, 18'446'744'073'709'551'615u, TargetUnit::kSeconds,
       u"18446744073.709551615"},  // 2^64 - 1 ns, the most there is
      {u"38kHz", false, 38'000'000'000'000, TargetUnit::kKilohertz, u"38"},
      {u"44100", false, 44'100'000'000'000, TargetUnit::kHertz, u"44100"},
      {u"0.5Hz", false, 500'000'000, TargetUnit::kHertz, u"0.5"},
      {u"1.5MHz", false, 1'500'000'000'000'000, TargetUnit::kMegahertz, u"1.5"},
      {u"007Hz", false, 7'000'000'000, TargetUnit::kHertz, u"007"},
  };
  for (const Row& row : rows) {
    const ParsedTarget parsed = row.period ? ParsePeriod(row.text) : ParseFrequency(row.text);
    const std::string name(row.text.begin(), row.text.end());
    EXPECT_EQ(parsed.status, TargetStatus::kOk) << name;
    EXPECT_EQ(parsed.nanoUnits, row.nanoUnits) << name;
    EXPECT_EQ(parsed.unit, row.unit) << name;
    EXPECT_EQ(parsed.number, row.number) << name;
  }
}

TEST(ParseTarget, RefusedFormsAndValues) {
  struct Row {
    std::u16string_view text;
    bool period;
    TargetStatus status;
  };
  const Row rows[] = {
      {u"", true, TargetStatus::kMalformed},
      {u"ms", true, TargetStatus::kMalformed},
      {u"2,5ms", true, TargetStatus::kMalformed},
      {u"2.5 ms", true, TargetStatus::kMalformed},
      {u" 2.5ms", true, TargetStatus::kMalformed},
      {u"1e3", true, TargetStatus::kMalformed},
      {u".5ms", true, TargetStatus::kMalformed},
      {u"5.ms", true, TargetStatus::kMalformed},
      {u"+5ms", true, TargetStatus::kMalformed},
      {u"5MS", true, TargetStatus::kMalformed},
      {u"5Hz", true, TargetStatus::kMalformed},
      {u"５ms", true, TargetStatus::kMalformed},           // full-width: only the boxes read those
      {u"0.0000000001s", true, TargetStatus::kMalformed},  // finer than a nanosecond
      {u"0.0001us", true, TargetStatus::kMalformed},
      {u"5ms", false, TargetStatus::kMalformed},
      {u"5khz", false, TargetStatus::kMalformed},
      {u"5mHz", false, TargetStatus::kMalformed},
      {u"0ms", true, TargetStatus::kZero},
      {u"0.000s", true, TargetStatus::kZero},
      {u"-0Hz", false, TargetStatus::kZero},
      {u"-2.5ms", true, TargetStatus::kNegative},
      {u"-38kHz", false, TargetStatus::kNegative},
      {u"18446744073.709551616s", true, TargetStatus::kTooLarge},
      {u"99999999999999999999999999999999999999999999", false, TargetStatus::kTooLarge},
  };
  for (const Row& row : rows) {
    const ParsedTarget parsed = row.period ? ParsePeriod(row.text) : ParseFrequency(row.text);
    EXPECT_EQ(parsed.status, row.status) << std::string(row.text.begin(), row.text.end());
  }
}

// A form's number box beside its unit select: the number alone, read in
// the chosen unit, as the same text with the unit written after it reads.
TEST(ParseTargetNumber, ReadsTheNumberAsTheTextWithItsUnitReads) {
  const std::u16string_view numbers[] = {u"2.5", u"250", u"0.000125", u"1",    u"-3",
                                         u"0",   u"",    u".5",       u"1.2.3", u"1 "};
  for (const TargetUnitRow& unit : kTargetUnits) {
    for (const std::u16string_view number : numbers) {
      const std::u16string text = std::u16string(number) + std::u16string(unit.name);
      const ParsedTarget alone = ParseTargetNumber(number, unit);
      const ParsedTarget joined =
          unit.kind == TargetKind::kPeriod ? ParsePeriod(text) : ParseFrequency(text);
      const std::string name(text.begin(), text.end());
      EXPECT_EQ(alone.status, joined.status) << name;
      EXPECT_EQ(alone.nanoUnits, joined.nanoUnits) << name;
      EXPECT_EQ(alone.number, joined.number) << name;
      if (alone.status == TargetStatus::kOk) {
        EXPECT_EQ(alone.unit, unit.unit) << name;
      }
    }
  }
  // A number with a unit prefix of its own is no number: "1u" beside "s"
  // is not 1 us, nor "38k" beside "Hz" 38 kHz.
  EXPECT_EQ(ParseTargetNumber(u"1u", *FindTargetUnit(u"s")).status, TargetStatus::kMalformed);
  EXPECT_EQ(ParseTargetNumber(u"38k", *FindTargetUnit(u"Hz")).status, TargetStatus::kMalformed);
  EXPECT_EQ(FindTargetUnit(u"\u00B5s"), nullptr);  // a spelling, not a name
  EXPECT_EQ(FindTargetUnit(u"kHz")->exponent, 3);
}

TEST(TargetCycles, PeriodTimesClockAndClockOverFrequency) {
  const Target period = TargetCycles(16'000'000, ParsePeriod(u"2.5ms"));
  EXPECT_TRUE(period.cycles == Uint128{16'000'000} * 2'500'000);
  EXPECT_EQ(period.denominator, 1'000'000'000u);  // 40000 cycles
  const Target rate = TargetCycles(16'000'000, ParseFrequency(u"38kHz"));
  EXPECT_TRUE(rate.cycles == Uint128{16'000'000} * 1'000'000'000);
  EXPECT_EQ(rate.denominator, 38'000'000'000'000u);  // 421.05... cycles
}

TEST(AppendRatio, RoundsTheExactFractionHalfUp) {
  struct Row {
    Uint128 num;
    Uint128 den;
    int decimals;
    std::u16string_view want;
  };
  constexpr std::uint64_t kMax64 = ~std::uint64_t{0};
  const Row rows[] = {
      {1, 16'000'000, 9, u"0.000000063"},  // 0.0000000625 rounds up
      {1, 3, 6, u"0.333333"},
      {2, 3, 6, u"0.666667"},
      {19'999'999, 10'000'000, 6, u"2.000000"},  // 1.9999999 carries into the whole part
      {5, 2, 0, u"3"},
      {0, 7, 3, u"0.000"},
      {16'000'000, 421, 9, u"38004.750593824"},
      // Past 64 bits once scaled, or in the numerator or denominator: long division.
      {kMax64, 10, 1, u"1844674407370955161.5"},
      {kMax64, 2, 3, u"9223372036854775807.500"},
      {2, 3, 20, u"0.66666666666666666667"},
      {Uint128{kMax64} + 1, Uint128{kMax64} + 1, 2, u"1.00"},
      {Uint128{3} << 70, Uint128{1} << 72, 3, u"0.750"},
      {Uint128{5}, Uint128{1} << 70, 0, u"0"},
  };
  for (const Row& row : rows) {
    std::u16string text;
    AppendRatio(text, row.num, row.den, row.decimals);
    EXPECT_EQ(text, row.want) << static_cast<double>(row.num) << "/"
                              << static_cast<double>(row.den);
  }
  std::u16string huge;  // 2^100 / 3 does not fit 64 bits
  AppendRatio(huge, Uint128{1} << 100, 3, 2);
  EXPECT_EQ(huge, u"422550200076076467165567735125.33");
}

}  // namespace
}  // namespace kalvo
