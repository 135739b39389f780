// kalvo_avr_load_probe: runs an AVR firmware in simavr for a number of
// cycles and reports how often the core took an interrupt vector and how
// often the firmware wrote PORTB. The test firmware's main loop counts in
// PORTB and its only interrupt is the fragment's empty compare-match
// handler, which writes nothing: the vector entries are the handler's runs,
// the PORTB writes main's progress.
//
// Usage: kalvo_avr_load_probe FIRMWARE.elf MCU CLOCK_HZ CYCLES
// Prints, one a line:
//   ENTRIES N          vectors taken
//   FIRST CYCLE        the cycle of the first, and
//   LAST CYCLE         of the last (both 0 without any)
//   MAIN N             PORTB writes from the first vector taken to the end
// Exit status: 0 when CYCLES passed, 1 when the firmware stopped or crashed
// first, 2 on wrong arguments or a firmware or part that simavr cannot load.

#include <simavr/avr_ioport.h>
#include <simavr/sim_avr.h>
#include <simavr/sim_elf.h>

#include "probe_support.h"
#include <simavr/sim_interrupts.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using kalvo::avrprobe::LoadFirmware;
using kalvo::avrprobe::ParseCount;
using kalvo::avrprobe::StopReason;

struct Counts {
  const avr_t* avr = nullptr;
  unsigned long long entries = 0;
  avr_cycle_count_t first = 0;
  avr_cycle_count_t last = 0;
  unsigned long long mainWrites = 0;
};

// simavr raises the interrupt table's "running" IRQ with the vector's
// number when the core jumps to a vector, and with 0 (or the vector it
// returns into) on RETI; nothing is nested here, so every non-zero value
// is one entry.
void OnVectorRunning(avr_irq_t*, uint32_t vector, void* param) {
  if (vector == 0) return;
  auto* counts = static_cast<Counts*>(param);
  if (counts->entries++ == 0) counts->first = counts->avr->cycle;
  counts->last = counts->avr->cycle;
}

void OnPortWrite(avr_irq_t*, uint32_t, void* param) {
  auto* counts = static_cast<Counts*>(param);
  if (counts->entries != 0) ++counts->mainWrites;
}




int Usage() {
  std::fputs("usage: kalvo_avr_load_probe FIRMWARE.elf MCU CLOCK_HZ CYCLES\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Usage();
  const char* firmwarePath = argv[1];
  const char* mcu = argv[2];
  unsigned long long clock = 0, cycles = 0;
  if (!ParseCount(argv[3], clock) || clock == 0 || clock > UINT32_MAX ||
      !ParseCount(argv[4], cycles)) {
    return Usage();
  }

  avr_t* avr = LoadFirmware("kalvo_avr_load_probe", firmwarePath, mcu, clock);
  if (avr == nullptr) return 2;

  Counts counts;
  counts.avr = avr;
  avr_irq_register_notify(avr_get_interrupt_irq(avr, AVR_INT_ANY) + AVR_INT_IRQ_RUNNING,
                          OnVectorRunning, &counts);
  avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ('B'), IOPORT_IRQ_REG_PORT),
                          OnPortWrite, &counts);

  int state = cpu_Running;
  while (avr->cycle < cycles && state != cpu_Done && state != cpu_Crashed) state = avr_run(avr);

  std::printf("ENTRIES %llu\nFIRST %llu\nLAST %llu\nMAIN %llu\n", counts.entries,
              static_cast<unsigned long long>(counts.first),
              static_cast<unsigned long long>(counts.last), counts.mainWrites);
  const bool ran = avr->cycle >= cycles;
  if (!ran) {
    std::fprintf(stderr, "kalvo_avr_load_probe: %s at cycle %llu\n",
                 StopReason(state),
                 static_cast<unsigned long long>(avr->cycle));
  }
  avr_terminate(avr);
  return ran ? 0 : 1;
}
