#include "core/answer/example_code.h"

#include "core/text/fragment.h"
#include "core/text/number_text.h"

namespace kalvo {

std::u16string BuildExampleCode(std::int32_t clock, const CtcSetting& setting,
                                std::u16string_view periodText, const AvrPart& part,
                                const Texts& texts) {
  char16_t errorBuffer[kMaxNumberLength];
  const std::u16string_view error(errorBuffer,
                                  WriteFixed(errorBuffer, setting.error, 6) - errorBuffer);
  FragmentContent content;
  content.texts = &texts;
  content.part = &part;
  content.timer = part.Timer(1);
  content.clock = clock;
  content.prescaler = setting.prescaler;
  content.top = setting.count;
  content.errorCycles = error;
  content.target = {false, periodText, texts.milliseconds};
  content.lineEnd = kCrLf;
  return BuildFragment(content);
}

}  // namespace kalvo
