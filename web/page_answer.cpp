#include "web/page_answer.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/hardware/avr_part.h"
#include "core/hardware/board.h"
#include "core/hardware/offered.h"
#include "core/text/json_object.h"
#include "core/text/json_reader.h"
#include "core/text/number_text.h"
#include "core/text/utf8.h"
#include "core/text/wave_mode_name.h"
#include "core/plan/target.h"
#include "core/answer/answer_json.h"
#include "core/answer/capture_answer.h"
#include "core/answer/question_reader.h"
#include "core/answer/timer_answer.h"
#include "core/text/timer_name.h"
#include "core/answer/wave_answer.h"
#include "core/text/wave_fragment.h"

namespace kalvo::web {
namespace {

// The page's own words in its answers: what the core leaves to the front
// end.
struct PageTexts {
  // Before a classic timer's number in its name (TimerName): u"Timer1".
  std::u16string_view timerWord;
  // The form's name for each field of a question, in Field's order, for
  // the refusals that name fields.
  std::u16string_view fieldLabels[static_cast<std::size_t>(Field::kLanguage) + 1];
  // After a message, naming the page's own controls.
  MessageHints hints;
};

constexpr PageTexts kChinesePageTexts{
    .timerWord = u"定时器",
    .fieldLabels = {u"器件", u"开发板", u"Arduino核心", u"定时器", u"验证", u"系统时钟", u"周期", u"周期", u"频率",
                    u"周期或频率", u"单位", u"软件计数", u"方波", u"PWM", u"占空比", u"脉宽",
                    u"脉宽范围", u"通道", u"引脚", u"PLL", u"定时器时钟", u"测量", u"范围",
                    u"边沿", u"噪声消除", u"语言"},
    .hints = {.postscale = u"勾选软件计数,在中断中计数,可达更长的周期",
              .pin = u"要在引脚上输出此频率,选方波:硬件翻转引脚,无需CPU"},
};

constexpr PageTexts kEnglishPageTexts{
    .timerWord = u"Timer",
    .fieldLabels = {u"Part", u"Board", u"Arduino core", u"Timer", u"Proof", u"System clock", u"Period", u"Period",
                    u"Frequency", u"Period or frequency", u"Unit", u"Software count",
                    u"Square wave", u"PWM", u"Duty", u"Pulse", u"Pulse range", u"Channel",
                    u"Pin", u"PLL",
                    u"Timer clock", u"Measure", u"Range", u"Edge", u"Noise canceller",
                    u"Language"},
    .hints = {.postscale = u"Tick Software count to count interrupts in software and reach longer "
                           u"periods",
              .pin = u"For this frequency on a pin, choose Square wave: the hardware toggles the "
                     u"pin without the CPU"},
};

JsonObject Json() { return JsonObject(JsonCharset::kAscii); }

std::string Invalid(std::u16string_view what) { return Json().Text("invalid", what).Close(); }

// A message instead of an answer, as kalvo-cli's --json writes one.
std::string PageMessage(std::u16string_view caption, std::u16string_view text) {
  return MessageJson(text, caption, JsonCharset::kAscii);
}

const PageTexts& PageTextsFor(Language language) {
  return language == Language::kEnglish ? kEnglishPageTexts : kChinesePageTexts;
}

// The target as the fragment writes it, u"1毫秒".
std::u16string WantedText(const ParsedTarget& parsed, const Texts& texts) {
  std::u16string wanted = parsed.number;
  wanted += UnitWord(texts, parsed.unit);
  return wanted;
}

// The target as a link writes it, the number and its unit's name: u"1ms".
std::u16string LinkTarget(const ParsedTarget& target) {
  std::u16string text = target.number;
  for (const TargetUnitRow& unit : kTargetUnits) {
    if (unit.unit == target.unit) text += unit.name;
  }
  return text;
}

// What the answer's JSON tells of the page's question: the target as a
// link writes it, and the fragment and every row tried, which the page
// always shows.
AnswerJsonQuestion PageJsonQuestion(const Question& question) {
  AnswerJsonQuestion json;
  json.part = question.part;
  json.proof = question.proof;
  if (question.target) json.target = LinkTarget(*question.target);
  json.table = true;
  if (question.wave) json.mode = *question.wave;
  json.board = question.board;
  json.timerClock = question.timerClock;
  json.charset = JsonCharset::kAscii;
  return json;
}

std::u16string Hex(std::uint32_t value) {
  std::u16string hex;
  AppendHex(hex, value);
  return hex;
}

// Whole numbers the page shows as they are: a JSON number past 2^53 (a
// tick count may pass 2^63) would reach it rounded.
std::u16string Whole(std::uint64_t value) {
  std::u16string text;
  AppendWhole(text, value);
  return text;
}

// Does `timer` count to a TOP? A periodic clock whose period is a divisor
// alone (the PIT's, the watchdog's; no bits of a count) has none.
bool HasTop(const TimerRow& timer) { return timer.bits != 0; }

// The page's own members of an interrupt's row: the timer select's key,
// the tick count as a text, and TOP in hexadecimal (empty when the row is
// not feasible, or its timer has no TOP).
void AddPageRow(JsonObject& row, const AnswerRow& answerRow) {
  const PlanRow& plan = answerRow.plan;
  row.Text("key", TimerKey(*plan.timer))
      .Text("ticks_text", Whole(plan.ticks))
      .Text("top_hex", HasTop(*plan.timer) ? answerRow.words.top : std::u16string());
}

// Numbers for the timing picture's geometry beside the answer's top and
// postscale; every figure it writes comes as text. The wanted cycles may be
// a fraction: decimals in a string.
std::string PictureJson(const TimerAnswer& answer) {
  const PlanRow& chosen = answer.chosen;
  const Target& target = answer.target;
  return Json()
      .Flag("exact", chosen.error == 0)
      .Number("bits", chosen.timer->bits)
      .Text("cycles", Whole(chosen.Cycles()))
      .Text("wanted_cycles", RatioText(target.cycles, target.denominator, 6))
      .Close();
}

std::string PageTimerJson(const TimerAnswer& answer, const AnswerJsonQuestion& question,
                          const PageTexts& pageTexts, std::u16string_view wanted) {
  if (answer.message) {
    return PageMessage(answer.message->caption, answer.message->TextWithHints(pageTexts.hints));
  }
  const PlanRow& chosen = answer.chosen;
  return TimerAnswerJson(question, answer, AddPageRow)
      .Text("timer_name", TimerName(pageTexts.timerWord, *chosen.timer))
      .Text("top_hex", HasTop(*chosen.timer) ? Hex(chosen.Top()) : std::u16string())
      .Text("wanted", wanted)
      .Raw("picture", PictureJson(answer))
      .Close();
}

// The page's own members of a wave's row: the timer select's key and the
// pin's signal.
void AddPageWaveRow(JsonObject& row, const WaveAnswerRow& answerRow) {
  const WaveRow& plan = answerRow.plan;
  row.Text("key", TimerKey(*plan.timer)).Text("signal", PinSignalName(*plan.pin));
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

std::string PageWaveJson(const WaveAnswer& answer, const WaveQuestion& question,
                         const AnswerJsonQuestion& jsonQuestion, const PageTexts& pageTexts,
                         std::u16string_view wanted) {
  if (answer.message) return PageMessage(answer.message->caption, answer.message->Text());
  const WaveRow& chosen = answer.chosen;
  return WaveAnswerJson(jsonQuestion, answer, AddPageWaveRow)
      .Text("timer_name", TimerName(pageTexts.timerWord, *chosen.timer))
      .Text("top_hex", Hex(chosen.top))
      .Text("duty_bits", answer.dutyBits)
      .Text("wanted", wanted)
      .Raw("picture", WavePictureJson(answer, question.mode))
      .Close();
}

// The page's own members of a measurement: the durations as the header
// writes them, and the range's ends as a link does.
std::string PageCaptureJson(const CaptureAnswer& answer, CaptureKind kind,
                            const AnswerJsonQuestion& jsonQuestion, const PageTexts& pageTexts) {
  if (answer.message) return PageMessage(answer.message->caption, answer.message->Text());
  return CaptureAnswerJson(jsonQuestion, answer, kind)
      .Text("timer_name", TimerName(pageTexts.timerWord, *answer.setting.timer))
      .Text("tick_text", answer.tickText)
      .Text("fast_ticks_text", answer.fastTicksText)
      .Text("slow_ticks_text", answer.slowTicksText)
      .Text("longest_text", answer.longestText)
      .Text("shortest_text", answer.shortestText)
      .Text("fast_end", LinkTarget(answer.fastEnd))
      .Text("slow_end", LinkTarget(answer.slowEnd))
      .Close();
}

}  // namespace

namespace {

// The form's texts as the question's fields take them, in UTF-8.
struct FormTexts {
  std::string part, timer, clock, number, unit, board, mode, duty, channel, pin, pulse,
      pulseRange, timerClock, capture, range, edge;

  explicit FormTexts(const PageInputs& inputs)
      : part(EncodeUtf8(inputs.part)),
        timer(EncodeUtf8(inputs.timer)),
        clock(EncodeUtf8(inputs.clock)),
        number(EncodeUtf8(inputs.number)),
        unit(EncodeUtf8(inputs.unit)),
        board(EncodeUtf8(inputs.board)),
        mode(EncodeUtf8(inputs.mode)),
        duty(EncodeUtf8(inputs.duty)),
        channel(EncodeUtf8(inputs.channel)),
        pin(EncodeUtf8(inputs.pin)),
        pulse(EncodeUtf8(inputs.pulse)),
        pulseRange(EncodeUtf8(inputs.pulseRange)),
        timerClock(EncodeUtf8(inputs.timerClock)),
        capture(EncodeUtf8(inputs.capture)),
        range(EncodeUtf8(inputs.range)),
        edge(EncodeUtf8(inputs.edge)) {}
};

// The form as a question's fields: every select and box the question
// reads, a wave's only for a wave. Its mode select gives a square wave or
// a PWM; a PWM's duty, or its pulse where one is given, with its range.
QuestionFields FieldsOf(const PageInputs& inputs, const FormTexts& texts, bool wave) {
  QuestionFields fields;
  fields.part = texts.part;
  fields.timer = texts.timer;
  fields.clock = texts.clock;
  fields.number = texts.number;
  fields.unit = texts.unit;
  fields.language = inputs.language == Language::kEnglish ? "en" : "zh";
  if (!wave) {
    fields.postscale = inputs.postscale;
    if (!inputs.timerClock.empty()) fields.timerClock = texts.timerClock;
    return fields;
  }
  if (!inputs.board.empty()) fields.board = texts.board;
  if (inputs.mode == u"toggle") {
    fields.squareWave = texts.mode;
  } else {
    fields.pwm = texts.mode;
    if (inputs.pulse.empty()) {
      fields.duty = texts.duty;
    } else {
      fields.pulse = texts.pulse;
      if (!inputs.pulseRange.empty()) fields.pulseRange = texts.pulseRange;
    }
  }
  if (!inputs.channel.empty()) fields.channel = texts.channel;
  if (!inputs.pin.empty()) fields.pin = texts.pin;
  fields.pll = inputs.pll;
  return fields;
}

// A measurement's form as a question's fields: no target, its kind, range,
// edge and noise canceller in its place; the board and pin as a wave's.
QuestionFields CaptureFieldsOf(const PageInputs& inputs, const FormTexts& texts) {
  QuestionFields fields;
  fields.part = texts.part;
  if (!inputs.board.empty()) fields.board = texts.board;
  fields.timer = texts.timer;
  fields.clock = texts.clock;
  fields.capture = texts.capture;
  fields.range = texts.range;
  if (!inputs.edge.empty()) fields.edge = texts.edge;
  fields.noiseCanceler = inputs.noiseCanceler;
  if (!inputs.pin.empty()) fields.pin = texts.pin;
  fields.language = inputs.language == Language::kEnglish ? "en" : "zh";
  return fields;
}

// The refusal as the page shows it: a field its selects hold to what the
// core knows is one the form never sends wrong, {"invalid": the select};
// any other is a message.
std::string RefusalJson(const Refusal& refusal, const Texts& texts, const PageTexts& pageTexts) {
  switch (refusal.field) {
    case Field::kPart: return Invalid(u"part");
    case Field::kBoard: return Invalid(u"board");
    case Field::kTimer: return Invalid(u"timer");
    case Field::kUnit: return Invalid(u"unit");
    case Field::kSquareWave:
    case Field::kPwm: return Invalid(u"mode");
    case Field::kChannel: return Invalid(u"channel");
    case Field::kPin: return Invalid(u"pin");
    case Field::kCapture: return Invalid(u"capture");
    case Field::kEdge: return Invalid(u"edge");
    default:
      return PageMessage(texts.badInputCaption, RefusalText(refusal, pageTexts.fieldLabels));
  }
}

}  // namespace

std::string PageAnswerJson(const PageInputs& inputs) {
  const FormTexts form(inputs);
  const QuestionReading reading =
      ReadQuestion(FieldsOf(inputs, form, /*wave=*/false), ReadingTextsFor(inputs.language));
  const Texts& texts = TextsFor(inputs.language);
  const PageTexts& pageTexts = PageTextsFor(inputs.language);
  if (!reading.question) return RefusalJson(*reading.refusal, texts, pageTexts);
  TimerQuestion question = InterruptQuestionOf(*reading.question);
  question.keepRows = true;
  return PageTimerJson(AnswerTimer(question), PageJsonQuestion(*reading.question), pageTexts,
                       WantedText(*question.target, texts));
}

std::string PageWaveAnswerJson(const PageInputs& inputs) {
  const FormTexts form(inputs);
  const QuestionReading reading =
      ReadQuestion(FieldsOf(inputs, form, /*wave=*/true), ReadingTextsFor(inputs.language));
  const Texts& texts = TextsFor(inputs.language);
  const PageTexts& pageTexts = PageTextsFor(inputs.language);
  if (!reading.question) return RefusalJson(*reading.refusal, texts, pageTexts);
  WaveQuestion question = WaveQuestionOf(*reading.question);
  question.keepRows = true;
  return PageWaveJson(AnswerWave(question), question, PageJsonQuestion(*reading.question),
                      pageTexts, WantedText(question.target, texts));
}

std::string PageCaptureAnswerJson(const PageInputs& inputs) {
  const FormTexts form(inputs);
  const ReadingTexts& readingTexts = ReadingTextsFor(inputs.language);
  const Texts& texts = TextsFor(inputs.language);
  const PageTexts& pageTexts = PageTextsFor(inputs.language);
  // The range read alone first, as kalvo-cli reads --range when given it:
  // one backwards in either kind is refused as backwards before its kind
  // is weighed against the measurement's.
  if (const auto refusal = CheckField(Field::kRange, form.range, readingTexts)) {
    return RefusalJson(*refusal, texts, pageTexts);
  }
  const QuestionReading reading = ReadQuestion(CaptureFieldsOf(inputs, form), readingTexts);
  if (!reading.question) return RefusalJson(*reading.refusal, texts, pageTexts);
  const CaptureQuestion question = CaptureQuestionOf(*reading.question);
  return PageCaptureJson(AnswerCapture(question), question.kind,
                         PageJsonQuestion(*reading.question), pageTexts);
}

namespace {

// The form's inputs from the page's JSON object, or nothing for text that
// is no such object.
std::optional<PageInputs> PageInputsOf(std::u16string_view json) {
  const auto fields = ReadFlatJsonObject(json);
  if (!fields) return std::nullopt;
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
  inputs.pin = field("pin");
  inputs.pulse = field("pulse");
  inputs.pulseRange = field("pulseRange");
  inputs.pll = field("pll") == u"true";
  inputs.timerClock = field("timerClock");
  inputs.capture = field("capture");
  inputs.range = field("range");
  inputs.edge = field("edge");
  inputs.noiseCanceler = field("noiseCanceler") == u"true";
  inputs.language = field("language") == u"en" ? Language::kEnglish : Language::kChinese;
  return inputs;
}

}  // namespace

std::string PageQuestionJson(std::u16string_view json) {
  const std::optional<PageInputs> inputs = PageInputsOf(json);
  if (!inputs) return Invalid(u"question");
  if (inputs->mode == u"interrupt") return PageAnswerJson(*inputs);
  return inputs->mode == u"measure" ? PageCaptureAnswerJson(*inputs) : PageWaveAnswerJson(*inputs);
}

std::string PageMeasureQuestionJson(std::u16string_view json) {
  const std::optional<PageInputs> inputs = PageInputsOf(json);
  return inputs ? PageCaptureAnswerJson(*inputs) : Invalid(u"question");
}

std::string PartNamesJson() {
  std::string json = "[";
  for (const AvrPart& part : kAvrParts) {
    if (json.size() > 1) json += ',';
    AppendJsonString(json, part.name, JsonCharset::kAscii);
  }
  return json + "]";
}

namespace {

// Can an interrupt's choice of timer clock name `clock`? The system clock
// by leaving the choice out; the PLL is a wave's, asked for its own way.
bool ChosenByName(const TimerClock& clock) {
  return clock.source == ClockSource::kSystem || !clock.name.empty();
}

// The clocks of `timer` an interrupt's choice names, for the page's timer
// clock select; empty where the timer counts only one.
std::string InterruptClocksJson(const TimerRow& timer) {
  const auto count = std::count_if(timer.clocks.begin(), timer.clocks.end(), ChosenByName);
  if (count < 2) return {};
  JsonArray clocks;
  for (const TimerClock& clock : timer.clocks) {
    if (!ChosenByName(clock)) continue;
    clocks.Add(Json()
                   .Text("name", clock.name)
                   .Flag("external", clock.source == ClockSource::kExternal)
                   .Close());
  }
  return clocks.Close();
}

std::string TimerJson(const AvrPart& part, const TimerRow& timer, bool periodic) {
  const std::string names =
      Json()
          .Text("zh", TimerName(PageTextsFor(Language::kChinese).timerWord, timer))
          .Text("en", TimerName(PageTextsFor(Language::kEnglish).timerWord, timer))
          .Close();
  JsonObject json = Json();
  json.Text("key", TimerKey(timer))
      .Raw("names", names)
      .Number("bits", timer.bits)
      .Text("proof", ProofName(part.InterruptProof(timer.id).level))
      .Flag("pll", timer.Clock(ClockSource::kPll) != nullptr);
  if (TimerCaptures(part, timer.id)) json.Flag("capture", true);
  if (const std::string clocks = InterruptClocksJson(timer); !clocks.empty()) {
    json.Raw("clocks", clocks);
  }
  if (periodic) json.Flag("periodic", true);
  return json.Close();
}

}  // namespace

std::string PartTimersJson(std::u16string_view name) {
  const AvrPart* part = FindAvrPart(name);
  if (part == nullptr) return "null";
  JsonArray timers;
  for (const TimerRow* timer : part->timers) timers.Add(TimerJson(*part, *timer, false));
  for (const TimerRow* timer : part->clockTimers) timers.Add(TimerJson(*part, *timer, true));
  return timers.Close();
}

namespace {

// One output of the pin list: a timer's channel on its pin, listed as
// `value`: the board's name of the pin, or its port pin.
struct PinOutput {
  TimerId timer;
  char16_t channel;
  const OutputPin* pin;
  std::u16string value;
};

// The pins of `outputs` in their order, each once: an output whose pin an
// earlier one has is left out, its modes (kalvo-cli's options) joined to
// that one's. A pin no mode reaches is left out too.
std::string PinsJson(const AvrPart& part, const std::vector<PinOutput>& outputs) {
  JsonArray list;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const PinOutput& output = outputs[i];
    const auto same = [&](std::size_t j) { return outputs[j].value == output.value; };
    bool earlier = false;
    for (std::size_t j = 0; j < i && !earlier; ++j) earlier = same(j);
    if (earlier) continue;
    JsonArray modes;
    bool any = false;
    for (const WaveModeNames& mode : kWaveModeNames) {
      bool reached = false;
      for (std::size_t j = i; j < outputs.size() && !reached; ++j) {
        reached = same(j) && part.Timer(outputs[j].timer)->Wave(mode.mode, outputs[j].channel);
      }
      if (!reached) continue;
      std::string name;
      AppendJsonString(name, mode.option, JsonCharset::kAscii);
      modes.Add(name);
      any = true;
    }
    if (!any) continue;
    list.Add(Json()
                 .Text("value", output.value)
                 .Text("port", PortPinName(*output.pin))
                 .Raw("modes", modes.Close())
                 .Close());
  }
  return list.Close();
}

// The outputs of a board's pins by the names it prints, or of the part's
// pins by their port pins and then its routes to alternative pins (which
// --pin tries too): each on a timer the part offers.
std::vector<PinOutput> PinOutputs(const AvrPart& part, const Board* board) {
  std::vector<PinOutput> outputs;
  const auto add = [&](TimerId timer, char16_t channel, const OutputPin* pin,
                       std::u16string value) {
    if (pin != nullptr && part.Timer(timer) != nullptr) {
      outputs.push_back({timer, channel, pin, std::move(value)});
    }
  };
  if (board != nullptr) {
    for (const BoardPin& pin : board->pins) {
      add(pin.timer, pin.channel, OutputPinOn(part, board, pin.timer, pin.channel),
          std::u16string(pin.name));
    }
    return outputs;
  }
  for (const OutputPin& pin : part.pins) add(pin.timer, pin.channel, &pin, PortPinName(pin));
  for (const OutputPin& pin : part.alternativePins) {
    add(pin.timer, pin.channel, &pin, PortPinName(pin));
  }
  return outputs;
}

}  // namespace

std::string PinListJson(std::u16string_view partName, std::u16string_view boardName) {
  const Board* board = boardName.empty() ? nullptr : FindBoard(boardName);
  if (!boardName.empty() && board == nullptr) return "null";
  const AvrPart* part = FindAvrPart(board != nullptr ? board->partName : partName);
  if (part == nullptr) return "null";
  return PinsJson(*part, PinOutputs(*part, board));
}

std::string CapturePinListJson(std::u16string_view partName, std::u16string_view boardName) {
  const Board* board = boardName.empty() ? nullptr : FindBoard(boardName);
  if (!boardName.empty() && board == nullptr) return "null";
  const AvrPart* part = FindAvrPart(board != nullptr ? board->partName : partName);
  if (part == nullptr) return "null";
  JsonArray pins;
  for (const PortPin pin : CapturePinsOf(*part)) {
    const std::u16string port = PortPinName(pin);
    const std::u16string_view printed =
        board != nullptr ? board->CapturePinName(pin) : std::u16string_view{};
    const std::u16string value = printed.empty() ? port : std::u16string(printed);
    pins.Add(Json().Text("value", value).Text("port", port).Close());
  }
  return Json().Raw("pins", pins.Close()).Flag("needed", part->captures.empty()).Close();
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
