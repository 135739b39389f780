// Whole answers of the planner's front door: the fragment of each kind of
// timer, the figures, the software count, English, and the messages.

#include "core/answer/timer_answer.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvo {
namespace {

struct Question {
  std::u16string_view part = u"ATmega8";
  TimerChoice timer;
  std::u16string_view clock;
  std::u16string_view period;  // positional milliseconds
  std::u16string_view periodOption;
  std::u16string_view freqOption;
  bool postscale = false;
  Language language = Language::kChinese;
};

TimerAnswer Ask(const Question& q) {
  TimerQuestion question;
  question.part = FindAvrPart(q.part);
  question.timer = q.timer;
  question.clockText = q.clock;
  question.periodText = q.period;
  if (!q.periodOption.empty()) question.target = ParsePeriod(q.periodOption);
  if (!q.freqOption.empty()) question.target = ParseFrequency(q.freqOption);
  question.postscale = q.postscale;
  question.texts = &TextsFor(q.language);
  question.lineEnd = kCrLf;  // as the Windows edit box shows it
  return AnswerTimer(question);
}

TEST(AnswerTimer, Timer2OfTheAtmega328pInFull) {
  Question q;
  q.part = u"ATmega328P";
  q.timer = TimerChoice::One(TimerId::Classic(2));
  q.clock = u"16000000";
  q.period = u"1";
  const TimerAnswer answer = Ask(q);
  ASSERT_FALSE(answer.message);
  EXPECT_EQ(answer.code,
            u"//器件:ATmega328P\r\n"
            u"//定时器:2\r\n"
            u"//系统时钟:16000000Hz  分频:64\r\n"
            u"//CTC TOP值:0xF9\r\n"
            u"//误差:0.000000个系统周期\r\n"
            u"\r\n"
            u"//Kalvo初始化\r\n"
            u"void KalvoInit(void)\r\n"
            u"{\r\n"
            u"  TCCR2A=_BV(WGM21);\r\n"
            u"  TCCR2B=_BV(CS22);\r\n"
            u"  OCR2A=0xF9;\r\n"
            u"  TIMSK2|=_BV(OCIE2A);\r\n"
            u"}\r\n"
            u"\r\n"
            u"//Kalvo CTC中断,此中断发生周期是:1毫秒\r\n"
            u"ISR(TIMER2_COMPA_vect)\r\n"
            u"{\r\n"
            u"\r\n"
            u"}\r\n");
}

// The set-up lines between "{" and "}" of KalvoInit().
std::u16string InitBody(const std::u16string& code) {
  const std::size_t start = code.find(u"void KalvoInit(void)\r\n{\r\n") + 25;
  return code.substr(start, code.find(u"}\r\n", start) - start);
}

TEST(AnswerTimer, EachKindOfTimerIsSetUpWithItsOwnRegisters) {
  struct Row {
    std::u16string_view part;
    std::uint8_t timer;
    std::u16string_view clock;
    std::u16string_view period;
    std::u16string_view body;
    std::u16string_view vector;
  };
  const Row rows[] = {
      // One control register: WGM21 and the clock select together. 8 MHz, 1 ms:
      // 8000 cycles = 32 x 250, the asynchronous prescaler's 32.
      {u"ATmega8", 2, u"8000000", u"1",
       u"  TCCR2=_BV(WGM21)|_BV(CS21)|_BV(CS20);\r\n  OCR2=0xF9;\r\n  TIMSK|=_BV(OCIE2);\r\n",
       u"TIMER2_COMP_vect"},
      // The ATmega128's Timer0 has the asynchronous prescaler: 8000 cycles = 32 x 250.
      {u"ATmega128", 0, u"8000000", u"1",
       u"  TCCR0=_BV(WGM01)|_BV(CS01)|_BV(CS00);\r\n  OCR0=0xF9;\r\n  TIMSK|=_BV(OCIE0);\r\n",
       u"TIMER0_COMP_vect"},
      // The ATmega128's Timer3 enables its interrupt in ETIMSK.
      {u"ATmega128", 3, u"16000000", u"1000",
       u"  TCCR3A=0;\r\n  TCCR3B=_BV(WGM32)|_BV(CS32);\r\n  OCR3A=0xF423;\r\n"
       u"  ETIMSK|=_BV(OCIE3A);\r\n",
       u"TIMER3_COMPA_vect"},
      {u"ATmega2560", 5, u"16000000", u"1000",
       u"  TCCR5A=0;\r\n  TCCR5B=_BV(WGM52)|_BV(CS52);\r\n  OCR5A=0xF423;\r\n"
       u"  TIMSK5|=_BV(OCIE5A);\r\n",
       u"TIMER5_COMPA_vect"},
      {u"ATtiny84", 0, u"1000000", u"1",
       u"  TCCR0A=_BV(WGM01);\r\n  TCCR0B=_BV(CS01);\r\n  OCR0A=0x7C;\r\n"
       u"  TIMSK0|=_BV(OCIE0A);\r\n",
       u"TIM0_COMPA_vect"},
      {u"ATtiny2313", 0, u"1000000", u"1",
       u"  TCCR0A=_BV(WGM01);\r\n  TCCR0B=_BV(CS01);\r\n  OCR0A=0x7C;\r\n"
       u"  TIMSK|=_BV(OCIE0A);\r\n",
       u"TIMER0_COMPA_vect"},
  };
  for (const Row& row : rows) {
    Question q;
    q.part = row.part;
    q.timer = TimerChoice::One(TimerId::Classic(row.timer));
    q.clock = row.clock;
    q.period = row.period;
    const TimerAnswer answer = Ask(q);
    const std::string name(row.part.begin(), row.part.end());
    ASSERT_FALSE(answer.message) << name;
    EXPECT_EQ(InitBody(answer.code), row.body) << name;
    EXPECT_NE(answer.code.find(u"ISR(" + std::u16string(row.vector) + u")"), std::u16string::npos)
        << name;
  }
}

TEST(AnswerTimer, ASoftwareCountWithItsFigures) {
  Question q;
  q.part = u"ATmega328P";
  q.clock = u"16000000";
  q.periodOption = u"10s";
  q.postscale = true;
  const TimerAnswer answer = Ask(q);
  ASSERT_FALSE(answer.message);
  EXPECT_EQ(answer.code,
            u"//器件:ATmega328P\r\n"
            u"//系统时钟:16000000Hz  分频:1024\r\n"
            u"//CTC TOP值:0x7A11\r\n"
            u"//软件计数:5\r\n"
            u"//误差:0.000000个系统周期  相对误差:0.000000ppm\r\n"
            u"//实际周期:10.000000000秒  实际频率:0.100000000000Hz\r\n"
            u"\r\n"
            u"//Kalvo初始化\r\n"
            u"void KalvoInit(void)\r\n"
            u"{\r\n"
            u"  TCCR1A=0;\r\n"
            u"  TCCR1B=_BV(WGM12)|_BV(CS12)|_BV(CS10);\r\n"
            u"  OCR1A=0x7A11;\r\n"
            u"  TIMSK1|=_BV(OCIE1A);\r\n"
            u"}\r\n"
            u"\r\n"
            u"//Kalvo CTC中断,每5次中断运行一次下面的代码,周期是:10秒\r\n"
            u"ISR(TIMER1_COMPA_vect)\r\n"
            u"{\r\n"
            u"  static uint8_t count;\r\n"
            u"  if (++count < 5) return;\r\n"
            u"  count = 0;\r\n"
            u"\r\n"
            u"}\r\n");
}

TEST(AnswerTimer, ACountAbove255NeedsASixteenBitCounter) {
  // 1 MHz, 1000 s on 8 bits: 1e9 cycles = 1024 x 976562.5 ticks: needs K >= 3815.
  Question q;
  q.part = u"ATtiny85";
  q.timer = TimerChoice::One(TimerId::Classic(0));
  q.clock = u"1000000";
  q.periodOption = u"1000s";
  q.postscale = true;
  const TimerAnswer answer = Ask(q);
  ASSERT_FALSE(answer.message);
  ASSERT_GT(answer.chosen.postscale, 255u);
  EXPECT_NE(answer.code.find(u"  static uint16_t count;\r\n"), std::u16string::npos);
}

TEST(AnswerTimer, FiguresOfAFrequencyThatIsNotExact) {
  Question q;
  q.part = u"ATmega328P";
  q.clock = u"16000000";
  q.freqOption = u"38kHz";
  const TimerAnswer answer = Ask(q);
  ASSERT_FALSE(answer.message);
  // 421 cycles against 16e6 / 38000 = 421.052631... cycles.
  EXPECT_EQ(answer.errorCycles, u"0.052632");
  // 0.0526316 of 421.0526 cycles is exactly 1 / 8000.
  EXPECT_EQ(answer.errorPpm, u"125.000000");
  EXPECT_EQ(answer.achievedPeriod, u"0.000026313");
  EXPECT_EQ(answer.achievedFrequency, u"38004.750593824");
  EXPECT_NE(answer.code.find(u"//Kalvo CTC中断,此中断发生频率是:38kHz\r\n"), std::u16string::npos);
}

TEST(AnswerTimer, EnglishTexts) {
  Question q;
  q.part = u"ATmega328P";
  q.timer = TimerChoice::One(TimerId::Classic(2));
  q.clock = u"16000000";
  q.periodOption = u"100us";
  q.language = Language::kEnglish;
  const TimerAnswer answer = Ask(q);
  ASSERT_FALSE(answer.message);
  EXPECT_EQ(answer.code.substr(0, answer.code.find(u"void")),
            u"//Part: ATmega328P\r\n"
            u"//Timer: 2\r\n"
            u"//System clock: 16000000Hz  Prescaler: 8\r\n"
            u"//CTC TOP: 0xC7\r\n"
            u"//Error: 0.000000 system cycles  relative error: 0.000000ppm\r\n"
            u"//Achieved period: 0.000100000 s  frequency: 10000.000000000Hz\r\n"
            u"\r\n"
            u"//Kalvo setup\r\n");
  EXPECT_NE(answer.code.find(u"//Kalvo CTC interrupt, period: 100 us\r\n"), std::u16string::npos);
}

TEST(AnswerTimer, Messages) {
  struct Row {
    const char* name;
    Question question;
    std::u16string_view text;
    std::u16string_view caption;
    bool postscaleWouldReach = false;  // worded by the front end
  };
  Question zeroTarget;
  zeroTarget.clock = u"16000000";
  zeroTarget.periodOption = u"0ms";
  Question negativeTarget = zeroTarget;
  negativeTarget.periodOption = u"-1ms";
  Question zeroClockNegativeTarget = negativeTarget;
  zeroClockNegativeTarget.clock = u"0";
  Question timer2TooShort;
  timer2TooShort.part = u"ATmega328P";
  timer2TooShort.timer = TimerChoice::One(TimerId::Classic(2));
  timer2TooShort.clock = u"16000000";
  timer2TooShort.freqOption = u"33MHz";  // under half a cycle
  Question justTooFast = timer2TooShort;
  justTooFast.freqOption = u"250001Hz";  // 63.999744 cycles at 16 MHz
  Question tooLong;
  tooLong.part = u"ATmega328P";
  tooLong.clock = u"16000000";
  tooLong.periodOption = u"10s";
  Question anyTooLong = tooLong;
  anyTooLong.timer = TimerChoice::Any();
  Question english = tooLong;
  english.language = Language::kEnglish;
  const Row rows[] = {
      {"zero target", zeroTarget, u"输入不能为空或零!", u"错误输入"},
      {"negative target", negativeTarget, u"输入不能为负数!", u"错误输入"},
      {"zero wins over negative", zeroClockNegativeTarget, u"输入不能为空或零!", u"错误输入"},
      // Faster than kShortestInterruptPeriod: refused before any timer is
      // tried, with the limit at this clock.
      {"below one tick", timer2TooShort,
       u"每0.484848个系统周期一次中断太快,即使空的中断处理也跟不上,main也无法运行;"
       u"最短为64个周期(在此时钟下为250000.000Hz)。",
       u"提示"},
      {"a fraction of a cycle under the limit", justTooFast,
       u"每63.999744个系统周期一次中断太快,即使空的中断处理也跟不上,main也无法运行;"
       u"最短为64个周期(在此时钟下为250000.000Hz)。",
       u"提示"},
      // Too long without a postscale: the reach, and that one would reach.
      {"past one timer cycle", tooLong,
       u"定时器1无法产生此周期中断!\n定时器1可产生的周期:0.000000063秒至4.194304000秒", u"提示",
       true},
      {"no timer reaches", anyTooLong,
       u"没有定时器能产生此周期中断!\n定时器1可产生的周期:0.000000063秒至4.194304000秒\n"
       u"定时器2可产生的周期:0.000000063秒至0.016384000秒\n"
       u"定时器0可产生的周期:0.000000063秒至0.016384000秒",
       u"提示", true},
      {"in English", english,
       u"Timer1 cannot produce an interrupt with this period!\n"
       u"Timer1 reaches periods from 0.000000063 s to 4.194304000 s",
       u"Note", true},
  };
  for (const Row& row : rows) {
    const TimerAnswer answer = Ask(row.question);
    ASSERT_TRUE(answer.message) << row.name;
    EXPECT_EQ(answer.message->Text(), row.text) << row.name;
    EXPECT_EQ(answer.message->caption, row.caption) << row.name;
    EXPECT_EQ(answer.message->postscaleWouldReach, row.postscaleWouldReach) << row.name;
  }
}

}  // namespace
}  // namespace kalvo
