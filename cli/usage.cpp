#include "cli/usage.h"

#include <string_view>

#include "cli/options.h"
#include "cli/part_text.h"
// KALVO_VERSION_TEXT, written by the build (cmake/Version.cmake).
#include "kalvo_version.h"

namespace kalvo::cli {
namespace {

constexpr std::string_view kUsageTop =
    "Usage: kalvo-cli [OPTION]... CLOCK PERIOD\n"
    "       kalvo-cli [OPTION]... (--period T | --freq F) CLOCK\n"
    "\n"
    "Finds the timer prescaler and CTC compare value (TOP) whose compare-match\n"
    "interrupt comes closest to PERIOD milliseconds at a system clock of CLOCK\n"
    "hertz, and prints an avr-gcc/avr-libc C fragment that sets it up, by\n"
    "default for Timer/Counter1 of the ATmega8.\n"
    "\n"
    "CLOCK and PERIOD are read as the program's entry boxes read them: leading\n"
    "blanks are skipped and the number ends at the first character that is not\n"
    "a digit (\"1000ms\" is 1000). Without --timer, --period, --freq and\n"
    "--postscale the output is the Windows program's, TOP at most 0xFFFE.\n"
    "\n"
    "Options:\n";

// After the timers proven by compiling only (CompiledOnlyText).
constexpr std::string_view kUsageBottom =
    "A wave's proof is its own, by pin and mode: --list-waves gives each.\n"
    "Timers left out: Timer0 of the ATmega8 (no CTC mode), and TCD, TCE and TCF\n"
    "of the newer parts.\n"
    "\n"
    "Exit status: 0 code printed, 1 message printed (on stderr as\n"
    "\"CAPTION: TEXT\", or as JSON on stdout), 2 wrong arguments, unknown part\n"
    "or a timer the part lacks.\n"
    "\n"
    "Examples:\n"
    "  kalvo-cli 16000000 1000\n"
    "  kalvo-cli --mcu atmega328p 16000000 1000\n"
    "  kalvo-cli --mcu atmega328p --timer 2 16000000 1\n"
    "  kalvo-cli --mcu atmega328p --freq 38kHz 16000000\n"
    "  kalvo-cli --mcu atmega328p --period 10s --postscale 16000000\n"
    "  kalvo-cli --table-only 7372800 3\n"
    "  kalvo-cli --json --mcu atmega2560 --timer any 16000000 10\n"
    "  kalvo-cli --mcu atmega328p --output toggle --freq 38kHz 16000000\n"
    "  kalvo-cli --board uno --pwm fast --duty 25 --freq 25kHz 16000000\n"
    "  kalvo-cli --mcu atmega4809 --timer tca0 --period 1ms 16000000\n"
    "  kalvo-cli --mcu atmega32u4 --timer 4 --period 1ms 16000000\n"
    "  kalvo-cli --mcu attiny85 --pll --pwm fast --freq 250kHz 8000000\n";

}  // namespace

std::string UsageText() {
  return std::string(kUsageTop) + OptionsHelpText() + "\nParts for --mcu, by the timers --timer any tries:\n" +
         KnownPartsText() + "\n" + CompiledOnlyText() + std::string(kUsageBottom);
}

// The fragments are the user's: Kalvo's licence covers Kalvo, not what it prints.
std::string VersionText() {
  return "kalvo-cli " KALVO_VERSION_TEXT "\n"
         "License: MIT. The code it prints is yours, under no license of Kalvo's.\n";
}

std::string UsageError(std::string_view problem) {
  return WithHelpHint("kalvo-cli: " + std::string(problem) + "\n");
}

std::string WithHelpHint(std::string text) {
  return text + "Try 'kalvo-cli --help' for more information.\n";
}

}  // namespace kalvo::cli
