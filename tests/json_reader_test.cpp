// The page's question arrives as one flat JSON object: what JSON.stringify
// makes of the form must come back field for field, and anything else must
// be refused rather than half read.

#include "core/text/json_reader.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

TEST(JsonReader, ReadsWhatTheFormSends) {
  const auto members = ReadFlatJsonObject(
      u" {\"part\":\"ATmega328P\", \"clock\":\"16\\u00a0000\\u0030\",\"postscale\":true,"
      u"\"board\":\"\",\"number\":\"\\\"1\\\\2\\/\\n\",\"language\":\"en\",\"x\":false} ");
  ASSERT_TRUE(members);
  EXPECT_EQ(members->size(), 7u);
  EXPECT_EQ(members->at("part"), u"ATmega328P");
  EXPECT_EQ(members->at("clock"), u"16\u00A00000");
  EXPECT_EQ(members->at("postscale"), u"true");
  EXPECT_EQ(members->at("x"), u"false");
  EXPECT_EQ(members->at("board"), u"");
  EXPECT_EQ(members->at("number"), u"\"1\\2/\n");
}

TEST(JsonReader, KeepsUnitsBeyondAsciiAndLoneSurrogates) {
  const auto members = ReadFlatJsonObject(u"{\"n\":\"毫秒\\ud800\"}");
  ASSERT_TRUE(members);
  EXPECT_EQ(members->at("n"), (std::u16string{u'毫', u'秒', char16_t{0xD800}}));
}

TEST(JsonReader, RefusesWhatIsNotAFlatObject) {
  const char16_t* const refused[] = {
      u"",
      u"[]",
      u"\"part\"",
      u"{\"part\":1}",
      u"{\"part\":{\"a\":\"b\"}}",
      u"{\"part\":[\"a\"]}",
      u"{\"part\":null}",
      u"{\"a\":\"1\",\"a\":\"2\"}",
      u"{\"a\":\"1\",}",
      u"{\"a\":\"1\"} x",
      u"{\"a\":\"1\"",
      u"{\"a\":\"1}",
      u"{\"a\":\"\\x\"}",
      u"{\"a\":\"\\u12\"}",
      u"{\"a\":\"\\u12G4\"}",
      u"{\"a\":\"tab\there\"}",
      u"{\"秒\":\"1\"}",
      u"{a:\"1\"}",
      u"{\"a\" \"1\"}",
      u"{\"a\":truth}",
  };
  for (const char16_t* json : refused) {
    EXPECT_FALSE(ReadFlatJsonObject(json)) << std::u16string_view(json).size();
  }
  EXPECT_TRUE(ReadFlatJsonObject(u"{}"));
}

}  // namespace
}  // namespace kalvo
