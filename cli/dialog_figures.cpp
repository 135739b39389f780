#include "cli/dialog_figures.h"

#include "core/text/number_text.h"
#include "core/text/utf8.h"

namespace kalvo::cli {
namespace {

std::string Decimals(kalvo::Uint128 num, kalvo::Uint128 den, int decimals) {
  return EncodeUtf8(kalvo::RatioText(num, den, decimals));
}

}  // namespace

DialogFigures DialogFiguresOf(const kalvo::PlanRow& row, const kalvo::TimerAnswer& answer) {
  const kalvo::RowFigures figures =
      kalvo::FiguresOf(row, answer.target, static_cast<std::uint32_t>(answer.clock));
  return {
      .periodMs = Decimals(figures.seconds.num * 1000, figures.seconds.den, 6),
      .errorCycles = Decimals(figures.errorCycles.num, figures.errorCycles.den, 3),
      .errorPpm = Decimals(figures.errorPpm.num, figures.errorPpm.den, 3),
  };
}

}  // namespace kalvo::cli
