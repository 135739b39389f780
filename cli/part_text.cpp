#include "cli/part_text.h"

#include <vector>

#include "cli/mcu_name.h"
#include "core/utf8.h"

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

std::string TimerNumbers(const kalvo::AvrPart& part) {
  std::string text;
  for (const kalvo::CtcTimer* timer : part.timers) {
    text += (text.empty() ? "" : " ") + std::to_string(timer->number);
  }
  return text;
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

std::string MissingTimerText(const kalvo::AvrPart& part, unsigned timer) {
  const std::string name = EncodeUtf8(part.name);
  const std::string number = std::to_string(timer);
  std::string problem = name + " has no Timer" + number + " with a CTC mode";
  if (const kalvo::LeftOutTimer* leftOut = part.LeftOut(timer)) {
    switch (leftOut->reason) {
      case kalvo::LeftOutReason::kNoCtcMode:
        break;
      case kalvo::LeftOutReason::kNotSimulated:
        problem = "Timer" + number + " of the " + name +
                  " has a CTC mode, but simavr, on which every fragment is proven, does not run "
                  "it, so Kalvo does not offer it yet";
        break;
      case kalvo::LeftOutReason::kOtherKind:
        problem = "Timer" + number + " of the " + name +
                  " is a timer of another design, which Kalvo does not offer yet";
        break;
    }
  }
  return "kalvo-cli: " + problem + "; its timers: " + TimerNumbers(part) +
         " (--timer N or --timer any)\n";
}

std::string PartListText() {
  std::string text;
  for (const kalvo::AvrPart& part : kalvo::kAvrParts) {
    const kalvo::CtcTimer* timer1 = part.Timer(1);
    text += McuName(part) + " " + (timer1 ? EncodeUtf8(timer1->maskRegister) : "-") + " " +
            TimerNumbers(part) + "\n";
  }
  return text;
}

}  // namespace kalvo::cli
