// kalvo_avr_probe: runs an AVR firmware in simavr and prints the cycle count
// at each write to PORTB, one a line as "PORTB CYCLE" (simavr prints some
// notes of its own on stdout, such as "skipping PORT  for core atmega8"). The test firmware writes PORTB only in
// its compare-match interrupt handler and sleeps otherwise, so the distance
// between two lines is the distance between two interrupts.
//
// Usage: kalvo_avr_probe FIRMWARE.elf MCU CLOCK_HZ WRITES MAX_CYCLES
// Exit status: 0 when WRITES writes were seen, 1 when the firmware stopped or
// MAX_CYCLES passed first (the writes seen so far are printed), 2 on wrong
// arguments or a firmware or part that simavr cannot load.

#include <simavr/avr_ioport.h>
#include <simavr/sim_avr.h>
#include <simavr/sim_elf.h>

#include "probe_support.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using kalvo::avrprobe::LoadFirmware;
using kalvo::avrprobe::ParseCount;
using kalvo::avrprobe::StopReason;

struct PortWrites {
  const avr_t* avr = nullptr;
  std::vector<avr_cycle_count_t> cycles;
};

void OnPortWrite(avr_irq_t*, uint32_t, void* param) {
  auto* writes = static_cast<PortWrites*>(param);
  writes->cycles.push_back(writes->avr->cycle);
}




int Usage() {
  std::fputs("usage: kalvo_avr_probe FIRMWARE.elf MCU CLOCK_HZ WRITES MAX_CYCLES\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return Usage();
  const char* firmwarePath = argv[1];
  const char* mcu = argv[2];
  unsigned long long clock = 0, wanted = 0, maxCycles = 0;
  if (!ParseCount(argv[3], clock) || clock == 0 || clock > UINT32_MAX ||
      !ParseCount(argv[4], wanted) || !ParseCount(argv[5], maxCycles)) {
    return Usage();
  }

  avr_t* avr = LoadFirmware("kalvo_avr_probe", firmwarePath, mcu, clock);
  if (avr == nullptr) return 2;

  PortWrites writes;
  writes.avr = avr;
  avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ('B'), IOPORT_IRQ_REG_PORT),
                          OnPortWrite, &writes);

  int state = cpu_Running;
  while (writes.cycles.size() < wanted && avr->cycle < maxCycles && state != cpu_Done &&
         state != cpu_Crashed) {
    state = avr_run(avr);
  }

  for (std::size_t i = 0; i < writes.cycles.size() && i < wanted; ++i) {
    std::printf("PORTB %llu\n", static_cast<unsigned long long>(writes.cycles[i]));
  }
  const bool complete = writes.cycles.size() >= wanted;
  if (!complete) {
    std::fprintf(stderr, "kalvo_avr_probe: %zu of %llu PORTB writes by cycle %llu (%s)\n",
                 writes.cycles.size(), wanted, static_cast<unsigned long long>(avr->cycle),
                 StopReason(state));
  }
  avr_terminate(avr);
  return complete ? 0 : 1;
}
