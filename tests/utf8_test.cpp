// The two UTF-8 readers of the front ends: strict for the command line,
// which refuses a malformed argument, and lenient for the page, which reads
// whatever the browser hands over.

#include "core/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvo {
namespace {

TEST(Utf8, StrictRefusesWhatLenientReplaces) {
  struct Row {
    const char* name;
    std::string bytes;
    bool strictReads;
    std::u16string lenient;
  };
  const Row rows[] = {
      {"ASCII", "16000000", true, u"16000000"},
      {"Chinese", "\xE5\x88\x86\xE9\xA2\x91", true, u"分频"},
      {"full-width digit", "\xEF\xBC\x91", true, u"１"},
      {"beyond the BMP", "\xF0\x9F\x98\x80", true, u"\U0001F600"},
      {"a stray continuation byte", "1\x80" "2", false, u"1\uFFFD2"},
      {"a cut sequence before ASCII", "\xE5\x88" "5", false, u"\uFFFD5"},
      {"overlong slash", "\xC0\xAF", false, u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", false, u"\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false, u"\uFFFD"},
      {"a sequence cut at the end", "7\xE5", false, u"7\uFFFD"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DecodeUtf8(row.bytes).has_value(), row.strictReads) << row.name;
    EXPECT_EQ(DecodeUtf8Leniently(row.bytes), row.lenient) << row.name;
    if (row.strictReads) {
      EXPECT_EQ(EncodeUtf8(*DecodeUtf8(row.bytes)), row.bytes) << row.name;
    }
  }
  // A lone surrogate written as UTF-8 (as a JavaScript string may hold one):
  // the strict reader refuses it, the lenient one keeps it.
  EXPECT_FALSE(DecodeUtf8("\xED\xA0\x80").has_value());
  EXPECT_EQ(DecodeUtf8Leniently("\xED\xA0\x80"), std::u16string(1, char16_t{0xD800}));
  EXPECT_EQ(EncodeUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace kalvo
