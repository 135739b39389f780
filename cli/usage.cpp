#include "cli/usage.h"

#include <string_view>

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
    "Options:\n"
    "  --mcu NAME    write the fragment for part NAME, also --mcu=NAME (case is\n"
    "                ignored; default atmega8). Every part but the ATmega8 gets\n"
    "                a header line naming it, such as //器件:ATmega328P\n"
    "  --timer N     use Timer/Counter N (0 to 5) of the part, over its full\n"
    "                range of TOP (0xFF or 0xFFFF) and its own prescalers;\n"
    "                the header names the timer. On the newer parts (megaAVR 0,\n"
    "                tinyAVR 0/1/2, AVR Dx/Ex) N is tca0, tca1 or tcb0 to tcb4:\n"
    "                TCA in normal mode, an overflow every N x (PER + 1) cycles\n"
    "                of CLK_PER / 1 to 1024; TCB in periodic-interrupt mode,\n"
    "                every (CCMP + 1) cycles of CLK_PER or CLK_PER / 2 (TCB's\n"
    "                third clock, TCA's, would tie two timers: left out). CLOCK\n"
    "                is then CLK_PER, after the main clock prescaler\n"
    "  --timer any   try every timer of the part and take the smallest error;\n"
    "                between equal errors the first of 1, 3, 4, 5, 2, 0 (the\n"
    "                16-bit timers, then Timer0, often the system tick, last),\n"
    "                or of tca0, tca1, tcb0 ... tcb4 (TCA has eight divisors\n"
    "                to TCB's two); on a part simavr runs, only the timers it\n"
    "                runs unless --proof compiled\n"
    "  --proof P     simulated: only timers whose fragments run in simavr;\n"
    "                compiled: also those no simulator here runs, whose every\n"
    "                fragment is built with -Werror against the part's avr-libc\n"
    "                header and checked against a separate model. The header\n"
    "                and --json (\"proof\") then say which; a compiled timer's\n"
    "                fragment always says so\n"
    "  --period T    the wanted period with a unit: s, ms (the default) or us\n"
    "                (also µs), such as 2.5ms, 250us, 10s; at most nine digits\n"
    "                after the point in seconds. Leave out PERIOD\n"
    "  --freq F      the wanted interrupt rate: Hz (the default), kHz or MHz,\n"
    "                such as 38kHz, 44100, 0.5Hz. Leave out PERIOD\n"
    "  --postscale   also count K interrupts (1 to 65535) in the handler, for\n"
    "                periods longer than one timer cycle; on equal errors the\n"
    "                smaller K wins\n"
    "                With --period, --freq or --postscale the header also gives\n"
    "                the error in ppm and the achieved period and frequency.\n"
    "  --output toggle  a square wave on OCnA instead of an interrupt: CTC mode,\n"
    "                the pin toggling on every compare match, so the wave's\n"
    "                frequency is CLOCK / (2 x prescaler x (TOP + 1)); --freq or\n"
    "                --period give the wave's. Every timer of the part is tried\n"
    "                unless --timer names one; the hardware drives the pin, so\n"
    "                there is no handler and TOP 0 is fine\n"
    "  --pwm fast|phase  PWM on a pin: fast, CLOCK / (prescaler x (TOP + 1)),\n"
    "                high for OCR + 1 of TOP + 1 steps; phase-correct,\n"
    "                CLOCK / (2 x prescaler x TOP), high for OCR of TOP steps.\n"
    "                16-bit timers keep TOP in ICRn (modes 14 and 10, any\n"
    "                channel), 8-bit timers in OCRnA with the duty on OCnB\n"
    "                (modes 7 and 5); channel A of an 8-bit timer, or a timer\n"
    "                with one output, has TOP 0xFF only. TOP is at least 3.\n"
    "                The smallest error in frequency wins, then the smaller\n"
    "                prescaler (finer duty steps), then the --timer any order\n"
    "                Square waves and fast PWM are measured on the pin in\n"
    "                simavr; phase-correct PWM, where simavr drives no pin, is\n"
    "                proven by compiling each fragment against the part's header\n"
    "                and by a model that tries every TOP\n"
    "  --duty D      the PWM duty in percent, 0 to 100, such as 25, 12.5 or\n"
    "                50% (default 50); it rounds to the nearest step, an exact\n"
    "                half up. Fast PWM at 0 % leaves the compare output off and\n"
    "                holds the pin low; 100 % and phase-correct 0 % and 100 %\n"
    "                are the hardware's own steady levels\n"
    "  --channel A|B|C  the OCnx pin of the wave; default A where TOP is in\n"
    "                ICRn or for the square wave, B where PWM keeps TOP in OCRnA\n"
    "  --board NAME  uno, nano, mega, leonardo or micro: the board's part, and\n"
    "                the pin named as the board prints it (OC1A = PB1 is D9 on\n"
    "                an Uno); the header warns when the Arduino core's own\n"
    "                Timer0 (millis, delay) is the one chosen. nano-every: the\n"
    "                ATmega4809, and a note on each timer its Arduino core\n"
    "                keeps (TCB3 millis, TCA0 and TCB0/1 PWM, tone, Servo)\n"
    "                Interrupts faster than one every 64 system cycles are\n"
    "                refused with --timer, --period or --freq: even an empty\n"
    "                handler takes about 30 cycles there and back\n"
    "  --lang LANG   zh (the default) or en: the language of every text\n"
    "  --table       after the fragment, one row per prescaler (per timer and\n"
    "                prescaler with the options above): timer ticks, TOP, the\n"
    "                period it produces, its error in system cycles and in ppm\n"
    "                of the period, whether it is feasible and whether it is\n"
    "                the one chosen\n"
    "  --table-only  the table without the fragment\n"
    "  --json        one JSON object on stdout instead of text; a message\n"
    "                becomes {\"error\": {\"text\": ..., \"caption\": ...}}\n"
    "  --crlf        end lines with CR LF, as in the Windows program; the default\n"
    "                of kalvo-cli.exe, the build for Windows\n"
    "  --lf          end lines with LF; the default on Linux\n"
    "  --list-mcus   print the known parts, one a line, with the register that\n"
    "                holds Timer1's OCIE1A and the timers --timer any tries\n"
    "  --list-timers print every timer of every part, one a line, with its\n"
    "                proof: \"atmega16 0 compiled\"\n"
    "  --version     print the version\n"
    "  --help        show this text\n";

constexpr std::string_view kUsageBottom =
    "Proven by compiling only, as no simulator here runs them: Timer0 of the\n"
    "ATmega16/32/8515/8535/162, Timer1 of the ATtiny25/45/85 (TOP in OCR1C,\n"
    "OCR1A set to TOP for its interrupt), and TCA and TCB of every newer part.\n"
    "Waves on a pin use the timers simavr runs. Timers left out: Timer0 of the\n"
    "ATmega8 (no CTC mode), Timer4 of the ATmega32U4 (a 10-bit high-speed\n"
    "timer of another kind), and TCD, TCE and TCF of the newer parts.\n"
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
    "  kalvo-cli --mcu atmega4809 --timer tca0 --period 1ms 16000000\n";

}  // namespace

std::string UsageText() {
  return std::string(kUsageTop) + "\nParts for --mcu, by the timers --timer any tries:\n" +
         KnownPartsText() + "\n" + std::string(kUsageBottom);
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
