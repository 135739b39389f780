// The one reader of a question's fields: what it refuses, with which field
// and reason, what it reads the fields as, and that every reason names only
// placeholders a front end or the reading fills.

#include "core/answer/question_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvo {
namespace {

std::string Narrow(std::u16string_view text) {
  std::string out;
  for (const char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Labels that show which field a placeholder was filled with.
constexpr std::array<std::u16string_view, 22> kLabels = {
    u"<part>",  u"<board>",  u"<core>",  u"<timer>",     u"<proof>",       u"<clock>",  u"<period box>",
    u"<period>", u"<frequency>", u"<number>", u"<unit>",       u"<postscale>", u"<square wave>",
    u"<pwm>",   u"<duty>",   u"<pulse>",     u"<pulse range>", u"<channel>", u"<pin>",
    u"<pll>",   u"<timer clock>",
    u"<language>",
};

struct RefusedRow {
  std::string_view what;
  QuestionFields fields;
  Field field;
  bool aboutValue;
  std::u16string_view text;  // RefusalText with kLabels
};

QuestionFields Fields(std::string_view clock, std::string_view periodBox) {
  QuestionFields fields;
  fields.clock = clock;
  fields.periodBox = periodBox;
  return fields;
}

TEST(ReadQuestion, RefusesTheFirstFieldOrRuleThatDoesNotHold) {
  std::vector<RefusedRow> rows;
  const auto add = [&rows](std::string_view what, QuestionFields fields, Field field,
                           bool aboutValue, std::u16string_view text) {
    rows.push_back({what, fields, field, aboutValue, text});
  };
  {
    QuestionFields f = Fields("16000000", "1");
    f.part = "atmega9";
    add("an unknown part", f, Field::kPart, true, u"no part of that name");
  }
  {
    QuestionFields f = Fields("16000000", "1");
    f.part = "atmega8";
    f.board = "uno";
    add("a board with another part", f, Field::kBoard, false,
        u"<board> uno has the ATmega328P, not the ATmega8");
  }
  {
    QuestionFields f = Fields("16000000", "1");
    f.part = "atmega4809";
    f.timer = "1";
    add("a timer the part lacks", f, Field::kTimer, false,
        u"the ATmega4809 has no Timer1; its timers: tca0 tcb0 tcb1 tcb2 tcb3");
  }
  {
    QuestionFields f = Fields("16000000", "1");
    f.timer = "tcb5";
    add("no such timer", f, Field::kTimer, true,
        u"write a timer number 0 to 5, tca0, tca1, tcb0 to tcb4, rtc, pit, wdt, or any");
  }
  {
    QuestionFields f = Fields("16000000", "1");
    f.duty = "25";
    add("a duty without a PWM", f, Field::kDuty, false, u"<duty> goes with <pwm>");
  }
  {
    QuestionFields f = Fields("16000000", "1");
    f.pll = true;
    add("the PLL without a wave", f, Field::kPll, false,
        u"<pll> clocks a wave's timer: give <square wave> or <pwm>");
  }
  {
    QuestionFields f = Fields("16000000", "1");
    f.part = "atmega328p";
    f.timer = "1";
    f.timerClock = "tosc32k";
    add("a timer clock the timer lacks", f, Field::kTimerClock, false,
        u"Timer1 of the ATmega328P counts only the system clock (<clock>)");
  }
  {
    QuestionFields f;
    f.clock = "16000000";
    f.squareWave = "toggle";
    add("a wave without a target", f, Field::kSquareWave, false,
        u"<square wave> and <pwm> take the wave's frequency from <frequency> or <period>");
  }
  {
    QuestionFields f;
    f.clock = "16000000";
    f.squareWave = "toggle";
    f.frequency = "1kHz";
    f.duty = "30";
    add("a duty with a square wave", f, Field::kDuty, false,
        u"<duty> goes with <pwm>; a square wave is high half the time");
  }
  {
    QuestionFields f;
    f.clock = "16000000";
    f.period = "1ms";
    f.frequency = "1kHz";
    add("a period and a frequency", f, Field::kPeriod, false,
        u"give one of <period> and <frequency>, once");
  }
  {
    QuestionFields f;
    f.period = "1ms";
    add("no clock", f, Field::kClock, false, u"missing <clock>");
  }
  {
    QuestionFields f;
    f.clock = "16000000";
    add("neither a period box nor a target", f, Field::kPeriodBox, false,
        u"missing <period box>");
  }
  {
    QuestionFields f;
    f.clock = "16 MHz";
    f.period = "1ms";
    add("a clock with a space beside a target", f, Field::kClock, true,
        u"A clock is a whole number of hertz with Hz (the default), kHz or MHz, such as 16000000, "
        u"16MHz or 7.3728MHz, at most 2147483647 Hz");
  }
  {
    QuestionFields f = Fields("16000000", "10\n#error");
    add("a control character in the period box", f, Field::kPeriodBox, true,
        u"holds a control character: write a number of milliseconds");
  }
  {
    QuestionFields f = Fields("16000000\xff", "1");
    add("a clock of invalid UTF-8", f, Field::kClock, true, u"not UTF-8 text");
  }
  {
    QuestionFields f;
    f.clock = "16000000";
    f.number = "1";
    f.unit = "min";
    add("a unit the core lacks", f, Field::kUnit, true, u"write s, ms, us, Hz, kHz or MHz");
  }
  {
    QuestionFields f;
    f.clock = "16000000";
    f.number = "1ms";
    f.unit = "kHz";
    add("a number with its own unit", f, Field::kNumber, true,
        u"A frequency is a decimal number with Hz (the default), kHz or MHz, such as 38kHz, 44100 "
        u"or 0.5Hz");
  }
  {
    QuestionFields f = Fields("8000000", "1");
    f.part = "attiny45";
    f.proof = "simulated";
    add("simulated proof of a timer proven by compiling", f, Field::kProof, false,
        u"Timer1 of the ATtiny45 is proven by compiling only: no simulator here runs it");
  }
  // A servo's pulse: 50 Hz is 20 ms, worked by hand.
  const auto servo = [] {
    QuestionFields f;
    f.clock = "16000000";
    f.pwm = "fast";
    f.frequency = "50Hz";
    f.pulse = "1.5ms";
    return f;
  };
  {
    QuestionFields f = servo();
    f.duty = "7.5";
    add("a pulse and a duty", f, Field::kPulse, false,
        u"give one of <pulse> and <duty>: each sets the high time");
  }
  {
    QuestionFields f = servo();
    f.pwm.reset();
    f.squareWave = "toggle";
    add("a pulse on a square wave", f, Field::kPulse, false, u"<pulse> goes with <pwm>");
  }
  {
    QuestionFields f = Fields("16000000", "20");
    f.pulse = "1.5ms";
    add("a pulse on an interrupt", f, Field::kPulse, false, u"<pulse> goes with <pwm>");
  }
  {
    QuestionFields f = servo();
    f.pulse = "20000.001us";
    add("a pulse a nanosecond past 50 Hz", f, Field::kPulse, false,
        u"<pulse> is longer than one period of the wave");
  }
  {
    QuestionFields f = servo();
    f.frequency.reset();
    f.period = "2ms";
    f.pulse = "2.000001ms";
    add("a pulse a nanosecond past the period", f, Field::kPulse, false,
        u"<pulse> is longer than one period of the wave");
  }
  {
    QuestionFields f = servo();
    f.pulse = "1.5 ms";
    add("a pulse with a space", f, Field::kPulse, true,
        u"A pulse is the high time, written as a period is, with s, ms (the default) or us, "
        u"such as 1.5ms or 1500us");
  }
  {
    QuestionFields f = servo();
    f.pulse.reset();
    f.pulseRange = "1ms:2ms";
    add("a range without a pulse", f, Field::kPulseRange, false,
        u"<pulse range> goes with <pulse>");
  }
  {
    QuestionFields f = servo();
    f.pulseRange = "2ms:1ms";
    add("a range backwards", f, Field::kPulseRange, true,
        u"the shorter pulse comes first, such as 1ms:2ms");
  }
  {
    QuestionFields f = servo();
    f.pulseRange = "1ms:1000us";
    add("a range of one pulse", f, Field::kPulseRange, true,
        u"both ends are the same pulse: a range holds no steps");
  }
  for (const std::string_view malformed : {"1ms-2ms", "1ms:", ":2ms", "1ms:2ms:3ms", "-1ms:2ms"}) {
    QuestionFields f = servo();
    f.pulseRange = malformed;
    add(malformed, f, Field::kPulseRange, true,
        u"A pulse range is two pulses with a colon between them, such as 1ms:2ms");
  }
  {
    QuestionFields f = servo();
    f.pulseRange = "1ms:20.000001ms";
    add("a range past the period", f, Field::kPulseRange, false,
        u"<pulse range> reaches past one period of the wave");
  }
  // Several outputs at once: the lists of duties, channels and pins.
  const auto outputs = [] {
    QuestionFields f = Fields("16000000", "");
    f.part = "atmega328p";
    f.pwm = "fast";
    f.frequency = "25kHz";
    f.duty = "25,75";
    return f;
  };
  {
    QuestionFields f = outputs();
    f.duty = "50";
    f.channel = "A,B";
    add("channels without duties", f, Field::kChannel, false,
        u"a list in <channel> goes with a list of duties in <duty>, one for each output");
  }
  {
    QuestionFields f = outputs();
    f.duty = std::nullopt;
    f.pin = "PB1,PB2";
    add("pins without duties", f, Field::kPin, false,
        u"a list in <pin> goes with a list of duties in <duty>, one for each output");
  }
  {
    QuestionFields f = outputs();
    f.channel = "A";
    add("one channel for two duties", f, Field::kDuty, false,
        u"<duty> lists 2 duties but <channel> lists 1 outputs: give one duty for each");
  }
  {
    QuestionFields f = outputs();
    f.pin = "PB1,PB2,PB3";
    add("three pins for two duties", f, Field::kDuty, false,
        u"<duty> lists 2 duties but <pin> lists 3 outputs: give one duty for each");
  }
  {
    QuestionFields f = outputs();
    f.channel = "B,B";
    add("a channel twice", f, Field::kChannel, false,
        u"<channel> names B twice: each output takes one duty");
  }
  {
    QuestionFields f = outputs();
    f.board = "uno";
    f.part = std::nullopt;
    f.pin = "D9,PB1";
    add("a pin twice by two names", f, Field::kPin, false,
        u"<pin> names PB1 twice: each output takes one duty");
  }
  {
    QuestionFields f = outputs();
    f.channel = "A,B";
    f.pin = "PB1,PB2";
    add("channels and pins", f, Field::kChannel, false,
        u"with a list of duties, name the outputs by <channel> or by <pin>, not both");
  }
  {
    QuestionFields f = outputs();
    f.timer = "2";
    f.duty = "10,20,30";
    add("more duties than the timer's outputs", f, Field::kDuty, false,
        u"<duty> lists 3 duties, but Timer2 has 2 outputs for this wave");
  }
  {
    QuestionFields f = outputs();
    f.duty = "10,20,30";
    add("more duties than any timer's outputs", f, Field::kDuty, false,
        u"<duty> lists 3 duties, but no timer of the ATmega328P has that many outputs for this "
        u"wave");
  }
  {
    QuestionFields f = outputs();
    f.pin = "PB1,PD3";
    add("pins of two timers", f, Field::kPin, false,
        u"the pins in <pin> belong to different timers: no timer of the ATmega328P drives them "
        u"all");
  }
  {
    QuestionFields f = outputs();
    f.duty = "25,101";
    add("a duty of the list out of range", f, Field::kDuty, true,
        u"A duty is a percentage from 0 to 100, such as 25, 12.5 or 50%");
  }
  {
    QuestionFields f = outputs();
    f.pwm = std::nullopt;
    f.squareWave = "toggle";
    add("duties of a square wave", f, Field::kDuty, false,
        u"<duty> goes with <pwm>; a square wave is high half the time");
  }
  for (const RefusedRow& row : rows) {
    const QuestionReading reading = ReadQuestion(row.fields, kEnglishReadingTexts);
    ASSERT_FALSE(reading.question.has_value()) << row.what;
    ASSERT_TRUE(reading.refusal.has_value()) << row.what;
    EXPECT_EQ(reading.refusal->field, row.field) << row.what;
    EXPECT_EQ(reading.refusal->aboutValue, row.aboutValue) << row.what;
    EXPECT_EQ(Narrow(RefusalText(*reading.refusal, kLabels)), Narrow(row.text)) << row.what;
  }
}

TEST(ReadQuestion, ReadsTheFieldsAsTheFrontEndsAlwaysHave) {
  // The dialog's question keeps the box as typed; beside a target the
  // clock is read strictly and written in whole hertz.
  const QuestionReading classic = ReadQuestion(Fields("16abc", "1"), kEnglishReadingTexts);
  ASSERT_TRUE(classic.question.has_value());
  EXPECT_TRUE(classic.question->Classic());
  EXPECT_EQ(classic.question->clockText, u"16abc");
  EXPECT_EQ(classic.question->timer.kind, TimerChoice::Kind::kDefault);

  QuestionFields wave;
  wave.clock = "16MHz";
  wave.board = "nano-every";
  wave.pwm = "phase";
  wave.frequency = "25kHz";
  wave.duty = "12.5%";
  wave.channel = "1";
  wave.language = "en";
  const QuestionReading read = ReadQuestion(wave, kChineseReadingTexts);
  ASSERT_TRUE(read.question.has_value());
  const Question& q = *read.question;
  EXPECT_EQ(q.clockText, u"16000000");
  EXPECT_EQ(q.part->name, u"ATmega4809") << "the board's part";
  EXPECT_EQ(q.wave, WaveMode::kPhasePwm);
  EXPECT_TRUE(q.duty.num * 2 == q.duty.den * 25) << "12.5 percent";
  EXPECT_EQ(q.channel, u'1');
  EXPECT_EQ(q.language, Language::kEnglish);
  EXPECT_EQ(q.targetText, u"25kHz");
  EXPECT_FALSE(q.Classic());

  // A number and its unit apart, as the page gives them.
  QuestionFields page;
  page.clock = "8000000";
  page.number = "2.5";
  page.unit = "ms";
  page.timer = "any";
  const QuestionReading pageRead = ReadQuestion(page, kEnglishReadingTexts);
  ASSERT_TRUE(pageRead.question.has_value());
  ASSERT_TRUE(pageRead.question->target.has_value());
  EXPECT_EQ(pageRead.question->target->nanoUnits, 2'500'000u);
  EXPECT_EQ(pageRead.question->timer.kind, TimerChoice::Kind::kAny);

  // A pulse as long as the period is a pin always high; a range may end
  // there, and start at none.
  QuestionFields servo;
  servo.clock = "16000000";
  servo.pwm = "fast";
  servo.frequency = "50Hz";
  servo.pulse = "20ms";
  servo.pulseRange = "0ms:20000us";
  const QuestionReading servoRead = ReadQuestion(servo, kEnglishReadingTexts);
  ASSERT_TRUE(servoRead.question.has_value()) << Narrow(servoRead.refusal->reason);
  ASSERT_TRUE(servoRead.question->pulse.has_value());
  EXPECT_EQ(servoRead.question->pulse->nanoUnits, 20'000'000u);
  ASSERT_TRUE(servoRead.question->pulseRange.has_value());
  EXPECT_EQ(servoRead.question->pulseRange->from.nanoUnits, 0u);
  EXPECT_EQ(servoRead.question->pulseRange->to.nanoUnits, 20'000'000u);
}

TEST(CheckField, RefusesAValueAloneAsTheQuestionWould) {
  EXPECT_FALSE(CheckField(Field::kPart, "ATMEGA328P", kEnglishReadingTexts).has_value());
  const std::optional<Refusal> part = CheckField(Field::kPart, "atmega\r8", kEnglishReadingTexts);
  ASSERT_TRUE(part.has_value());
  EXPECT_EQ(part->value, u"atmega\\r8") << "the value quoted as it can be printed";
  const std::optional<Refusal> channel = CheckField(Field::kChannel, "E", kChineseReadingTexts);
  ASSERT_TRUE(channel.has_value());
  EXPECT_EQ(channel->reason, u"应为 A、B、C、D、0、1或2");
  // A PWM's mode is not a square wave's, and the other way round.
  EXPECT_TRUE(CheckField(Field::kSquareWave, "fast", kEnglishReadingTexts).has_value());
  EXPECT_TRUE(CheckField(Field::kPwm, "toggle", kEnglishReadingTexts).has_value());
  EXPECT_FALSE(CheckField(Field::kPwm, "phase", kEnglishReadingTexts).has_value());
}

// Every reason's placeholders are a field's or one the reading fills, in
// both languages: a misspelt one would reach the user in braces.
TEST(ReadingTexts, EveryPlaceholderIsFilled) {
  const std::vector<std::u16string_view> valuesFilled = {
      u"field", u"boards", u"timers", u"units", u"channels", u"board_name", u"board_part",
      u"part", u"timer", u"pins", u"clocks", u"cores", u"core_name", u"part_name", u"families",
      u"list", u"value", u"duties", u"outputs"};
  for (const ReadingTexts* texts : {&kEnglishReadingTexts, &kChineseReadingTexts}) {
    const std::u16string_view reasons[] = {
        texts->notUtf8, texts->unknownPart, texts->unknownBoard, texts->unknownTimer,
        texts->unknownUnit, texts->badPeriod, texts->badFrequency, texts->badClock,
        texts->badDuty, texts->badPulse, texts->badPulseRange, texts->pulseRangeBackwards,
        texts->pulseRangeEmpty, texts->pulseWithDuty, texts->pulseWithoutPwm,
        texts->pulseLongerThanPeriod, texts->pulseRangeWithoutPulse, texts->pulseRangePastPeriod,
        texts->badSquareWave, texts->badPwm, texts->badChannel, texts->badPin, texts->badBoardPin,
        texts->boardPinWithoutTimer, texts->badProof,
        texts->badTimerClock, texts->badLanguage, texts->controlInPeriodBox, texts->missing,
        texts->targetTwice, texts->waveTwice, texts->boardHasOtherPart, texts->missingTimer,
        texts->missingCtcTimer, texts->dutyWithoutPwm, texts->dutyWithSquareWave,
        texts->channelWithoutWave, texts->pinWithoutWave, texts->pinNotChannels,
        texts->pllWithoutWave, texts->timerClockWithWave, texts->timerCountsClocks,
        texts->timerCountsSystemClock, texts->noTimerCountsClock, texts->resetOnlyWatchdog,
        texts->resetOnlyWatchdogPit, texts->waveWithoutTarget,
        texts->postscaleWithWave, texts->pllCompiledOnly, texts->timerCompiledOnly,
        texts->partCompiledOnly, texts->unknownCore, texts->coreWithBoard,
        texts->coreWithoutPart, texts->coreOtherPart, texts->outputListWithoutDuties,
        texts->outputsByChannelAndPin, texts->outputListsDiffer, texts->outputTwice,
        texts->dutiesPastTimerOutputs, texts->dutiesPastAnyTimer, texts->pinsOfDifferentTimers,
        texts->badCapture, texts->badRange, texts->badEdge, texts->rangeOtherKind,
        texts->rangeBackwards, texts->withoutCapture, texts->withCapture};    for (const std::u16string_view reason : reasons) {
      EXPECT_FALSE(reason.empty());
      for (std::size_t open = reason.find(u'{'); open != std::u16string_view::npos;
           open = reason.find(u'{', open + 1)) {
        const std::size_t close = reason.find(u'}', open);
        ASSERT_NE(close, std::u16string_view::npos) << Narrow(reason);
        const std::u16string_view name = reason.substr(open + 1, close - open - 1);
        bool known = false;
        for (std::size_t f = 0; f <= static_cast<std::size_t>(Field::kLanguage); ++f) {
          known = known || FieldPlaceholder(static_cast<Field>(f)) == name;
        }
        for (const std::u16string_view value : valuesFilled) known = known || value == name;
        EXPECT_TRUE(known) << Narrow(name) << " in " << Narrow(reason);
      }
    }
  }
}

}  // namespace
}  // namespace kalvo
