#include "core/generate.h"

#include "core/fragment.h"
#include "core/timer_answer.h"

namespace kalvo {

GenerateResult Generate(std::u16string_view clockText, std::u16string_view periodText) {
  return AnswerDialog(clockText, periodText, kCrLf);
}

}  // namespace kalvo
