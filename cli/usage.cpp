#include "cli/usage.h"

#include "cli/mcu_name.h"
#include "core/avr_part.h"

namespace kalvo::cli {
namespace {

constexpr std::string_view kUsageTop =
    "Usage: kalvo-cli [OPTION]... CLOCK PERIOD\n"
    "\n"
    "Finds the Timer/Counter1 prescaler and CTC compare value (TOP) whose\n"
    "compare-match interrupt comes closest to PERIOD milliseconds at a system\n"
    "clock of CLOCK hertz, and prints an avr-gcc/avr-libc C fragment that sets\n"
    "it up, by default for the ATmega8.\n"
    "\n"
    "CLOCK and PERIOD are read as the program's entry boxes read them: leading\n"
    "blanks are skipped and the number ends at the first character that is not\n"
    "a digit (\"1000ms\" is 1000).\n"
    "\n"
    "Options:\n"
    "  --mcu NAME    write the fragment for part NAME, also --mcu=NAME (case is\n"
    "                ignored; default atmega8). Parts with TIMSK1 get\n"
    "                TIMSK1|=_BV(OCIE1A); and every part but the ATmega8 a\n"
    "                header line naming it, such as //器件:ATmega328P\n"
    "  --table       after the fragment, one row per prescaler: timer ticks,\n"
    "                TOP, the period it produces (ms, to the nanosecond), its\n"
    "                error in system cycles and in ppm of the period, whether\n"
    "                it is feasible and whether it is the one chosen\n"
    "  --table-only  the table without the fragment\n"
    "  --json        one JSON object on stdout instead of text; a message\n"
    "                becomes {\"error\": {\"text\": ..., \"caption\": ...}}\n"
    "  --crlf        end lines with CR LF, as in the Windows program (default LF)\n"
    "  --list-mcus   print the known parts, one a line, with the register that\n"
    "                holds OCIE1A\n"
    "  --help        show this text\n";

constexpr std::string_view kUsageBottom =
    "Exit status: 0 code printed, 1 message printed (on stderr as\n"
    "\"CAPTION: TEXT\", or as JSON on stdout), 2 wrong arguments or unknown part.\n"
    "\n"
    "Examples:\n"
    "  kalvo-cli 16000000 1000\n"
    "  kalvo-cli --mcu atmega328p 16000000 1000\n"
    "  kalvo-cli --table-only 7372800 3\n"
    "  kalvo-cli --json --mcu atmega2560 16000000 10\n";

std::string_view RegisterName(kalvo::MaskRegister mask) {
  return mask == kalvo::MaskRegister::kTimsk1 ? "TIMSK1" : "TIMSK";
}

// The -mmcu names with `mask`, filled into lines of at most 78 characters,
// each starting with `indent`.
std::string PartNames(kalvo::MaskRegister mask, std::string_view indent) {
  std::string text;
  std::size_t lineLength = 0;
  for (const kalvo::AvrPart& part : kalvo::kAvrParts) {
    if (part.mask != mask) continue;
    const std::string name = McuName(part);
    if (lineLength != 0 && lineLength + 1 + name.size() > 78) {
      text += '\n';
      lineLength = 0;
    }
    if (lineLength == 0) {
      text += indent;
      lineLength = indent.size();
    } else {
      text += ' ';
      ++lineLength;
    }
    text += name;
    lineLength += name.size();
  }
  return text + "\n";
}

std::string KnownParts() {
  return "  with TIMSK:\n" + PartNames(kalvo::MaskRegister::kTimsk, "    ") +
         "  with TIMSK1:\n" + PartNames(kalvo::MaskRegister::kTimsk1, "    ");
}

}  // namespace

std::string UsageText() {
  return std::string(kUsageTop) + "\nParts for --mcu:\n" + KnownParts() + "\n" +
         std::string(kUsageBottom);
}

std::string UnknownPartText(std::string_view name) {
  return "kalvo-cli: unknown part \"" + std::string(name) + "\" for --mcu; known parts:\n" +
         KnownParts();
}

std::string PartListText() {
  std::string text;
  for (const kalvo::AvrPart& part : kalvo::kAvrParts) {
    text += McuName(part) + " " + std::string(RegisterName(part.mask)) + "\n";
  }
  return text;
}

}  // namespace kalvo::cli
