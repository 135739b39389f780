#include "core/generate.h"

#include <gtest/gtest.h>

#include <string>

#include "core/example_code.h"

namespace kalvo {
namespace {

const Message kEmptyOrZero{u"输入不能为空或零!", u"错误输入"};
const Message kNegative{u"输入不能为负数!", u"错误输入"};
const Message kNoSetting{u"定时器1无法产生此周期中断!", u"提示"};

// What the user sees when pressing Generate on the default boxes.
const std::u16string kDefaultExample =
    u"//系统时钟:7372800Hz  分频:256\r\n"
    u"//CTC TOP值:0x707F\r\n"
    u"//误差:0.000000个系统周期\r\n"
    u"\r\n"
    u"//Kalvo初始化\r\n"
    u"void KalvoInit(void)\r\n"
    u"{\r\n"
    u"  TCCR1A=0;\r\n"
    u"  TCCR1B=_BV(WGM12)|_BV(CS12);\r\n"
    u"  OCR1A=0x707F;\r\n"
    u"  TIMSK|=_BV(OCIE1A);\r\n"
    u"}\r\n"
    u"\r\n"
    u"//Kalvo CTC中断,此中断发生周期是:1000毫秒\r\n"
    u"ISR(TIMER1_COMPA_vect)\r\n"
    u"{\r\n"
    u"\r\n"
    u"}\r\n";

TEST(Generate, DefaultBoxesGiveTheWholeExampleText) {
  const GenerateResult result = Generate(u"7372800", u"1000");
  ASSERT_FALSE(result.message);
  EXPECT_EQ(result.code, kDefaultExample);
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
    std::u16string header;
    std::u16string clockSelect;
    std::u16string compare;
    std::u16string comment;
  };
  const Row rows[] = {
      {"unit after the period", u"7372800", u"1000ms",
       u"//系统时钟:7372800Hz  分频:256\r\n//CTC TOP值:0x707F\r\n//误差:0.000000个系统周期\r\n",
       u"|_BV(CS12)", u"0x707F", u"1000ms"},
      {"percent sign stays", u"8000000", u"10%",
       u"//系统时钟:8000000Hz  分频:8\r\n//CTC TOP值:0x270F\r\n//误差:0.000000个系统周期\r\n",
       u"|_BV(CS11)", u"0x270F", u"10%"},
      {"full-width digits", u"７３７２８００", u"３",
       u"//系统时钟:7372800Hz  分频:1\r\n//CTC TOP值:0x5665\r\n//误差:0.400000个系统周期\r\n",
       u"|_BV(CS10)", u"0x5665", u"３"},
      {"blanks and sign stay in the comment", u" 16000000Hz", u" +1000",
       u"//系统时钟:16000000Hz  分频:256\r\n//CTC TOP值:0xF423\r\n//误差:0.000000个系统周期\r\n",
       u"|_BV(CS12)", u"0xF423", u" +1000"},
      {"clamped clock prints as clamped", u"99999999999", u"1",
       u"//系统时钟:2147483647Hz  分频:64\r\n//CTC TOP值:0x8311\r\n//误差:27.647000个系统周期\r\n",
       u"|_BV(CS10)|_BV(CS11)", u"0x8311", u"1"},
      {"TOP 0", u"501", u"1",
       u"//系统时钟:501Hz  分频:1\r\n//CTC TOP值:0x0\r\n//误差:0.499000个系统周期\r\n",
       u"|_BV(CS10)", u"0x0", u"1"},
      {"only 1024 reaches", u"16000000", u"4000",
       u"//系统时钟:16000000Hz  分频:1024\r\n//CTC TOP值:0xF423\r\n//误差:0.000000个系统周期\r\n",
       u"|_BV(CS12)|_BV(CS10)", u"0xF423", u"4000"},
  };
  for (const Row& row : rows) {
    const GenerateResult result = Generate(row.clock, row.period);
    ASSERT_FALSE(result.message) << row.name;
    const std::u16string expected =
        row.header + u"\r\n//Kalvo初始化\r\nvoid KalvoInit(void)\r\n{\r\n  TCCR1A=0;\r\n"
                     u"  TCCR1B=_BV(WGM12)" + row.clockSelect + u";\r\n  OCR1A=" + row.compare +
        u";\r\n  TIMSK|=_BV(OCIE1A);\r\n}\r\n\r\n//Kalvo CTC中断,此中断发生周期是:" +
        row.comment + u"毫秒\r\nISR(TIMER1_COMPA_vect)\r\n{\r\n\r\n}\r\n";
    EXPECT_EQ(result.code, expected) << row.name;
  }
}

}  // namespace
}  // namespace kalvo
