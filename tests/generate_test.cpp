#include "core/answer/dialog_question.h"

#include <gtest/gtest.h>

#include <string>

#include "core/answer/timer_answer.h"
#include "tests/support/expected_fragment.h"

namespace kalvo {
namespace {

const Message kEmptyOrZero{u"输入不能为空或零!", u"错误输入"};
const Message kNegative{u"输入不能为负数!", u"错误输入"};
const Message kNoSetting{u"定时器1无法产生此周期中断!", u"提示"};

TEST(Generate, DefaultBoxesGiveTheWholeExampleText) {
  const GenerateResult result = Generate(u"7372800", u"1000");
  ASSERT_FALSE(result.message);
  EXPECT_EQ(result.code, kalvo_test::kDefaultFragment);
}

TEST(Generate, AnswersBadInputWithItsMessage) {
  struct Row {
    const char* name;
    std::u16string clock;
    std::u16string period;
    Message expected;
  };
  const Row rows[] = {
      {"empty clock", u"", u"1000", kEmptyOrZero},
      {"empty clock and period", u"", u"", kEmptyOrZero},
      {"zero clock, empty period", u"0", u"", kEmptyOrZero},
      {"no digits in the period", u"7372800", u"ms", kEmptyOrZero},
      {"zero wins over negative", u"-5", u"0", kEmptyOrZero},
      {"negative clock", u"-1", u"1", kNegative},
      {"negative period", u"8000000", u"-1000", kNegative},
      {"smallest clock", u"-99999999999", u"1", kNegative},
      {"too long a period", u"16000000", u"5000", kNoSetting},
      {"too short a period", u"1", u"1", kNoSetting},
      {"clamped clock, 1 s", u"99999999999", u"1000", kNoSetting},
  };
  for (const Row& row : rows) {
    const GenerateResult result = Generate(row.clock, row.period);
    ASSERT_TRUE(result.message) << row.name;
    EXPECT_EQ(*result.message, row.expected) << row.name;
    EXPECT_TRUE(result.code.empty()) << row.name;
  }
}

// The lines that depend on the input: header, TCCR1B, OCR1A and the comment.
TEST(Generate, FillsInTheSettingAndCopiesThePeriodText) {
  struct Row {
    const char* name;
    std::u16string clock;
    std::u16string period;
    kalvo_test::FragmentFields expected;  // clock, prescaler, TOP, error, CS bits, period
  };
  const Row rows[] = {
      {"unit after the period", u"7372800", u"1000ms",
       {u"7372800", u"256", u"707F", u"0.000000", u"|_BV(CS12)", u"1000ms"}},
      {"percent sign stays", u"8000000", u"10%",
       {u"8000000", u"8", u"270F", u"0.000000", u"|_BV(CS11)", u"10%"}},
      {"full-width digits", u"７３７２８００", u"３",
       {u"7372800", u"1", u"5665", u"0.400000", u"|_BV(CS10)", u"３"}},
      {"blanks and sign stay in the comment", u" 16000000Hz", u" +1000",
       {u"16000000", u"256", u"F423", u"0.000000", u"|_BV(CS12)", u" +1000"}},
      {"clamped clock prints as clamped", u"99999999999", u"1",
       {u"2147483647", u"64", u"8311", u"27.647000", u"|_BV(CS10)|_BV(CS11)", u"1"}},
      {"TOP 0", u"501", u"1", {u"501", u"1", u"0", u"0.499000", u"|_BV(CS10)", u"1"}},
      {"only 1024 reaches", u"16000000", u"4000",
       {u"16000000", u"1024", u"F423", u"0.000000", u"|_BV(CS12)|_BV(CS10)", u"4000"}},
      // The fragment's own lines end in CR LF; a line break typed into the
      // box is the user's text and stays as typed.
      {"line breaks in the box stay as typed", u"7372800", u"1000\r\n\n\r",
       {u"7372800", u"256", u"707F", u"0.000000", u"|_BV(CS12)", u"1000\r\n\n\r"}},
  };
  for (const Row& row : rows) {
    const GenerateResult result = Generate(row.clock, row.period);
    ASSERT_FALSE(result.message) << row.name;
    EXPECT_EQ(result.code, kalvo_test::Fragment(row.expected)) << row.name;
  }
}

// The fragment is gathered in a buffer of 1024 characters; a longer period
// text must still stand whole, with nothing lost or doubled around it.
TEST(Generate, APeriodTextLongerThanTheWritersBufferStandsWhole) {
  for (const std::size_t length : {1000u, 1024u, 3000u}) {
    const std::u16string period = u"1000\n" + std::u16string(length, u'x') + u"\r\n";
    const GenerateResult result = Generate(u"7372800", period);
    ASSERT_FALSE(result.message) << length;
    EXPECT_EQ(result.code, kalvo_test::Fragment({u"7372800", u"256", u"707F", u"0.000000",
                                                 u"|_BV(CS12)", period}))
        << length;
  }
}

// The dialog takes its own short way to the planner and the fragment; the
// command line's classic output asks AnswerTimer the same question. Both
// must say the same, messages included, over a spread of boxes.
TEST(Generate, SaysWhatAnswerTimerSaysWithinTheDialogsLimits) {
  std::uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  const auto digits = [](std::uint32_t n) {
    const std::string text = std::to_string(n);
    return std::u16string(text.begin(), text.end());
  };
  for (int i = 0; i < 3000; ++i) {
    const std::u16string clock = i % 50 == 0 ? u"-" + digits(next() % 1000) : digits(next() % 40'000'000);
    const std::u16string period = digits(next() % (i % 3 == 0 ? 10 : 5000));
    TimerQuestion question;
    question.clockText = clock;
    question.periodText = period;
    question.dialogLimits = true;
    question.lineEnd = kCrLf;
    const TimerAnswer expected = AnswerTimer(question);
    const GenerateResult result = Generate(clock, period);
    ASSERT_EQ(result.message.has_value(), expected.message.has_value()) << i;
    if (result.message) {
      EXPECT_EQ(result.message->text, expected.message->Text()) << i;
      EXPECT_EQ(result.message->caption, expected.message->caption) << i;
    } else {
      EXPECT_EQ(result.code, expected.code) << i;
    }
  }
}

}  // namespace
}  // namespace kalvo
