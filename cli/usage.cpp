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
    "Finds the AVR timer prescaler and compare value (TOP) whose interrupt comes\n"
    "closest to PERIOD milliseconds at CLOCK hertz, or a square wave or PWM on a\n"
    "pin, and prints an avr-gcc C fragment that sets it up; by default Timer1 of\n"
    "the ATmega8, as the Windows program prints it.\n"
    "\n"
    "Options:\n";

// After the timers proven by compiling only (CompiledOnlyText).
constexpr std::string_view kUsageBottom =
    "A wave's proof is its own, by pin and mode: --list-waves gives each.\n"
    "\n"
    "Exit status: 0 code printed, 1 message printed, 2 wrong arguments.\n"
    "\n"
    "Examples:\n"
    "  kalvo-cli --mcu atmega328p --timer 2 16000000 1\n"
    "  kalvo-cli --board uno --pwm fast --duty 25 --freq 25kHz 16000000\n"
    "\n"
    "Every option in full: man kalvo-cli, or docs/command-line.md in the source.\n";

}  // namespace

std::string UsageText() {
  return std::string(kUsageTop) + OptionsHelpText() + "\n" + CompiledOnlyText() +
         std::string(kUsageBottom);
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
