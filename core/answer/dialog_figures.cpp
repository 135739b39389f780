#include "core/answer/dialog_figures.h"

#include "core/text/number_text.h"
#include "core/text/utf8.h"

namespace kalvo {
namespace {

std::string Decimals(Uint128 num, Uint128 den, int decimals) {
  return EncodeUtf8(RatioText(num, den, decimals));
}

}  // namespace

DialogFigures DialogFiguresOf(const PlanRow& row, const TimerAnswer& answer) {
  const RowFigures figures = FiguresOf(row, answer.target, static_cast<std::uint32_t>(answer.clock));
  return {
      .periodMs = Decimals(figures.seconds.num * 1000, figures.seconds.den, 6),
      .errorCycles = Decimals(figures.errorCycles.num, figures.errorCycles.den, 3),
      .errorPpm = Decimals(figures.errorPpm.num, figures.errorPpm.den, 3),
  };
}

}  // namespace kalvo
