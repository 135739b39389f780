#include "core/generate.h"

#include "core/fragment.h"
#include "core/timer_answer.h"

namespace kalvo {

GenerateResult Generate(std::u16string_view clockText, std::u16string_view periodText) {
  TimerQuestion question;
  question.clockText = clockText;
  question.periodText = periodText;
  question.dialogLimits = true;
  question.lineEnd = kCrLf;
  TimerAnswer answer = AnswerTimer(question);
  // Within the dialog's limits every message is a fixed text of the table,
  // which outlives the answer.
  if (answer.message) return {Message{answer.message->Text(), answer.message->caption}, {}};
  return {std::nullopt, std::move(answer.code)};
}

}  // namespace kalvo
