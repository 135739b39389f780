#include "generate.h"

#include "box_number.h"
#include "ctc_setting.h"
#include "example_code.h"
#include "texts.h"

namespace kalvo {

GenerateResult Generate(std::u16string_view clockText, std::u16string_view periodText) {
  const std::int32_t period = ParseBoxNumber(periodText);
  const std::int32_t clock = ParseBoxNumber(clockText);

  if (clock == 0 || period == 0) {
    return {Message{texts::kEmptyOrZeroInput, texts::kBadInputCaption}, {}};
  }
  // Taken as unsigned, -1 Hz would become 4294967295 Hz and give working-looking
  // code for a clock nobody typed.
  if (clock < 0 || period < 0) {
    return {Message{texts::kNegativeInput, texts::kBadInputCaption}, {}};
  }
  const std::optional<CtcSetting> setting = CalcCtcSetting(clock, period);
  if (!setting) {
    return {Message{texts::kNoSetting, texts::kNoSettingCaption}, {}};
  }
  return {std::nullopt, BuildExampleCode(clock, *setting, periodText)};
}

}  // namespace kalvo
