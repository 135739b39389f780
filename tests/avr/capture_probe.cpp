// kalvo_avr_capture_probe: runs an AVR firmware in simavr, drives one port
// pin to the levels asked at the cycles asked, and prints what the firmware
// holds in memory (a measurement's read-out) or a 16-bit register reads
// (the counter) at the cycles asked.
//
// Usage: kalvo_avr_capture_probe FIRMWARE.elf MCU CLOCK_HZ PORT BIT ADDR STEP...
//   ADDR   the data address of eight bytes the firmware writes: two
//          little-endian 32-bit values
//   STEP   E:CYCLE:LEVEL  the pin driven to LEVEL (0 or 1) at CYCLE, or as soon
//                         after as simavr lets it: "EDGE CYCLE AT"
//          S:CYCLE        "SAMPLE CYCLE A B": the two values at CYCLE
//          R:CYCLE:ADDR   "REG CYCLE V": the 16-bit register at ADDR (low
//                         byte read first, as the hardware wants) at CYCLE
// Exit status: 0 when every step ran, 1 when the firmware stopped first, 2
// on wrong arguments or a firmware or part that simavr cannot load.

#include <simavr/avr_ioport.h>
#include <simavr/sim_avr.h>
#include <simavr/sim_cycle_timers.h>
#include <simavr/sim_elf.h>

#include "probe_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using kalvo::avrprobe::LoadFirmware;
using kalvo::avrprobe::ParseCount;
using kalvo::avrprobe::StopReason;

struct Step {
  char kind = 'S';
  unsigned long long cycle = 0;
  unsigned long long value = 0;  // the level, or the register's address
};

struct Run {
  avr_t* avr = nullptr;
  avr_irq_t* pin = nullptr;
  unsigned long long memory = 0;
  std::vector<Step> steps;
  std::size_t next = 0;
};

uint32_t Word(const avr_t* avr, unsigned long long at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | avr->data[at + static_cast<unsigned>(i)];
  return value;
}

// Runs every step due by now, and asks to be called at the next one.
avr_cycle_count_t OnStep(avr_t* avr, avr_cycle_count_t when, void* param) {
  auto* run = static_cast<Run*>(param);
  while (run->next < run->steps.size() && run->steps[run->next].cycle <= when) {
    const Step& step = run->steps[run->next++];
    if (step.kind == 'E') {
      // simavr calls back between instructions, so an edge lands on the
      // first cycle an instruction ends at from the one asked: say which.
      avr_raise_irq(run->pin, static_cast<uint32_t>(step.value));
      std::printf("EDGE %llu %llu\n", step.cycle, static_cast<unsigned long long>(avr->cycle));
    } else if (step.kind == 'S') {
      std::printf("SAMPLE %llu %u %u\n", step.cycle, Word(avr, run->memory),
                  Word(avr, run->memory + 4));
    } else {
      const auto address = static_cast<uint16_t>(step.value);
      const unsigned low = avr_core_watch_read(avr, address);
      const unsigned high = avr_core_watch_read(avr, static_cast<uint16_t>(address + 1));
      std::printf("REG %llu %u\n", step.cycle, high << 8 | low);
    }
  }
  if (run->next == run->steps.size()) return 0;
  return run->steps[run->next].cycle;
}

bool ParseStep(const char* text, Step& step) {
  const std::string token(text);
  if (token.size() < 3 || token[1] != ':' || std::strchr("ESR", token[0]) == nullptr) return false;
  step.kind = token[0];
  const std::size_t second = token.find(':', 2);
  const std::string cycle = token.substr(2, second == std::string::npos ? std::string::npos : second - 2);
  if (!ParseCount(cycle.c_str(), step.cycle)) return false;
  if (step.kind == 'S') return second == std::string::npos;
  return second != std::string::npos && ParseCount(token.c_str() + second + 1, step.value);
}

int Usage() {
  std::fputs("usage: kalvo_avr_capture_probe FIRMWARE.elf MCU CLOCK_HZ PORT BIT ADDR STEP...\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 8) return Usage();
  unsigned long long clock = 0, bit = 0;
  Run run;
  const char port = argv[4][0];
  if (!ParseCount(argv[3], clock) || clock == 0 || clock > UINT32_MAX || port < 'A' ||
      port > 'L' || argv[4][1] != '\0' || !ParseCount(argv[5], bit) || bit > 7 ||
      !ParseCount(argv[6], run.memory)) {
    return Usage();
  }
  for (int i = 7; i < argc; ++i) {
    Step step;
    if (!ParseStep(argv[i], step)) return Usage();
    run.steps.push_back(step);
  }
  std::stable_sort(run.steps.begin(), run.steps.end(),
                   [](const Step& a, const Step& b) { return a.cycle < b.cycle; });

  run.avr = LoadFirmware("kalvo_avr_capture_probe", argv[1], argv[2], clock);
  if (run.avr == nullptr) return 2;
  if (run.memory + 8 > run.avr->ramend + 1u) return Usage();
  run.pin = avr_io_getirq(run.avr, AVR_IOCTL_IOPORT_GETIRQ(port), static_cast<int>(bit));
  if (run.pin == nullptr) {
    std::fprintf(stderr, "kalvo_avr_capture_probe: %s has no port %c in simavr\n", argv[2], port);
    return 2;
  }
  avr_cycle_timer_register(run.avr, run.steps.front().cycle, OnStep, &run);

  int state = cpu_Running;
  const unsigned long long last = run.steps.back().cycle;
  while (run.avr->cycle <= last && run.next < run.steps.size() && state != cpu_Done &&
         state != cpu_Crashed) {
    state = avr_run(run.avr);
  }
  const bool complete = run.next == run.steps.size();
  if (!complete) {
    std::fprintf(stderr, "kalvo_avr_capture_probe: %zu of %zu steps by cycle %llu (%s)\n",
                 run.next, run.steps.size(), static_cast<unsigned long long>(run.avr->cycle),
                 StopReason(state));
  }
  avr_terminate(run.avr);
  return complete ? 0 : 1;
}
