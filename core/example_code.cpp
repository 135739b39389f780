#include "core/example_code.h"

#include "core/number_text.h"
#include "core/texts.h"

namespace kalvo {

std::u16string_view ClockSelectSuffix(std::uint32_t prescaler) noexcept {
  switch (prescaler) {
    case 1: return texts::kClockSelect1;
    case 8: return texts::kClockSelect8;
    case 64: return texts::kClockSelect64;
    case 256: return texts::kClockSelect256;
    case 1024: return texts::kClockSelect1024;
    default: return {};
  }
}

std::u16string BuildExampleCode(std::int32_t clock, const CtcSetting& setting,
                                std::u16string_view periodText, const AvrPart& part) {
  // Fixed pieces plus at most 40 characters of numbers: one allocation.
  constexpr std::size_t kFixedLength =
      texts::kHeaderPart.size() + texts::kHeaderPartEnd.size() + texts::kHeaderClock.size() +
      texts::kHeaderPrescaler.size() + texts::kHeaderTop.size() + texts::kHeaderError.size() +
      texts::kHeaderEnd.size() + texts::kInitStart.size() + texts::kClockSelect1024.size() +
      texts::kCompareValue.size() + texts::kEnableInterruptTimsk1.size() +
      texts::kInitEnd.size() + texts::kIsr.size() + 40;
  std::u16string text;
  text.reserve(kFixedLength + part.name.size() + periodText.size());

  if (part.name != kDefaultPart.name) {
    text += texts::kHeaderPart;
    text += part.name;
    text += texts::kHeaderPartEnd;
  }
  text += texts::kHeaderClock;
  AppendDecimal(text, clock);
  text += texts::kHeaderPrescaler;
  AppendDecimal(text, setting.prescaler);
  text += texts::kHeaderTop;
  AppendHex(text, setting.count);
  text += texts::kHeaderError;
  AppendFixed(text, setting.error, 6);
  text += texts::kHeaderEnd;

  text += texts::kInitStart;
  text += ClockSelectSuffix(setting.prescaler);
  text += texts::kCompareValue;
  AppendHex(text, setting.count);
  text += part.mask == MaskRegister::kTimsk1 ? texts::kEnableInterruptTimsk1
                                               : texts::kEnableInterrupt;
  text += texts::kInitEnd;
  text += periodText;
  text += texts::kIsr;
  return text;
}

}  // namespace kalvo
