/*
 * Runs ParseBoxNumber over one table of UTF-16 texts and compares each result with the expected
 * 32-bit value. Blanks and a single sign may come before the digits, and reading stops at the
 * first character that is not a digit. Text that yields no number gives 0, and a value outside the
 * 32-bit range is clamped to the nearer limit instead of wrapping.
 */
#include "core/text/box_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace kalvo {
namespace {

TEST(ParseBoxNumber, ReadsLikeWcstolWithDigitsOfEveryScript) {
  struct Row {
    const char* name;
    std::u16string text;
    std::int32_t expected;
  };
  const Row rows[] = {
      {"plain", u"7372800", 7372800},
      {"letters only", u"abc", 0},
      {"empty", u"", 0},
      {"leading blank, trailing unit", u" 100ms", 100},
      {"exponent is not read", u"1e6", 1},
      {"thousands separator ends the number", u"7,372,800", 7},
      {"full-width digits", u"１０００", 1000},
      {"full-width clock", u"７３７２８００", 7372800},
      {"Arabic-Indic digits", u"\u0661\u0662\u0663", 123},
      {"Devanagari digits", u"\u0969\u0966", 30},
      {"Mongolian digits", u"\u1811\u1810", 10},
      {"ideographic space before", u"\u3000\u3000" u"42", 42},
      {"tab, no-break space, CR LF before", u"\t\u00A0\r\n5", 5},
      {"plus sign", u"+5", 5},
      {"minus sign", u"-5", -5},
      {"full-width minus is not a sign", u"－5", 0},
      {"two signs", u"--5", 0},
      {"space after the sign ends it", u"- 5", 0},
      {"largest", u"2147483647", INT32_MAX},
      {"one past the largest is clamped", u"2147483648", INT32_MAX},
      {"eleven nines are clamped", u"99999999999", INT32_MAX},
      {"very long digit run is clamped", std::u16string(5000, u'9'), INT32_MAX},
      {"smallest", u"-2147483648", INT32_MIN},
      {"below the smallest is clamped", u"-99999999999", INT32_MIN},
      {"zero", u"0", 0},
      {"digit of a mixed run", u"1\u0662\uFF13", 123},
      {"digit just past a run is not one", u"\u066A", 0},
  };
  // The rows do not depend on each other. EXPECT_EQ continues after a failure, so one run names
  // each text that is read wrongly.
  for (const Row& row : rows) {
    EXPECT_EQ(ParseBoxNumber(row.text), row.expected) << row.name;
  }
}

}  // namespace
}  // namespace kalvo
