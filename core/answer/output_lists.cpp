#include "core/answer/output_lists.h"

#include <algorithm>

#include "core/answer/field_reading.h"
#include "core/answer/question_fields.h"
#include "core/plan/shared_outputs.h"
#include "core/text/number_text.h"
#include "core/text/placeholders.h"
#include "core/text/timer_name.h"
#include "core/text/utf8.h"

namespace kalvo::reading {
namespace {

std::u16string Count(std::size_t count) {
  std::u16string text;
  AppendDecimal(text, static_cast<std::int64_t>(count));
  return text;
}

// A field's placeholder in braces, for a reason whose {list} is that field.
std::u16string Braced(Field field) {
  return u"{" + std::u16string(FieldPlaceholder(field)) + u"}";
}

// The most outputs that make `mode` of the timers the question names (one
// or every timer of the part).
std::size_t MostOutputs(const Question& question, WaveMode mode) {
  std::size_t most = 0;
  for (const TimerRow* timer : question.part->timers) {
    if (question.timer.kind == TimerChoice::Kind::kOne && timer->id != question.timer.id) continue;
    most = std::max(most, ChannelsWithMode(*question.part, *timer, mode));
  }
  return std::min(most, kMaxWaveOutputs);
}

// Some one timer of the part has an output on every pin asked.
bool OneTimerDrivesPins(const Question& question) {
  for (const TimerRow* timer : question.part->timers) {
    const bool all = std::all_of(
        question.outputPins.begin(), question.outputPins.end(), [&](const PortPin& port) {
          return FindOutput(*question.part, question.board, timer->id,
                            [&](const OutputPin& pin, bool) { return pin.Port() == port; }) !=
                 nullptr;
        });
    if (all) return true;
  }
  return false;
}

std::optional<Refusal> ReadDuties(std::string_view raw, Question& question,
                                  const ReadingTexts& texts) {
  for (const std::string_view item : ListItems(raw)) {
    Read<Duty> duty = ReadDutyField(item, texts);
    if (duty.refusal) return duty.refusal;
    question.duties.push_back(*duty.value);
  }
  return std::nullopt;
}

std::optional<Refusal> ReadChannels(std::string_view raw, Question& question,
                                    const ReadingTexts& texts) {
  for (const std::string_view item : ListItems(raw)) {
    Read<char16_t> channel = ReadChannelField(item, texts);
    if (channel.refusal) return channel.refusal;
    if (question.outputChannels.find(*channel.value) != std::u16string::npos) {
      const std::u16string value = DecodeUtf8(item).value_or(u""), list = Braced(Field::kChannel);
      const PlaceholderValue values[] = {{u"list", list}, {u"value", value}};
      return AboutFields(Field::kChannel, Filled(texts.outputTwice, values));
    }
    question.outputChannels += *channel.value;
  }
  return std::nullopt;
}

std::optional<Refusal> ReadPins(std::string_view raw, Question& question,
                                const ReadingTexts& texts) {
  for (const std::string_view item : ListItems(raw)) {
    Read<PortPin> pin = ReadPinField(item, *question.part, question.board, texts);
    if (pin.refusal) return pin.refusal;
    if (std::find(question.outputPins.begin(), question.outputPins.end(), *pin.value) !=
        question.outputPins.end()) {
      const std::u16string value = DecodeUtf8(item).value_or(u""), list = Braced(Field::kPin);
      const PlaceholderValue values[] = {{u"list", list}, {u"value", value}};
      return AboutFields(Field::kPin, Filled(texts.outputTwice, values));
    }
    question.outputPins.push_back(*pin.value);
  }
  return std::nullopt;
}

}  // namespace

bool IsList(std::string_view value) noexcept { return value.find(',') != std::string_view::npos; }

std::vector<std::string_view> ListItems(std::string_view value) {
  std::vector<std::string_view> items;
  for (std::size_t comma = value.find(','); comma != std::string_view::npos;
       comma = value.find(',')) {
    items.push_back(value.substr(0, comma));
    value.remove_prefix(comma + 1);
  }
  items.push_back(value);
  return items;
}

std::optional<Refusal> CheckListField(Field field, std::string_view value,
                                      const ReadingTexts& texts) {
  for (const std::string_view item : ListItems(value)) {
    const std::optional<Refusal> refusal = field == Field::kDuty ? ReadDutyField(item, texts).refusal
                                                                 : ReadChannelField(item, texts).refusal;
    if (refusal) return refusal;
  }
  return std::nullopt;
}

std::optional<Refusal> ReadOutputLists(const QuestionFields& fields, Question& question,
                                       const ReadingTexts& texts) {
  const bool duties = fields.duty && IsList(*fields.duty);
  if (!duties) {
    for (const auto& [field, value] : {std::pair{Field::kChannel, fields.channel},
                                       std::pair{Field::kPin, fields.pin}}) {
      if (!value || !IsList(*value)) continue;
      const std::u16string list = Braced(field);
      const PlaceholderValue values[] = {{u"list", list}};
      return AboutFields(field, Filled(texts.outputListWithoutDuties, values));
    }
    return std::nullopt;
  }
  if (std::optional<Refusal> refusal = ReadDuties(*fields.duty, question, texts)) return refusal;
  if (fields.channel && fields.pin) {
    return AboutFields(Field::kChannel, Fixed(texts.outputsByChannelAndPin));
  }
  std::size_t outputs = question.duties.size();
  Field listField = Field::kDuty;
  if (fields.channel) {
    if (std::optional<Refusal> refusal = ReadChannels(*fields.channel, question, texts)) {
      return refusal;
    }
    outputs = question.outputChannels.size();
    listField = Field::kChannel;
  } else if (fields.pin) {
    if (std::optional<Refusal> refusal = ReadPins(*fields.pin, question, texts)) return refusal;
    outputs = question.outputPins.size();
    listField = Field::kPin;
  }
  const std::u16string dutyCount = Count(question.duties.size());
  if (outputs != question.duties.size()) {
    const std::u16string outputCount = Count(outputs), list = Braced(listField);
    const PlaceholderValue values[] = {
        {u"list", list}, {u"duties", dutyCount}, {u"outputs", outputCount}};
    return AboutFields(Field::kDuty, Filled(texts.outputListsDiffer, values));
  }
  const WaveMode mode = question.wave.value_or(WaveMode::kFastPwm);
  const std::size_t most = MostOutputs(question, mode);
  if (question.duties.size() > most) {
    if (question.timer.kind == TimerChoice::Kind::kOne) {
      const std::u16string timer = TimerName(texts.timerWord, question.timer.id);
      const std::u16string mostCount = Count(most);
      const PlaceholderValue values[] = {
          {u"duties", dutyCount}, {u"timer", timer}, {u"outputs", mostCount}};
      return AboutFields(Field::kDuty, Filled(texts.dutiesPastTimerOutputs, values));
    }
    const PlaceholderValue values[] = {{u"duties", dutyCount}, {u"part", question.part->name}};
    return AboutFields(Field::kDuty, Filled(texts.dutiesPastAnyTimer, values));
  }
  if (!question.outputPins.empty() && !OneTimerDrivesPins(question)) {
    const PlaceholderValue values[] = {{u"part", question.part->name}};
    return AboutFields(Field::kPin, Filled(texts.pinsOfDifferentTimers, values));
  }
  return std::nullopt;
}

}  // namespace kalvo::reading
