#include "core/generate.h"

#include "core/box_number.h"
#include "core/example_code.h"
#include "core/texts.h"

namespace kalvo {

Calculation Calculate(std::u16string_view clockText, std::u16string_view periodText,
                      const Texts& texts) noexcept {
  Calculation result;
  result.period = ParseBoxNumber(periodText);
  result.clock = ParseBoxNumber(clockText);

  if (result.clock == 0 || result.period == 0) {
    result.message = Message{texts.emptyOrZeroInput, texts.badInputCaption};
    return result;
  }
  // Taken as unsigned, -1 Hz would become 4294967295 Hz and give working-looking
  // code for a clock nobody typed.
  if (result.clock < 0 || result.period < 0) {
    result.message = Message{texts.negativeInput, texts.badInputCaption};
    return result;
  }
  const std::optional<CtcSetting> setting = CalcCtcSetting(result.clock, result.period);
  if (!setting) {
    result.message = Message{texts.noSetting, texts.noSettingCaption};
    return result;
  }
  result.setting = *setting;
  return result;
}

GenerateResult Generate(std::u16string_view clockText, std::u16string_view periodText) {
  const Calculation calculation = Calculate(clockText, periodText);
  if (calculation.message) return {calculation.message, {}};
  return {std::nullopt, BuildExampleCode(calculation.clock, calculation.setting, periodText)};
}

}  // namespace kalvo
