#include "web/page_answer.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "core/hardware/avr_part.h"
#include "core/hardware/board.h"
#include "core/hardware/offered.h"
#include "core/text/json_object.h"
#include "core/text/json_reader.h"
#include "core/text/number_text.h"
#include "core/text/wave_mode_name.h"
#include "core/plan/target.h"
#include "core/answer/question_fields.h"
#include "core/answer/timer_answer.h"
#include "core/text/timer_name.h"
#include "core/answer/wave_answer.h"
#include "core/text/wave_fragment.h"

namespace kalvo::web {
namespace {

// The page's own words in its answers: what the core leaves to the front
// end. (The hints after a message are still the core's, which name
// kalvo-cli's options.)
struct PageTexts {
  // Before a classic timer's number in its name (TimerName): u"Timer1".
  std::u16string_view timerWord;
  std::u16string_view badPeriod;
  std::u16string_view badFrequency;
  std::u16string_view badDuty;
  std::u16string_view badClock;
  // After a message, naming the page's own controls.
  MessageHints hints;
};

constexpr PageTexts kChinesePageTexts{
    .timerWord = u"定时器",
    .badPeriod =
        u"周期应为十进制数加单位 s、ms(默认)或 us,如 2.5ms、250us、10s,以秒计最多九位小数",
    .badFrequency = u"频率应为十进制数加单位 Hz(默认)、kHz 或 MHz,如 38kHz、44100、0.5Hz",
    .badDuty = u"占空比应为 0 到 100 的百分数,如 25、12.5 或 50%",
    .badClock = u"时钟应为整数赫兹,可加单位 Hz(默认)、kHz 或 MHz,如 16000000、16MHz、7.3728MHz,"
                u"最大 2147483647 Hz",
    .hints = {.postscale = u"勾选软件计数,在中断中计数,可达更长的周期",
              .pin = u"要在引脚上输出此频率,选方波:硬件翻转引脚,无需CPU"},
};

constexpr PageTexts kEnglishPageTexts{
    .timerWord = u"Timer",
    .badPeriod = u"A period is a decimal number with s, ms (the default) or us, such as 2.5ms, "
                 u"250us or 10s, with at most nine digits after the point in seconds",
    .badFrequency = u"A frequency is a decimal number with Hz (the default), kHz or MHz, such as "
                    u"38kHz, 44100 or 0.5Hz",
    .badDuty = u"A duty is a percentage from 0 to 100, such as 25, 12.5 or 50%",
    .badClock = u"A clock is a whole number of hertz with Hz (the default), kHz or MHz, such as "
                u"16000000, 16MHz or 7.3728MHz, at most 2147483647 Hz",
    .hints = {.postscale = u"Tick Software count to count interrupts in software and reach longer "
                           u"periods",
              .pin = u"For this frequency on a pin, choose Square wave: the hardware toggles the "
                     u"pin without the CPU"},
};

JsonObject Json() { return JsonObject(JsonCharset::kAscii); }

std::string Invalid(std::u16string_view what) { return Json().Text("invalid", what).Close(); }

std::string MessageJson(std::u16string_view caption, std::u16string_view text) {
  return Json().Raw("message", Json().Text("caption", caption).Text("text", text).Close()).Close();
}

std::u16string Decimal(std::int64_t value) {
  std::u16string text;
  AppendDecimal(text, value);
  return text;
}

// Tick counts of rows that are not feasible can pass 2^63.
std::u16string Whole(std::uint64_t value) {
  std::u16string text;
  AppendWhole(text, value);
  return text;
}

const PageTexts& PageTextsFor(Language language) {
  return language == Language::kEnglish ? kEnglishPageTexts : kChinesePageTexts;
}

// The timer select's value: a timer of the part, or u"any". It always names
// one or the other, so an interrupt and a wave check it alike.
std::optional<TimerChoice> TimerChoiceOf(const AvrPart& part, std::u16string_view timer) {
  const std::optional<TimerChoice> choice = ReadTimerChoice(timer);
  if (!choice || AsksMissingTimer(part, *choice, /*wave=*/false)) return std::nullopt;
  return choice;
}

// The page's words for a target that is no number with its unit, which
// kalvo-cli refuses before it asks the core.
std::optional<std::string> BadTarget(const ParsedTarget& parsed, const TargetUnitRow& unit,
                                     const Texts& texts, const PageTexts& pageTexts) {
  if (parsed.status != TargetStatus::kMalformed && parsed.status != TargetStatus::kTooLarge) {
    return std::nullopt;
  }
  return MessageJson(texts.badInputCaption, unit.kind == TargetKind::kPeriod
                                                ? pageTexts.badPeriod
                                                : pageTexts.badFrequency);
}

// The clock read as kalvo-cli reads CLOCK beside a target (ReadClock),
// written out as the question takes it into `clockText`; or the page's
// message for a clock that is no whole number of hertz with its unit.
std::optional<std::string> ReadPageClock(std::u16string_view clock, std::u16string& clockText,
                                         const Texts& texts, const PageTexts& pageTexts) {
  const ClockReading reading = ReadClock(clock);
  if (reading.status == TargetStatus::kMalformed || reading.status == TargetStatus::kTooLarge) {
    return MessageJson(texts.badInputCaption, pageTexts.badClock);
  }
  AppendDecimal(clockText, reading.hz);
  return std::nullopt;
}

// The target as the fragment writes it, u"1毫秒".
std::u16string WantedText(const ParsedTarget& parsed, const Texts& texts) {
  std::u16string wanted = parsed.number;
  wanted += UnitWord(texts, parsed.unit);
  return wanted;
}

std::string RowsJson(const TimerAnswer& answer) {
  JsonArray rows;
  for (const AnswerRow& answerRow : answer.rows) {
    const PlanRow& row = answerRow.plan;
    const RowWords& words = answerRow.words;
    rows.Add(Json()
                 .Text("timer", TimerKey(*row.timer))
                 .Text("prescaler", Decimal(row.prescaler))
                 .Text("ticks", Whole(row.ticks))
                 .Text("postscale", row.feasible ? Decimal(row.postscale) : u"")
                 .Text("top", words.top)
                 .Text("period", words.period)
                 .Text("errorCycles", words.errorCycles)
                 .Text("errorPpm", words.errorPpm)
                 .Flag("feasible", row.feasible)
                 .Flag("chosen", row.chosen)
                 .Close());
  }
  return rows.Close();
}

// Numbers for the timing picture's geometry only; every figure it writes
// comes as text. The wanted cycles may be a fraction: decimals in a string.
std::string PictureJson(const TimerAnswer& answer) {
  const PlanRow& chosen = answer.chosen;
  const Target& target = answer.target;
  return Json()
      .Flag("exact", chosen.error == 0)
      .Number("bits", chosen.timer->bits)
      .Number("top", chosen.Top())
      .Number("postscale", chosen.postscale)
      .Text("cycles", Whole(chosen.Cycles()))
      .Text("wantedCycles", RatioText(target.cycles, target.denominator, 6))
      .Close();
}

std::string AnswerJson(const TimerAnswer& answer, const PageTexts& pageTexts,
                       std::u16string_view wanted) {
  if (answer.message) {
    return MessageJson(answer.message->caption, answer.message->TextWithHints(pageTexts.hints));
  }
  const PlanRow& chosen = answer.chosen;
  const std::u16string top = [&chosen] {
    std::u16string hex;
    AppendHex(hex, chosen.Top());
    return hex;
  }();
  return Json()
      .Text("code", answer.code)
      .Raw("chosen", Json()
                         .Text("timer", TimerKey(*chosen.timer))
                         .Text("name", TimerName(pageTexts.timerWord, *chosen.timer))
                         .Text("prescaler", Decimal(chosen.prescaler))
                         .Text("top", top)
                         .Text("postscale", Decimal(chosen.postscale))
                         .Text("ticks", Whole(chosen.ticks))
                         .Close())
      .Text("errorCycles", answer.errorCycles)
      .Text("errorPpm", answer.errorPpm)
      .Text("achievedPeriod", answer.achievedPeriod)
      .Text("achievedFrequency", answer.achievedFrequency)
      .Text("wanted", wanted)
      .Raw("rows", RowsJson(answer))
      .Raw("picture", PictureJson(answer))
      .Close();
}

std::string WaveRowsJson(const WaveAnswer& answer) {
  JsonArray rows;
  for (const WaveAnswerRow& answerRow : answer.rows) {
    const WaveRow& row = answerRow.plan;
    const bool shown = row.feasible;
    rows.Add(Json()
                 .Text("timer", TimerKey(*row.timer))
                 .Text("signal", PinSignalName(*row.pin))
                 .Text("prescaler", Decimal(row.prescaler))
                 .Text("top", shown ? Decimal(row.top) : u"")
                 .Text("frequency", answerRow.words.frequency)
                 .Text("errorPpm", answerRow.words.errorPpm)
                 .Text("dutySteps", shown && HasDuty(row) ? Whole(row.Steps()) : u"")
                 .Flag("feasible", row.feasible)
                 .Flag("chosen", row.chosen)
                 .Close());
  }
  return rows.Close();
}

// What the pin picture draws: one period of `cycles` system cycles in
// `steps`, high for `high` of them. The toggled square wave is high for one
// of the two spans between matches; TCB's is its PWM at half duty.
std::string WavePictureJson(const WaveAnswer& answer, WaveMode mode) {
  const WaveRow& chosen = answer.chosen;
  const bool toggle = !HasDuty(chosen);
  // TCB's square wave is drawn as what it is, its PWM counting once a period.
  const WaveMode drawn = mode == WaveMode::kToggle && !toggle ? WaveMode::kFastPwm : mode;
  return Json()
      .Text("mode", NamesOf(drawn).option)
      .Text("cycles", Whole(chosen.Cycles()))
      .Text("steps", Whole(toggle ? 2 * chosen.Steps() : chosen.Steps()))
      .Text("high", Whole(toggle ? chosen.Steps() : answer.dutyHigh))
      .Close();
}

std::string WaveAnswerJson(const WaveAnswer& answer, const WaveQuestion& question,
                           const PageTexts& pageTexts, std::u16string_view wanted) {
  if (answer.message) return MessageJson(answer.message->caption, answer.message->Text());
  const WaveRow& chosen = answer.chosen;
  std::u16string top;
  AppendHex(top, chosen.top);
  std::u16string boardPin;
  if (question.board != nullptr) {
    if (const BoardPin* pin = question.board->Pin(chosen.pin->timer, chosen.pin->channel)) {
      boardPin = pin->name;
    }
  }
  JsonObject json = Json();
  json.Text("code", answer.code)
      .Raw("chosen", Json()
                         .Text("timer", TimerKey(*chosen.timer))
                         .Text("name", TimerName(pageTexts.timerWord, *chosen.timer))
                         .Text("prescaler", Decimal(chosen.prescaler))
                         .Text("top", top)
                         .Close())
      .Text("signal", PinSignalName(*chosen.pin))
      .Text("pin", PortPinName(*chosen.pin))
      .Text("boardPin", boardPin)
      .Text("topRegister", TopRegister(chosen))
      .Text("dutyRegister", DutyRegister(chosen))
      .Text("achievedFrequency", answer.achievedFrequency)
      .Text("achievedPeriod", answer.achievedPeriod)
      .Text("errorPpm", answer.errorPpm)
      .Text("dutyPercent", answer.dutyPercent)
      .Text("dutyBits", answer.dutyBits)
      .Text("wanted", wanted)
      .Raw("rows", WaveRowsJson(answer))
      .Raw("picture", WavePictureJson(answer, question.mode));
  // Only asked for: an answer from the system clock keeps its old fields.
  if (question.timerClock != ClockSource::kSystem) json.Text("timerClock", Whole(answer.timerClock));
  return json.Close();
}

}  // namespace

std::string PageAnswerJson(const PageInputs& inputs) {
  const AvrPart* part = FindAvrPart(inputs.part);
  if (part == nullptr) return Invalid(u"part");
  const TargetUnitRow* unit = FindTargetUnit(inputs.unit);
  if (unit == nullptr) return Invalid(u"unit");

  const Texts& texts = TextsFor(inputs.language);
  const PageTexts& pageTexts = PageTextsFor(inputs.language);
  TimerQuestion question;
  question.part = part;
  question.texts = &texts;
  const std::optional<TimerChoice> timer = TimerChoiceOf(*part, inputs.timer);
  if (!timer) return Invalid(u"timer");
  question.timer = *timer;
  question.postscale = inputs.postscale;
  question.keepRows = true;

  const ParsedTarget parsed = ParseTargetNumber(inputs.number, *unit);
  if (auto bad = BadTarget(parsed, *unit, texts, pageTexts)) return std::move(*bad);
  std::u16string clockText;
  if (auto bad = ReadPageClock(inputs.clock, clockText, texts, pageTexts)) return std::move(*bad);
  question.clockText = clockText;
  question.target = parsed;
  return AnswerJson(AnswerTimer(question), pageTexts, WantedText(parsed, texts));
}

std::string PageWaveAnswerJson(const PageInputs& inputs) {
  const AvrPart* part = FindAvrPart(inputs.part);
  if (part == nullptr) return Invalid(u"part");
  const Board* board = nullptr;
  if (!inputs.board.empty()) {
    board = FindBoard(inputs.board);
    if (board == nullptr || PartOnBoard(*board, part) == nullptr) return Invalid(u"board");
  }
  const TargetUnitRow* unit = FindTargetUnit(inputs.unit);
  if (unit == nullptr) return Invalid(u"unit");
  const std::optional<TimerChoice> timer = TimerChoiceOf(*part, inputs.timer);
  if (!timer) return Invalid(u"timer");
  WaveQuestion question;
  const std::optional<WaveMode> mode = WaveModeOfOption(inputs.mode);
  if (!mode) return Invalid(u"mode");
  question.mode = *mode;
  if (!inputs.channel.empty()) {
    const std::optional<char16_t> channel = ReadChannel(inputs.channel);
    if (!channel) return Invalid(u"channel");
    question.channel = *channel;
    question.channelAsked = true;
  }

  const Texts& texts = TextsFor(inputs.language);
  const PageTexts& pageTexts = PageTextsFor(inputs.language);
  const ParsedTarget parsed = ParseTargetNumber(inputs.number, *unit);
  if (auto bad = BadTarget(parsed, *unit, texts, pageTexts)) return std::move(*bad);
  if (question.mode != WaveMode::kToggle) {
    const std::optional<Duty> duty = ParseDuty(inputs.duty);
    if (!duty) return MessageJson(texts.badInputCaption, pageTexts.badDuty);
    question.duty = *duty;
  }
  // As kalvo-cli reads its options before CLOCK.
  std::u16string clockText;
  if (auto bad = ReadPageClock(inputs.clock, clockText, texts, pageTexts)) return std::move(*bad);
  question.part = part;
  question.board = board;
  question.timer = *timer;
  question.clockText = clockText;
  question.target = parsed;
  question.timerClock = inputs.pll ? ClockSource::kPll : ClockSource::kSystem;
  question.keepRows = true;
  question.texts = &texts;
  question.waveTexts = &WaveTextsFor(inputs.language);
  return WaveAnswerJson(AnswerWave(question), question, pageTexts, WantedText(parsed, texts));
}

std::string PageQuestionJson(std::u16string_view json) {
  const auto fields = ReadFlatJsonObject(json);
  if (!fields) return Invalid(u"question");
  const auto field = [&fields](std::string_view name) {
    const auto found = fields->find(name);
    return found == fields->end() ? std::u16string() : found->second;
  };
  PageInputs inputs;
  inputs.part = field("part");
  inputs.timer = field("timer");
  inputs.clock = field("clock");
  inputs.number = field("number");
  inputs.unit = field("unit");
  inputs.postscale = field("postscale") == u"true";
  inputs.board = field("board");
  inputs.mode = field("mode");
  inputs.duty = field("duty");
  inputs.channel = field("channel");
  inputs.pll = field("pll") == u"true";
  inputs.language = field("language") == u"en" ? Language::kEnglish : Language::kChinese;
  return inputs.mode == u"interrupt" ? PageAnswerJson(inputs) : PageWaveAnswerJson(inputs);
}

std::string PartNamesJson() {
  std::string json = "[";
  for (const AvrPart& part : kAvrParts) {
    if (json.size() > 1) json += ',';
    AppendJsonString(json, part.name, JsonCharset::kAscii);
  }
  return json + "]";
}

std::string PartTimersJson(std::u16string_view name) {
  const AvrPart* part = FindAvrPart(name);
  if (part == nullptr) return "null";
  JsonArray timers;
  for (const TimerRow* timer : part->timers) {
    const std::string names =
        Json()
            .Text("zh", TimerName(PageTextsFor(Language::kChinese).timerWord, *timer))
            .Text("en", TimerName(PageTextsFor(Language::kEnglish).timerWord, *timer))
            .Close();
    timers.Add(Json()
                   .Text("key", TimerKey(*timer))
                   .Raw("names", names)
                   .Number("bits", timer->bits)
                   .Text("proof", ProofName(part->InterruptProof(timer->id).level))
                   .Flag("pll", timer->Clock(ClockSource::kPll) != nullptr)
                   .Close());
  }
  return timers.Close();
}

std::string ChannelListJson() {
  JsonArray channels;
  for (const char16_t channel : kOfferedChannels) {
    const std::u16string value(1, channel);
    // A classic timer's channel by the letter its OCnx ends in; one of a
    // design whose signals carry no timer number (a TCA's) by its signal,
    // as the pin names it: u"WO0".
    std::u16string label = value;
    for (const AvrPart& part : kAvrParts) {
      const auto pin = std::find_if(part.pins.begin(), part.pins.end(),
                                    [channel](const OutputPin& p) { return p.channel == channel; });
      if (pin == part.pins.end()) continue;
      if (!OutputSignalStemOf(pin->timer.kind).numbered) label = PinSignalName(*pin);
      break;
    }
    channels.Add(Json().Text("value", value).Text("label", label).Close());
  }
  return channels.Close();
}

namespace {

// Each board as its maker writes its name, for the page's board select;
// the core and links know it by its key (--board's name).
struct BoardLabel {
  std::u16string_view board;
  std::u16string_view label;
};

constexpr BoardLabel kBoardLabels[] = {
    {.board = u"uno", .label = u"Arduino Uno"},
    {.board = u"nano", .label = u"Arduino Nano"},
    {.board = u"mega", .label = u"Arduino Mega 2560"},
    {.board = u"leonardo", .label = u"Arduino Leonardo"},
    {.board = u"micro", .label = u"Arduino Micro"},
    {.board = u"nano-every", .label = u"Arduino Nano Every"},
};

// The label of the board `name`; empty for a board without one.
constexpr std::u16string_view BoardLabelOf(std::u16string_view name) {
  for (const BoardLabel& row : kBoardLabels) {
    if (row.board == name) return row.label;
  }
  return {};
}

constexpr bool EveryBoardLabelled() {
  return std::all_of(std::begin(kBoards), std::end(kBoards),
                     [](const Board& board) { return !BoardLabelOf(board.name).empty(); });
}
static_assert(EveryBoardLabelled(), "a board in kBoards has no label in kBoardLabels");

}  // namespace

std::string BoardListJson() {
  JsonArray boards;
  for (const Board& board : kBoards) {
    boards.Add(Json()
                   .Text("name", board.name)
                   .Text("label", BoardLabelOf(board.name))
                   .Text("part", board.partName)
                   .Close());
  }
  return boards.Close();
}

std::string UnitListJson() {
  JsonArray units;
  for (const TargetUnitRow& unit : kTargetUnits) {
    JsonArray spellings;
    std::string spelling;
    AppendJsonString(spelling, unit.name, JsonCharset::kAscii);
    spellings.Add(spelling);
    for (const std::u16string_view other : unit.otherSpellings) {
      if (other.empty()) continue;
      spelling.clear();
      AppendJsonString(spelling, other, JsonCharset::kAscii);
      spellings.Add(spelling);
    }
    units.Add(Json()
                  .Text("name", unit.name)
                  .Text("kind", unit.kind == TargetKind::kPeriod ? u"period" : u"frequency")
                  .Text("symbol", unit.symbol)
                  .Raw("spellings", spellings.Close())
                  .Flag("byDefault", unit.byDefault)
                  .Close());
  }
  return units.Close();
}

}  // namespace kalvo::web
