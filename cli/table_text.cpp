#include "cli/table_text.h"

#include <algorithm>
#include <vector>

#include "cli/part_text.h"
#include "core/answer/dialog_figures.h"
#include "core/text/number_text.h"
#include "core/text/utf8.h"

namespace kalvo::cli {
namespace {

// TOP as the fragment writes it, e.g. 0x5665.
std::string Hex(std::uint32_t value) {
  std::u16string text = u"0x";
  kalvo::AppendHex(text, value);
  return EncodeUtf8(text);
}

}  // namespace

std::string AlignedColumns(const std::vector<std::vector<std::string>>& cells) {
  std::vector<std::size_t> widths(cells[0].size(), 0);
  for (const auto& line : cells) {
    for (std::size_t column = 0; column < line.size(); ++column) {
      widths[column] = std::max(widths[column], line[column].size());
    }
  }
  std::string text;
  for (const auto& line : cells) {
    for (std::size_t column = 0; column < line.size(); ++column) {
      if (column != 0) text += "  ";
      text.append(widths[column] - line[column].size(), ' ');
      text += line[column];
    }
    text += '\n';
  }
  return text;
}

std::string PrescalerTableText(const kalvo::TimerAnswer& answer) {
  std::vector<std::vector<std::string>> cells = {{"prescaler", "ticks", "TOP", "period/ms",
                                                  "error/cycles", "error/ppm", "feasible",
                                                  "chosen"}};
  for (const kalvo::AnswerRow& answerRow : answer.rows) {
    const kalvo::PlanRow& row = answerRow.plan;
    std::vector<std::string> line = {std::to_string(row.prescaler), std::to_string(row.ticks)};
    if (row.feasible) {
      const DialogFigures figures = DialogFiguresOf(row, answer);
      line.insert(line.end(),
                  {Hex(row.Top()), figures.periodMs, figures.errorCycles, figures.errorPpm});
    } else {
      line.insert(line.end(), 4, "-");
    }
    line.insert(line.end(), {row.feasible ? "yes" : "no", row.chosen ? "yes" : "no"});
    cells.push_back(std::move(line));
  }
  return AlignedColumns(cells);
}

std::string PlanTableText(const kalvo::TimerAnswer& answer, bool postscale) {
  std::vector<std::vector<std::string>> cells;
  // A timer counting a clock of its own names it, by its name on the part
  // and its Hz, in two columns after the timer's.
  const bool ownClock = answer.timerClock != nullptr;
  cells.push_back({"timer"});
  if (ownClock) cells.back().insert(cells.back().end(), {"clock", "clock/Hz"});
  cells.back().insert(cells.back().end(), {"prescaler", "ticks"});
  if (postscale) cells.back().push_back("count");
  for (const char* heading :
       {"TOP", "period/s", "error/cycles", "error/ppm", "feasible", "chosen"}) {
    cells.back().push_back(heading);
  }
  for (const kalvo::AnswerRow& answerRow : answer.rows) {
    const kalvo::PlanRow& row = answerRow.plan;
    const kalvo::RowWords& words = answerRow.words;
    const auto value = [&row](std::string text) { return row.feasible ? text : "-"; };
    std::vector<std::string> line = {TimerOption(*row.timer)};
    if (ownClock) {
      line.insert(line.end(), {EncodeUtf8(answer.timerClock->name),
                               std::to_string(answer.timerClockHz)});
    }
    line.insert(line.end(), {std::to_string(row.prescaler), std::to_string(row.ticks)});
    if (postscale) line.push_back(value(std::to_string(row.postscale)));
    for (std::string cell :
         {value("0x" + EncodeUtf8(words.top)), value(EncodeUtf8(words.period)),
          value(EncodeUtf8(words.errorCycles)), value(EncodeUtf8(words.errorPpm)),
          std::string(row.feasible ? "yes" : "no"), std::string(row.chosen ? "yes" : "no")}) {
      line.push_back(std::move(cell));
    }
    cells.push_back(std::move(line));
  }
  return AlignedColumns(cells);
}

}  // namespace kalvo::cli
