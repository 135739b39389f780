#include "cli/wave_text.h"

#include "cli/table_text.h"
#include "core/text/timer_name.h"
#include "core/text/utf8.h"

namespace kalvo::cli {
namespace {

// A classic timer by its number, a TCA or TCB by its name: "TCA0".
std::string TimerCell(const kalvo::TimerRow& timer) {
  return EncodeUtf8(kalvo::TimerName(u"", timer));
}

}  // namespace

std::string WaveTableText(const kalvo::WaveAnswer& answer) {
  std::vector<std::vector<std::string>> cells = {{"timer", "pin", "prescaler", "TOP", "frequency/Hz",
                                                  "error/ppm", "duty steps", "feasible",
                                                  "chosen"}};
  for (const kalvo::WaveAnswerRow& answerRow : answer.rows) {
    const kalvo::WaveRow& row = answerRow.plan;
    const auto value = [&row](std::string text) { return row.feasible ? text : "-"; };
    cells.push_back({TimerCell(*row.timer),
                     EncodeUtf8(kalvo::PinSignalName(*row.pin)), std::to_string(row.prescaler),
                     value(std::to_string(row.top)), value(EncodeUtf8(answerRow.words.frequency)),
                     value(EncodeUtf8(answerRow.words.errorPpm)),
                     value(kalvo::HasDuty(row) ? std::to_string(row.Steps()) : "-"),
                     row.feasible ? "yes" : "no", row.chosen ? "yes" : "no"});
  }
  return AlignedColumns(cells);
}

}  // namespace kalvo::cli
