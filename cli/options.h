#pragma once
// The command line of kalvo-cli, read into one struct.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/line_ends.h"
#include "core/hardware/avr_part.h"
#include "core/hardware/board.h"
#include "core/plan/duty.h"
#include "core/plan/wave_plan.h"
#include "core/plan/target.h"
#include "core/text/texts.h"
#include "core/answer/timer_answer.h"

namespace kalvo::cli {

// What the command line asks for: a run, the usage, one of the lists (the
// parts, their timers, their waves) or the version.
enum class Action { kRun, kHelp, kListParts, kListTimers, kListWaves, kVersion };

// Everything the command line says, with the defaults of a plain run.
struct Options {
  Action action = Action::kRun;
  const kalvo::AvrPart* part = &kalvo::kDefaultPart;  // --mcu
  kalvo::TimerChoice timer;                           // --timer N, tca0 ... or any
  // --proof simulated|compiled: the least proof --timer any may settle for,
  // and a proof line in the fragment and "proof" in --json.
  std::optional<kalvo::Proof> proof;
  // --period or --freq, read by ParsePeriod or ParseFrequency: neither
  // kMalformed nor kTooLarge. `targetText` is the value as typed.
  std::optional<kalvo::ParsedTarget> target;
  std::u16string targetText;
  bool postscale = false;
  // --output toggle or --pwm fast|phase: a wave on a pin instead of an
  // interrupt, with --duty (PWM), --channel and --board.
  std::optional<kalvo::WaveMode> wave;
  kalvo::Duty duty{50, 1};
  char16_t channel = 0;  // 0: the mode's default
  const kalvo::Board* board = nullptr;
  // The clock the wave's timer counts: --pll, the PLL's; else CLOCK.
  kalvo::ClockSource timerClock = kalvo::ClockSource::kSystem;
  // --timer-clock NAME[:FREQ]: the clock an interrupt's timer counts, by
  // its name on the part (TimerClock::name), and the frequency of one on
  // a pin; empty: the timer's own first clock.
  std::u16string timerClockName;
  std::uint32_t timerClockHz = 0;
  kalvo::Language language = kalvo::Language::kChinese;  // --lang
  bool code = true;                                      // false with --table-only
  bool table = false;                                    // --table or --table-only
  bool json = false;
  bool crlf = kCrlfByDefault;                            // --crlf or --lf
  std::u16string clockText;   // the box texts, decoded from UTF-8
  std::u16string periodText;  // empty with --period or --freq

  // The dialog's question: Timer1 and a period in whole milliseconds, with
  // the dialog's limits and text.
  [[nodiscard]] bool Classic() const noexcept {
    return !timer.Named() && !target && !postscale;
  }
};

// Either the options, or the text for stderr that says what is wrong with
// the command line: the problem (the unknown part with the known ones), then
// "Try 'kalvo-cli --help' for more information."
struct ParsedCommandLine {
  std::optional<Options> options;
  std::string error;
};

// Reads the arguments after the program name. "--help", "--list-mcus",
// "--list-timers", "--list-waves" and "--version" end the reading where
// they stand. Anything not starting with
// "--" is a box text, "-5" included, and so is everything after "--"; there
// must be exactly two (one with
// --period or --freq) unless the action is not kRun. Example: {"--mcu", "ATMEGA328P",
// "16000000", "1000"} -> part ATmega328P, clock u"16000000", period u"1000".
[[nodiscard]] ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args);

// The options' lines of --help, one entry an option, in the order of the
// table the command line is read by.
[[nodiscard]] std::string OptionsHelpText();

}  // namespace kalvo::cli
