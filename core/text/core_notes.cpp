#include "core/text/core_notes.h"

#include "core/text/placeholders.h"
#include "core/text/timer_name.h"

namespace kalvo {

void AppendCoreNotes(FragmentText& out, const Texts& texts, const Board& board,
                     const TimerRow& timer, std::u16string_view millis) {
  for (const CoreTimerUse& use : board.coreUses) {
    if (use.timer != timer.id) continue;
    AppendTimerName(out << texts.headerNote, timer);
    switch (use.use) {
      case CoreUse::kMillis:
        out << millis;
        break;
      case CoreUse::kPwm:
        out << texts.corePwm << use.pins << texts.corePwmEnd;
        break;
      case CoreUse::kClock:
        out << texts.coreClock << use.pins << texts.coreClockEnd;
        break;
      case CoreUse::kTone:
        out << texts.coreTone;
        break;
      case CoreUse::kServo:
        out << texts.coreServo;
        break;
    }
    out.EndLine();
  }
}

std::vector<std::u16string> TakenUses(const Texts& texts, const Board& board, TimerId timer) {
  std::vector<std::u16string> uses;
  if (board.coreTimerClock != nullptr && *board.coreTimerClock == timer) {
    uses.emplace_back(texts.takesMillisClock);
  }
  for (const CoreTimerUse& use : board.coreUses) {
    if (use.timer != timer) continue;
    const PlaceholderValue pins[] = {{u"pins", use.pins}};
    switch (use.use) {
      case CoreUse::kMillis:
        uses.emplace_back(texts.takesMillis);
        break;
      case CoreUse::kPwm:
        uses.push_back(Filled(texts.takesPwm, pins));
        break;
      case CoreUse::kClock:
        uses.push_back(Filled(texts.takesPwmClock, pins));
        break;
      case CoreUse::kTone:
        uses.emplace_back(texts.takesTone);
        break;
      case CoreUse::kServo:
        uses.emplace_back(texts.takesServo);
        break;
    }
  }
  return uses;
}

void AppendTakesOver(FragmentText& out, const Texts& texts, const Board& board,
                     const TimerRow& timer) {
  const std::u16string name = TimerName(texts.timerWord, timer);
  std::u16string uses;
  for (const std::u16string& use : TakenUses(texts, board, timer.id)) {
    if (!uses.empty()) uses += texts.takesSeparator;
    uses += use;
  }
  const PlaceholderValue values[] = {{u"uses", uses}, {u"timer", name}};
  out << Filled(uses.empty() ? texts.takesNothing : texts.takesOver, values);
  out.EndLine();
}

}  // namespace kalvo
