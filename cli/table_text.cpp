#include "cli/table_text.h"

#include <algorithm>
#include <vector>

#include "cli/fixed_point.h"
#include "core/number_text.h"
#include "cli/utf8.h"

namespace kalvo::cli {
namespace {

// TOP as the fragment writes it, e.g. 0x5665.
std::string Hex(std::uint32_t value) {
  std::u16string text = u"0x";
  kalvo::AppendHex(text, value);
  return EncodeUtf8(text);
}

}  // namespace

std::string PrescalerTableText(
    const std::array<kalvo::PrescalerRow, kalvo::kPrescalers.size()>& rows) {
  std::vector<std::vector<std::string>> cells = {
      {"prescaler", "ticks", "TOP", "period/ms", "error/cycles", "error/ppm", "feasible",
       "chosen"}};
  for (const kalvo::PrescalerRow& row : rows) {
    const auto value = [&row](std::string text) { return row.feasible ? text : "-"; };
    cells.push_back({std::to_string(row.prescaler), std::to_string(row.ticks),
                     value(Hex(row.top)), value(FixedPoint(row.periodNs, 6)),
                     value(FixedPoint(row.errorMilli, 3)), value(FixedPoint(row.errorPpb, 3)),
                     row.feasible ? "yes" : "no", row.chosen ? "yes" : "no"});
  }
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

}  // namespace kalvo::cli
