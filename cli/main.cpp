// kalvo-cli: the Generate button for scripts and Linux users. The two
// arguments are the two box texts; everything else comes from the core.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "generate.h"
#include "utf8.h"

namespace {

constexpr int kExitText = 0;
constexpr int kExitMessage = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "Usage: kalvo-cli [--crlf] CLOCK PERIOD\n"
    "\n"
    "Finds the ATmega8 Timer/Counter1 prescaler and CTC compare value (TOP)\n"
    "whose compare-match interrupt comes closest to PERIOD milliseconds at a\n"
    "system clock of CLOCK hertz, and prints an avr-gcc/avr-libc C fragment\n"
    "that sets it up.\n"
    "\n"
    "CLOCK and PERIOD are read as the program's entry boxes read them: leading\n"
    "blanks are skipped and the number ends at the first character that is not\n"
    "a digit (\"1000ms\" is 1000).\n"
    "\n"
    "Options:\n"
    "  --crlf   end lines with CR LF, as in the Windows program (default LF)\n"
    "  --help   show this text\n"
    "\n"
    "Exit status: 0 code printed, 1 message printed on stderr as\n"
    "\"CAPTION: TEXT\", 2 wrong arguments.\n"
    "\n"
    "Example: kalvo-cli 16000000 1000\n";

void Write(std::FILE* stream, std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

std::string WithoutCarriageReturns(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

int Usage() {
  Write(stderr, kUsage);
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  bool crlf = false;
  std::vector<std::string_view> boxes;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      Write(stdout, kUsage);
      return kExitText;
    }
    if (arg == "--crlf") {
      crlf = true;
    } else if (arg.size() > 2 && arg.substr(0, 2) == "--") {
      return Usage();
    } else {
      // Anything else, "-5" included, is a box text.
      boxes.push_back(arg);
    }
  }
  if (boxes.size() != 2) return Usage();

  const auto clockText = kalvo::cli::DecodeUtf8(boxes[0]);
  const auto periodText = kalvo::cli::DecodeUtf8(boxes[1]);
  if (!clockText || !periodText) return Usage();

  const kalvo::GenerateResult result = kalvo::Generate(*clockText, *periodText);
  if (result.message) {
    Write(stderr, kalvo::cli::EncodeUtf8(result.message->caption) + ": " +
                      kalvo::cli::EncodeUtf8(result.message->text) + "\n");
    return kExitMessage;
  }
  std::string code = kalvo::cli::EncodeUtf8(result.code);
  Write(stdout, crlf ? code : WithoutCarriageReturns(std::move(code)));
  return std::fflush(stdout) == 0 ? kExitText : kExitMessage;
}
