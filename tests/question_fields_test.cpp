// The timer and channel fields as every front end reads them: exactly the
// timers and channels the datasheets give the parts Kalvo knows, held to a
// list written out here from those datasheets rather than from the tables.

#include "core/answer/question_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/hardware/offered.h"

namespace kalvo {
namespace {

// Timer/Counter0 to 5 (the ATmega2560's), TCA0 and TCA1 and TCB0 to TCB4
// (the AVR DA/DB with 64 pins), by the key a user writes.
struct KeyRow {
  std::u16string_view key;
  TimerId id;
};
constexpr KeyRow kDatasheetTimers[] = {
    {u"0", TimerId::Classic(0)}, {u"1", TimerId::Classic(1)}, {u"2", TimerId::Classic(2)},
    {u"3", TimerId::Classic(3)}, {u"4", TimerId::Classic(4)}, {u"5", TimerId::Classic(5)},
    {u"tca0", TimerId::Tca(0)},  {u"tca1", TimerId::Tca(1)},  {u"tcb0", TimerId::Tcb(0)},
    {u"tcb1", TimerId::Tcb(1)},  {u"tcb2", TimerId::Tcb(2)},  {u"tcb3", TimerId::Tcb(3)},
    {u"tcb4", TimerId::Tcb(4)},  {u"rtc", TimerId::Rtc()},    {u"pit", TimerId::Pit()},
    {u"wdt", TimerId::Wdt()},
};

TEST(ReadTimerChoice, TakesTheKeyOfEveryTimerAPartHasInEitherCase) {
  std::vector<TimerId> offered;
  for (const TimerRow* timer : kOfferedTimers) offered.push_back(timer->id);
  std::vector<TimerId> datasheets;
  for (const KeyRow& row : kDatasheetTimers) datasheets.push_back(row.id);
  EXPECT_EQ(offered, datasheets) << "kOfferedTimers against the datasheets' instances, in order";

  for (const KeyRow& row : kDatasheetTimers) {
    std::u16string upper(row.key);
    for (char16_t& c : upper) c = c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c;
    for (const std::u16string& key : {std::u16string(row.key), upper}) {
      const std::optional<TimerChoice> choice = ReadTimerChoice(key);
      ASSERT_TRUE(choice.has_value()) << std::string(key.begin(), key.end());
      EXPECT_EQ(choice->kind, TimerChoice::Kind::kOne) << std::string(key.begin(), key.end());
      EXPECT_EQ(choice->id, row.id) << std::string(key.begin(), key.end());
    }
  }
}

TEST(ReadTimerChoice, RefusesWhatNamesNoTimerAPartHas) {
  // Beyond the last instance, another kind, other spellings of a key.
  for (const std::u16string_view text :
       {u"6", u"10", u"tca2", u"tcb5", u"tcd0", u"tc0", u"01", u" 1", u"1 ", u"timer1", u"tca",
        u"", u"ANY"}) {
    EXPECT_FALSE(ReadTimerChoice(text).has_value()) << std::string(text.begin(), text.end());
  }
  const std::optional<TimerChoice> any = ReadTimerChoice(u"any");
  ASSERT_TRUE(any.has_value());
  EXPECT_EQ(any->kind, TimerChoice::Kind::kAny);
}

TEST(ReadChannel, TakesTheChannelsOfThePartsPinsOnly) {
  // OCnA to OCnC, OC4D of the ATmega32U4, TCA's WO0 to WO2.
  const std::vector<char16_t> datasheets = {u'A', u'B', u'C', u'D', u'0', u'1', u'2'};
  EXPECT_EQ(std::vector<char16_t>(kOfferedChannels.begin(), kOfferedChannels.end()), datasheets);
  for (const char16_t channel : datasheets) {
    EXPECT_EQ(ReadChannel(std::u16string(1, channel)), channel) << char(channel);
  }
  for (const std::u16string_view text : {u"E", u"a", u"d", u"3", u"", u"AB", u"W"}) {
    EXPECT_FALSE(ReadChannel(text).has_value()) << std::string(text.begin(), text.end());
  }
}

TEST(ReadClock, WholeHertzWithAUnitOrNothing) {
  struct Row {
    std::u16string_view text;
    TargetStatus status;
    std::int32_t hz;
  };
  const Row rows[] = {
      {u"16000000", TargetStatus::kOk, 16'000'000},
      {u"16MHz", TargetStatus::kOk, 16'000'000},
      {u"7.3728MHz", TargetStatus::kOk, 7'372'800},
      {u"32.768kHz", TargetStatus::kOk, 32'768},
      {u"1Hz", TargetStatus::kOk, 1},
      {u"2147483647", TargetStatus::kOk, 2'147'483'647},
      {u"2147.483648MHz", TargetStatus::kTooLarge, 0},
      {u"7.37284MHz", TargetStatus::kOk, 7'372'840},
      // No whole number of hertz: a half, and a seventh place in MHz.
      {u"0.5Hz", TargetStatus::kMalformed, 0},
      {u"7.3728405MHz", TargetStatus::kMalformed, 0},
      {u"16 MHz", TargetStatus::kMalformed, 0},
      {u"1e6", TargetStatus::kMalformed, 0},
      {u"16,000,000", TargetStatus::kMalformed, 0},
      {u"16mhz", TargetStatus::kMalformed, 0},
      {u"", TargetStatus::kMalformed, 0},
      {u"0", TargetStatus::kZero, 0},
      {u"0MHz", TargetStatus::kZero, 0},
      {u"-16MHz", TargetStatus::kNegative, -1},
  };
  for (const Row& row : rows) {
    const ClockReading clock = ReadClock(row.text);
    const std::string name(row.text.begin(), row.text.end());
    EXPECT_EQ(clock.status, row.status) << name;
    EXPECT_EQ(clock.hz, row.hz) << name;
  }
}

}  // namespace
}  // namespace kalvo
