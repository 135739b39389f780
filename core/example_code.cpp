#include "core/example_code.h"

#include "core/fragment.h"
#include "core/number_text.h"

namespace kalvo {

std::u16string BuildExampleCode(std::int32_t clock, const CtcSetting& setting,
                                std::u16string_view periodText, const AvrPart& part,
                                const Texts& texts) {
  std::u16string error;
  AppendFixed(error, setting.error, 6);
  FragmentSpec spec;
  spec.texts = &texts;
  spec.part = &part;
  spec.timer = part.Timer(1);
  spec.clock = clock;
  spec.prescaler = setting.prescaler;
  spec.top = setting.count;
  spec.errorCycles = error;
  spec.target = {false, periodText, texts.milliseconds};
  return BuildFragment(spec);
}

}  // namespace kalvo
