#include "cli/part_text.h"

#include <span>
#include <vector>

#include "cli/mcu_name.h"
#include "core/text/timer_name.h"
#include "core/text/utf8.h"
#include "core/text/wave_fragment.h"
#include "core/text/wave_mode_name.h"

namespace kalvo::cli {
namespace {

// `names` filled into lines of at most 78 characters, each starting with `indent`.
std::string Filled(const std::vector<std::string>& names, std::string_view indent) {
  std::string text;
  std::size_t lineLength = 0;
  for (const std::string& name : names) {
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

}  // namespace

std::string TimerNameText(const kalvo::TimerRow& timer) {
  std::u16string name;
  kalvo::AppendTimerName(name, u"Timer", timer);
  return EncodeUtf8(name);
}

std::string TimerOption(const kalvo::TimerRow& timer) {
  return EncodeUtf8(kalvo::TimerKey(timer));
}

namespace {

std::string Keys(std::span<const kalvo::TimerRow* const> timers) {
  std::string text;
  for (const kalvo::TimerRow* timer : timers) {
    if (!text.empty()) text += ' ';
    text += TimerOption(*timer);
  }
  return text;
}

// "Timer3" or "TCA1" for a timer --timer named, which the part may lack.
std::string TimerIdName(kalvo::TimerId timer) {
  switch (timer.kind) {
    case kalvo::TimerKind::kTca:
      return "TCA" + std::to_string(timer.instance);
    case kalvo::TimerKind::kTcb:
      return "TCB" + std::to_string(timer.instance);
    case kalvo::TimerKind::kClassic:
      break;
  }
  return "Timer" + std::to_string(timer.instance);
}

}  // namespace

std::string TimerNumbers(const kalvo::AvrPart& part) {
  return Keys(kalvo::TimersProvenAtLeast(part, kalvo::DefaultLeastProof(part)));
}

std::string KnownPartsText() {
  // Groups in the order of kAvrParts, by the timers the parts have.
  std::vector<std::string> groups;
  std::vector<std::vector<std::string>> members;
  for (const kalvo::AvrPart& part : kalvo::kAvrParts) {
    const std::string timers = TimerNumbers(part);
    std::size_t group = 0;
    while (group < groups.size() && groups[group] != timers) ++group;
    if (group == groups.size()) {
      groups.push_back(timers);
      members.emplace_back();
    }
    members[group].push_back(McuName(part));
  }
  std::string text;
  for (std::size_t group = 0; group < groups.size(); ++group) {
    text += "  timers " + groups[group] + ":\n" + Filled(members[group], "    ");
  }
  return text;
}

std::string UnknownPartText(std::string_view name) {
  return "kalvo-cli: unknown part \"" + std::string(name) + "\" for --mcu; known parts:\n" +
         KnownPartsText();
}

std::string MissingTimerText(const kalvo::AvrPart& part, kalvo::TimerId timer) {
  const std::string name = EncodeUtf8(part.name);
  std::string problem = name + " has no " + TimerIdName(timer);
  if (const kalvo::LeftOutTimer* leftOut = part.LeftOut(timer)) {
    switch (leftOut->reason) {
      case kalvo::LeftOutReason::kNoCtcMode:
        problem += " with a CTC mode";
        break;
    }
  }
  return "kalvo-cli: " + problem + "; its timers: " + Keys(part.timers) +
         " (--timer N or --timer any)\n";
}

std::string PartListText() {
  std::string text;
  for (const kalvo::AvrPart& part : kalvo::kAvrParts) {
    // Timer1 among the timers listed, so that the line agrees with itself.
    const kalvo::TimerRow* timer1 = nullptr;
    for (const kalvo::TimerRow* timer :
         kalvo::TimersProvenAtLeast(part, kalvo::DefaultLeastProof(part))) {
      if (timer->id == kalvo::TimerId::Classic(1)) timer1 = timer;
    }
    text += McuName(part) + " " + (timer1 ? EncodeUtf8(timer1->interrupt->enableRegister) : "-") + " " +
            TimerNumbers(part) + "\n";
  }
  return text;
}

namespace {
// "simulated simavr", "compiled".
std::string ClaimText(kalvo::ProofClaim proof) {
  std::string text = EncodeUtf8(kalvo::ProofName(proof.level));
  if (proof.Simulated()) text += " " + EncodeUtf8(kalvo::SimulatorName(proof.simulator));
  return text;
}
}  // namespace

std::string TimerListText() {
  std::string text;
  for (const kalvo::AvrPart& part : kalvo::kAvrParts) {
    for (const kalvo::TimerRow* timer : part.timers) {
      text += McuName(part) + " " + TimerOption(*timer) + " " +
              ClaimText(part.InterruptProof(timer->id)) + "\n";
    }
  }
  return text;
}

std::string WaveListText() {
  std::string text;
  for (const kalvo::AvrPart& part : kalvo::kAvrParts) {
    for (const kalvo::TimerRow* timer : part.timers) {
      for (const kalvo::WaveModeNames& mode : kalvo::kWaveModeNames) {
        for (const kalvo::OutputPin& pin : part.pins) {
          if (pin.timer != timer->id || timer->Wave(mode.mode, pin.channel) == nullptr) continue;
          text += McuName(part) + " " + TimerOption(*timer) + " " + EncodeUtf8(mode.option) + " " +
                  (pin.channel == 0 ? std::string("-") : EncodeUtf8(std::u16string(1, pin.channel))) +
                  " " + EncodeUtf8(kalvo::PortPinName(pin)) + " " +
                  ClaimText(part.WaveProof(timer->id, kalvo::ClockSource::kSystem, mode.mode, pin.channel)) + "\n";
        }
      }
    }
  }
  return text;
}

}  // namespace kalvo::cli
