#include "cli/part_text.h"

#include <algorithm>
#include <span>
#include <vector>

#include "core/hardware/offered.h"
#include "core/text/mcu_name.h"
#include "core/text/timer_name.h"
#include "core/text/utf8.h"
#include "core/text/wave_fragment.h"
#include "core/text/wave_mode_name.h"

namespace kalvo::cli {
namespace {

// `names` filled into lines of at most `width` characters, the first
// starting with `first`, the others with `indent`.
std::string Filled(const std::vector<std::string>& names, std::string_view first,
                   std::string_view indent, std::size_t width) {
  std::string text(first);
  std::size_t lineLength = first.size();
  bool lineStart = true;
  for (const std::string& name : names) {
    if (!lineStart && lineLength + 1 + name.size() > width) {
      text += '\n';
      text += indent;
      lineLength = indent.size();
      lineStart = true;
    }
    if (!lineStart) {
      text += ' ';
      ++lineLength;
    }
    text += name;
    lineLength += name.size();
    lineStart = false;
  }
  return text + "\n";
}

// The names of the parts' list: lines of at most 78 characters, each
// starting with `indent`.
std::string Filled(const std::vector<std::string>& names, std::string_view indent) {
  return Filled(names, indent, indent, 78);
}

// `text` split at its spaces.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

}  // namespace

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

}  // namespace

std::string TimerNumbers(const kalvo::AvrPart& part) {
  return Keys(kalvo::TimersProvenAtLeast(part, kalvo::DefaultLeastProof(part)));
}

// Part names grouped by a text of theirs (their timers), the groups in
// the order their first parts come.
struct PartGroups {
  std::vector<std::string> keys;
  std::vector<std::vector<std::string>> members;

  void Add(const std::string& key, std::string part) {
    std::size_t group = 0;
    while (group < keys.size() && keys[group] != key) ++group;
    if (group == keys.size()) {
      keys.push_back(key);
      members.emplace_back();
    }
    members[group].push_back(std::move(part));
  }
};

std::string KnownPartsText() {
  // Groups in the order of kAvrParts, by the timers the parts have.
  PartGroups groups;
  for (const kalvo::AvrPart& part : kalvo::kAvrParts) {
    groups.Add(TimerNumbers(part), EncodeUtf8(kalvo::McuName(part)));
  }
  std::string text;
  for (std::size_t group = 0; group < groups.keys.size(); ++group) {
    text += "  timers " + groups.keys[group] + ":\n" + Filled(groups.members[group], "    ");
  }
  return text;
}

std::string CompiledOnlyText() {
  // The timers whose interrupt no part has a simulator run.
  std::vector<const kalvo::TimerRow*> everywhere;
  for (const kalvo::TimerRow* timer : kalvo::kOfferedTimers) {
    const bool simulated = std::any_of(
        std::begin(kalvo::kAvrParts), std::end(kalvo::kAvrParts), [timer](const kalvo::AvrPart& part) {
          return part.Timer(timer->id) != nullptr && part.InterruptProof(timer->id).Simulated();
        });
    if (!simulated) everywhere.push_back(timer);
  }
  // The others, on the parts where they are not run, grouped by those
  // timers in the order of kAvrParts.
  PartGroups groups;
  for (const kalvo::AvrPart& part : kalvo::kAvrParts) {
    std::string timers;
    for (const kalvo::TimerRow* timer : part.timers) {
      if (part.InterruptProof(timer->id).Simulated() ||
          std::find(everywhere.begin(), everywhere.end(), kalvo::OfferedTimer(timer->id)) !=
              everywhere.end()) {
        continue;
      }
      if (!timers.empty()) timers += ' ';
      timers += TimerOption(*timer);
    }
    if (!timers.empty()) groups.Add(timers, EncodeUtf8(kalvo::McuName(part)));
  }
  std::string lead = "Proven by compiling only, as no simulator here runs their interrupts:";
  if (!everywhere.empty()) {
    lead += ' ';
    lead += EncodeUtf8(kalvo::TimerKeyRuns(everywhere, u", ", u" to "));
    lead += " on every part";
  }
  if (!everywhere.empty() && !groups.keys.empty()) lead += ", and";
  if (!groups.keys.empty()) lead += " these timers of these parts:";
  std::string text = Filled(Words(lead), "", "", 75);
  for (std::size_t group = 0; group < groups.keys.size(); ++group) {
    text += Filled(groups.members[group], "  timers " + groups.keys[group] + ": ", "    ", 78);
  }
  return text;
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
    text += EncodeUtf8(kalvo::McuName(part)) + " " +
            (timer1 ? EncodeUtf8(timer1->interrupt->enableRegister) : "-") + " " +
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
    // The periodic clocks after the timers.
    for (const auto timers : {part.timers, part.clockTimers}) {
      for (const kalvo::TimerRow* timer : timers) {
        text += EncodeUtf8(kalvo::McuName(part)) + " " + TimerOption(*timer) + " " +
                ClaimText(part.InterruptProof(timer->id)) + "\n";
      }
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
          text += EncodeUtf8(kalvo::McuName(part)) + " " + TimerOption(*timer) + " " +
                  EncodeUtf8(mode.option) + " " +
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
