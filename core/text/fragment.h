#pragma once
// The text the user copies into a firmware project: comment lines with the
// chosen setting, then an avr-gcc/avr-libc fragment that runs one timer in
// CTC mode and declares its compare-match handler.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/hardware/avr_part.h"
#include "core/hardware/board.h"
#include "core/text/line_end.h"
#include "core/text/texts.h"

namespace kalvo {

// The target as the user wrote it, for the handler's comment.
struct TargetWords {
  bool frequency = false;      // a rate rather than a period
  std::u16string_view number;  // as typed, e.g. u"2.5" or the box text
  std::u16string_view unit;    // from the Texts table, e.g. u"毫秒"
};

// The achieved figures, already written out: seconds, hertz and ppm.
struct AchievedWords {
  std::u16string_view period;
  std::u16string_view frequency;
  std::u16string_view errorPpm;
};

struct FragmentContent {
  const Texts* texts = &kChineseTexts;
  const AvrPart* part = &kDefaultPart;
  const TimerRow* timer = nullptr;
  bool showTimer = false;  // a "//定时器:" line
  // A line that says how the timer is proven; always there for a timer no
  // simulator runs.
  bool showProof = false;
  // The board named by the user: a note for each use its core makes of
  // the timer.
  const Board* board = nullptr;
  std::int64_t clock = 0;  // printed as parsed, with its sign
  // The clock the timer counts when it is not the system clock, and its
  // frequency: a line of its own in the header, with how exact it is, and
  // its steps in KalvoInit(). nullptr for CLOCK.
  const TimerClock* timerClock = nullptr;
  std::uint32_t timerClockHz = 0;
  std::uint32_t prescaler = 0;
  std::uint32_t top = 0;
  std::uint32_t postscale = 1;              // K; above 1 the handler counts
  std::u16string_view errorCycles;          // e.g. u"0.000000"
  const AchievedWords* achieved = nullptr;  // the figures lines, when set
  TargetWords target;
  std::u16string_view lineEnd = kLf;  // kLf or kCrLf
};

// The full text, every line ended by content.lineEnd. Example for the
// ATmega8, Timer1, 7372800 Hz, prescaler 256, TOP 28799, error "0.000000",
// 1000 ms:
//   //系统时钟:7372800Hz  分频:256
//   //CTC TOP值:0x707F
//   //误差:0.000000个系统周期
//   (empty line, then KalvoInit() setting TCCR1A, TCCR1B, OCR1A=0x707F and
//   TIMSK, then "//Kalvo CTC中断,此中断发生周期是:1000毫秒" and an empty ISR).
[[nodiscard]] std::u16string BuildFragment(const FragmentContent& content);

}  // namespace kalvo
