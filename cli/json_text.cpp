#include "cli/json_text.h"

#include "cli/fixed_point.h"
#include "cli/mcu_name.h"
#include "core/utf8.h"

namespace kalvo::cli {
namespace {

// Builds {"key":value,...} in the order the members are added.
class JsonObject {
 public:
  JsonObject& Raw(std::string_view key, std::string_view value) {
    m_text += m_text.size() == 1 ? "" : ",";
    m_text += JsonString(key);
    m_text += ':';
    m_text += value;
    return *this;
  }
  JsonObject& Number(std::string_view key, std::uint64_t value) {
    return Raw(key, std::to_string(value));
  }
  JsonObject& String(std::string_view key, std::string_view value) {
    return Raw(key, JsonString(value));
  }
  std::string Close() const { return m_text + "}"; }

 private:
  std::string m_text = "{";
};

// The produced period and its error; the numbers are exact decimals.
void AddAchieved(JsonObject& object, const kalvo::PrescalerRow& row) {
  object.Raw("error_cycles", row.feasible ? FixedPoint(row.errorMilli, 3) : "null")
      .Raw("error_ppm", row.feasible ? FixedPoint(row.errorPpb, 3) : "null")
      .Raw("achieved_period_ms", row.feasible ? FixedPoint(row.periodNs, 6) : "null");
}

// A figure as a JSON number, and the same digits as a string beside it,
// for readers whose numbers are doubles.
void AddFigure(JsonObject& object, std::string_view key, const std::u16string& value, bool valid) {
  const std::string digits = EncodeUtf8(value);
  object.Raw(key, valid ? digits : "null")
      .Raw(std::string(key) + "_text", valid ? JsonString(digits) : "null");
}

}  // namespace

std::string JsonString(std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string JsonMessage(const kalvo::Message& message) {
  const std::string error = JsonObject()
                                .String("text", EncodeUtf8(message.text))
                                .String("caption", EncodeUtf8(message.caption))
                                .Close();
  return JsonObject().Raw("error", error).Close() + "\n";
}

std::string JsonResult(const Options& options, const kalvo::Calculation& calculation,
                       std::string_view text,
                       const std::array<kalvo::PrescalerRow, kalvo::kPrescalers.size()>& rows) {
  JsonObject result;
  result.String("mcu", McuName(options.part))
      .Raw("clock", std::to_string(calculation.clock))
      .Raw("period", std::to_string(calculation.period))
      .Number("prescaler", calculation.setting.prescaler)
      .Number("top", calculation.setting.count)
      .Number("ticks", calculation.setting.count + 1u);
  for (const kalvo::PrescalerRow& row : rows) {
    if (row.chosen) AddAchieved(result, row);
  }
  if (options.code) result.String("text", text);
  if (options.table) {
    std::string table = "[";
    for (const kalvo::PrescalerRow& row : rows) {
      JsonObject entry;
      entry.Number("prescaler", row.prescaler)
          .Number("ticks", row.ticks)
          .Raw("feasible", row.feasible ? "true" : "false")
          .Raw("chosen", row.chosen ? "true" : "false")
          .Raw("top", row.feasible ? std::to_string(row.top) : "null");
      AddAchieved(entry, row);
      table += (table.size() == 1 ? "" : ",") + entry.Close();
    }
    result.Raw("table", table + "]");
  }
  return result.Close() + "\n";
}

std::string JsonMessage(const kalvo::AnswerMessage& message) {
  return JsonMessage(kalvo::Message{message.text, message.caption});
}

std::string JsonAnswer(const Options& options, const kalvo::TimerAnswer& answer,
                       std::string_view text) {
  const kalvo::PlanRow& chosen = *answer.plan.Chosen();
  JsonObject result;
  result.String("mcu", McuName(options.part))
      .Number("timer", chosen.timer->number)
      .Raw("clock", std::to_string(answer.clock));
  if (options.targetKind) {
    result.String("target", EncodeUtf8(options.targetText));
  } else {
    result.Raw("period", std::to_string(answer.periodMs));
  }
  result.Number("prescaler", chosen.prescaler)
      .Number("top", chosen.Top())
      .Number("ticks", chosen.ticks)
      .Number("postscale", chosen.postscale);
  AddFigure(result, "error_cycles", answer.errorCycles, true);
  AddFigure(result, "error_ppm", answer.errorPpm, true);
  AddFigure(result, "achieved_period_s", answer.achievedPeriod, true);
  AddFigure(result, "achieved_frequency_hz", answer.achievedFrequency, true);
  if (options.code) result.String("text", text);
  if (options.table) {
    std::string table = "[";
    for (std::size_t i = 0; i < answer.plan.rowCount; ++i) {
      const kalvo::PlanRow& row = answer.plan.rows[i];
      const kalvo::RowWords& words = answer.rows[i];
      JsonObject entry;
      entry.Number("timer", row.timer->number)
          .Number("prescaler", row.prescaler)
          .Number("ticks", row.ticks)
          .Raw("feasible", row.feasible ? "true" : "false")
          .Raw("chosen", row.chosen ? "true" : "false")
          .Raw("top", row.feasible ? std::to_string(row.Top()) : "null")
          .Raw("postscale", row.feasible ? std::to_string(row.postscale) : "null");
      AddFigure(entry, "error_cycles", words.errorCycles, row.feasible);
      AddFigure(entry, "error_ppm", words.errorPpm, row.feasible);
      AddFigure(entry, "achieved_period_s", words.period, row.feasible);
      table += (table.size() == 1 ? "" : ",") + entry.Close();
    }
    result.Raw("table", table + "]");
  }
  return result.Close() + "\n";
}

}  // namespace kalvo::cli
