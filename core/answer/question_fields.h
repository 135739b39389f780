#pragma once
// The fields of a question as a person gives them, read and checked the one
// way for every front end: kalvo-cli from its options, the page from its
// form. Each says only whether a value stands; a front end words a refusal
// its own way (kalvo-cli's usage errors, the page's fields it never offers).

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/answer/timer_answer.h"
#include "core/hardware/avr_part.h"
#include "core/hardware/board.h"

namespace kalvo {

// u"any", or the key (TimerKey) of a timer some part has, in either case:
// u"1", u"TCA0".
[[nodiscard]] std::optional<TimerChoice> ReadTimerChoice(std::u16string_view text) noexcept;

// A wave's channel, one of kOfferedChannels: u"A" to u"D" (OCnx; D is OC4D
// of the ATmega32U4), or u"0" to u"2" (TCA's WOn; 0 is also a TCB's one
// output). Nothing for another text, a small letter among them.
[[nodiscard]] std::optional<char16_t> ReadChannel(std::u16string_view text) noexcept;

// CLOCK as a question for the planner reads it, strictly, as a frequency
// is read: a whole number of hertz, with Hz (the default), kHz or MHz
// after it. u"16MHz" and u"16000000" are 16000000 Hz, u"7.3728MHz"
// 7372800 Hz. kZero and kNegative as ParseFrequency gives them, with hz 0
// and -1, for the answer's own messages; kMalformed for anything else,
// such as u"16 MHz", u"1e6" or u"0.5Hz" (a fraction of a hertz), and
// kTooLarge past INT32_MAX Hz.
struct ClockReading {
  TargetStatus status = TargetStatus::kMalformed;
  std::int32_t hz = 0;
};
[[nodiscard]] ClockReading ReadClock(std::u16string_view text);

// The part of a question on `board`: the board's, or nullptr when the user
// also named a part (`named`, nullptr for none) and it is another.
[[nodiscard]] const AvrPart* PartOnBoard(const Board& board, const AvrPart* named) noexcept;

// The timers an interrupt question asks about: as asked, but one that names
// none asks Timer1, as the dialog does, only on a part that has it; a part
// without (the newer parts) tries every timer, as a wave does.
[[nodiscard]] TimerChoice InterruptTimers(const AvrPart& part, TimerChoice timer) noexcept;

// A timer clock as a person names it: the clock's name on the part
// (TimerClock::name, either case) and, for a clock on a pin, after a colon
// its frequency, read as CLOCK is (ReadClock): u"TOSC32K", u"extclk:32kHz"
// (32000 Hz).
struct TimerClockChoice {
  std::u16string_view name;
  std::uint32_t hz = 0;  // 0 where none is given
};
// Nothing for an empty name, or a frequency that is not a positive whole
// number of hertz.
[[nodiscard]] std::optional<TimerClockChoice> ReadTimerClockChoice(std::u16string_view text);

// The clock of `timer` that `choice` names, or nullptr: a name the timer
// has no clock by, a frequency given to a clock whose frequency is fixed,
// or none given to one whose frequency is the user's (EXTCLK).
[[nodiscard]] const TimerClock* ChosenTimerClock(const TimerRow& timer,
                                                 const TimerClockChoice& choice) noexcept;

// Does the question ask about one timer? A wave with no timer named tries
// every timer; an interrupt with none asks Timer1, as the dialog does.
[[nodiscard]] bool AsksOneTimer(TimerChoice timer, bool wave) noexcept;

// Does it ask about one timer that `part` does not have?
[[nodiscard]] bool AsksMissingTimer(const AvrPart& part, TimerChoice timer, bool wave) noexcept;

}  // namespace kalvo
