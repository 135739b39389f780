// libFuzzer target for kalvo::Generate: whatever the two boxes hold, the
// answer is one of the three messages or a well-formed fragment with the best
// setting. A broken rule prints the inputs and aborts, which libFuzzer reports
// as a crash and saves as an artifact.
//
// Input layout: two bytes, little endian, give the clock text's length in
// UTF-16 code units (cut to what is there); the clock text follows as
// UTF-16LE, and the remaining whole code units are the period text. Every code
// unit may occur, NUL and lone surrogates included: a paste can bring them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "reference/ctc_reference.h"
#include "core/answer/dialog_question.h"

namespace {

// Leading white space the box parser skips: C0 spaces, blank, no-break space,
// and the Unicode White_Space characters above Latin-1.
bool IsBoxSpace(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

// The value of a decimal digit from any of the accepted scripts, else -1.
int BoxDigit(char16_t c) {
  static constexpr char16_t kZeros[] = {u'0',   0xFF10, 0x0660, 0x06F0, 0x0966, 0x09E6,
                                        0x0A66, 0x0AE6, 0x0B66, 0x0C66, 0x0CE6, 0x0D66,
                                        0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x17E0, 0x1810};
  for (char16_t zero : kZeros) {
    if (c - zero >= 0 && c - zero <= 9) return c - zero;
  }
  return -1;
}

// A box text as a signed 32-bit number: spaces, one ASCII sign, digits up to
// the first non-digit, clamped to the 32-bit range.
std::int64_t ReadBox(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBoxSpace(text[i])) ++i;
  int sign = 1;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    if (text[i] == u'-') sign = -1;
    ++i;
  }
  constexpr std::int64_t kBeyond = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  for (; i < text.size() && BoxDigit(text[i]) >= 0; ++i) {
    if (magnitude < kBeyond) magnitude = magnitude * 10 + BoxDigit(text[i]);
  }
  if (sign < 0) return -std::min(magnitude, kBeyond);
  return std::min(magnitude, kBeyond - 1);
}

void PrintUnits(const char* name, std::u16string_view text) {
  std::fprintf(stderr, "%s (%zu code units):", name, text.size());
  for (std::size_t i = 0; i < text.size() && i < 64; ++i) std::fprintf(stderr, " %04X", text[i]);
  std::fprintf(stderr, text.size() > 64 ? " ...\n" : "\n");
}

[[noreturn]] void Finding(const std::string& what, std::u16string_view clockText,
                          std::u16string_view periodText) {
  std::fprintf(stderr, "Generate broke a rule: %s\n", what.c_str());
  PrintUnits("clock text", clockText);
  PrintUnits("period text", periodText);
  std::abort();
}

bool IsMessage(const kalvo::Message& got, const ctc_reference::MessageText& want) {
  return got.text == want.text && got.caption == want.caption;
}

// Every CR is followed by LF and every LF follows a CR, in `text` outside
// [skipFrom, skipFrom + skipLength), where the period text stands as typed.
bool OnlyCrLfOutside(std::u16string_view text, std::size_t skipFrom, std::size_t skipLength) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i >= skipFrom && i < skipFrom + skipLength) continue;
    if (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')) return false;
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) return false;
  }
  return true;
}

void Check(std::u16string_view clockText, std::u16string_view periodText) {
  const kalvo::GenerateResult got = kalvo::Generate(clockText, periodText);

  const std::int64_t clock = ReadBox(clockText);
  const std::int64_t period = ReadBox(periodText);
  const ctc_reference::MessageText* wantMessage = nullptr;
  std::optional<ctc_reference::Choice> want;
  if (clock == 0 || period == 0) {
    wantMessage = &ctc_reference::kEmptyOrZero;
  } else if (clock < 0 || period < 0) {
    wantMessage = &ctc_reference::kNegative;
  } else {
    want = ctc_reference::BestChoice(static_cast<std::uint64_t>(clock) *
                                     static_cast<std::uint64_t>(period));
    if (!want) wantMessage = &ctc_reference::kNoSetting;
  }

  if (got.message) {
    const bool known = IsMessage(*got.message, ctc_reference::kEmptyOrZero) ||
                       IsMessage(*got.message, ctc_reference::kNegative) ||
                       IsMessage(*got.message, ctc_reference::kNoSetting);
    if (!known) Finding("a message that is none of the three", clockText, periodText);
    if (!got.code.empty()) Finding("a message together with a text", clockText, periodText);
    if (wantMessage == nullptr || !IsMessage(*got.message, *wantMessage)) {
      Finding("the wrong message for clock " + std::to_string(clock) + ", period " +
                  std::to_string(period),
              clockText, periodText);
    }
    return;
  }
  if (wantMessage != nullptr) {
    Finding("a text where a message belongs (clock " + std::to_string(clock) + ", period " +
                std::to_string(period) + ")",
            clockText, periodText);
  }

  constexpr std::u16string_view kFirst = u"//系统时钟:";
  constexpr std::u16string_view kLast = u"}\r\n";
  const std::u16string_view code = got.code;
  if (code.substr(0, kFirst.size()) != kFirst)
    Finding("text does not start with //系统时钟:", clockText, periodText);
  if (code.size() < kLast.size() || code.substr(code.size() - kLast.size()) != kLast) {
    Finding("text does not end with } CR LF", clockText, periodText);
  }
  std::string why;
  const std::optional<ctc_reference::Printed> printed = ctc_reference::ReadGenerated(code, &why);
  if (!printed) Finding("text out of shape: " + why, clockText, periodText);
  if (!OnlyCrLfOutside(code, printed->periodOffset, printed->periodText.size())) {
    Finding("a line end other than CR LF", clockText, periodText);
  }
  if (printed->periodText != periodText)
    Finding("period text not copied verbatim", clockText, periodText);
  if (printed->clock != clock) {
    Finding("header clock " + std::to_string(printed->clock) + ", typed " + std::to_string(clock),
            clockText, periodText);
  }
  if (printed->prescaler != want->prescaler || printed->top != want->top ||
      printed->errorThousandths != want->residual) {
    Finding("printed prescaler " + std::to_string(printed->prescaler) + ", TOP " +
                std::to_string(printed->top) + ", error " +
                std::to_string(printed->errorThousandths) + "/1000; best is " +
                std::to_string(want->prescaler) + ", " + std::to_string(want->top) + ", " +
                std::to_string(want->residual) + "/1000",
            clockText, periodText);
  }
}

std::u16string Utf16Le(const std::uint8_t* bytes, std::size_t units) {
  std::u16string text(units, u'\0');
  for (std::size_t i = 0; i < units; ++i) {
    text[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t units = (size - 2) / 2;
  const std::size_t clockUnits = std::min<std::size_t>(data[0] | data[1] << 8, units);
  const std::u16string clockText = Utf16Le(data + 2, clockUnits);
  const std::u16string periodText = Utf16Le(data + 2 + 2 * clockUnits, units - clockUnits);
  Check(clockText, periodText);
  return 0;
}
