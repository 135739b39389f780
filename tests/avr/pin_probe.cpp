// kalvo_avr_pin_probe: runs an AVR firmware in simavr and prints the cycle
// count at each change of one port pin, one a line as "PIN CYCLE LEVEL". The
// pin is read where simavr drives it, so a timer's compare output shows as
// well as a write to PORTx.
//
// Usage: kalvo_avr_pin_probe FIRMWARE.elf MCU CLOCK_HZ PORT BIT CHANGES MAX_CYCLES
// Exit status: 0 when CHANGES changes were seen, 1 when the firmware stopped
// or MAX_CYCLES passed first (the changes seen so far are printed), 2 on
// wrong arguments or a firmware or part that simavr cannot load.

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

struct Change {
  avr_cycle_count_t cycle;
  uint32_t level;
};

struct PinChanges {
  const avr_t* avr = nullptr;
  bool known = false;
  uint32_t level = 0;
  std::vector<Change> changes;
};

// simavr raises the pin's IRQ on every write that reaches it; only a new
// level is a change.
void OnPin(avr_irq_t*, uint32_t value, void* param) {
  auto* pin = static_cast<PinChanges*>(param);
  const uint32_t level = value != 0;
  if (pin->known && level == pin->level) return;
  pin->known = true;
  pin->level = level;
  pin->changes.push_back({pin->avr->cycle, level});
}




int Usage() {
  std::fputs("usage: kalvo_avr_pin_probe FIRMWARE.elf MCU CLOCK_HZ PORT BIT CHANGES MAX_CYCLES\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) return Usage();
  const char* firmwarePath = argv[1];
  const char* mcu = argv[2];
  unsigned long long clock = 0, bit = 0, wanted = 0, maxCycles = 0;
  const char port = argv[4][0];
  if (!ParseCount(argv[3], clock) || clock == 0 || clock > UINT32_MAX || port < 'A' ||
      port > 'L' || argv[4][1] != '\0' || !ParseCount(argv[5], bit) || bit > 7 ||
      !ParseCount(argv[6], wanted) || !ParseCount(argv[7], maxCycles)) {
    return Usage();
  }

  avr_t* avr = LoadFirmware("kalvo_avr_pin_probe", firmwarePath, mcu, clock);
  if (avr == nullptr) return 2;

  PinChanges pin;
  pin.avr = avr;
  avr_irq_t* irq = avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ(port), static_cast<int>(bit));
  if (irq == nullptr) {
    std::fprintf(stderr, "kalvo_avr_pin_probe: %s has no port %c in simavr\n", mcu, port);
    return 2;
  }
  avr_irq_register_notify(irq, OnPin, &pin);

  int state = cpu_Running;
  while (pin.changes.size() < wanted && avr->cycle < maxCycles && state != cpu_Done &&
         state != cpu_Crashed) {
    state = avr_run(avr);
  }

  for (std::size_t i = 0; i < pin.changes.size() && i < wanted; ++i) {
    std::printf("PIN %llu %u\n", static_cast<unsigned long long>(pin.changes[i].cycle),
                pin.changes[i].level);
  }
  const bool complete = pin.changes.size() >= wanted;
  if (!complete) {
    std::fprintf(stderr, "kalvo_avr_pin_probe: %zu of %llu changes by cycle %llu (%s)\n",
                 pin.changes.size(), wanted, static_cast<unsigned long long>(avr->cycle),
                 StopReason(state));
  }
  avr_terminate(avr);
  return complete ? 0 : 1;
}
