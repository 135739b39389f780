#pragma once
// What the simavr probes share: reading their numbers, keeping simavr's
// notes off stdout, and loading a firmware onto a part at a clock.

#include <simavr/sim_avr.h>
#include <simavr/sim_elf.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kalvo::avrprobe {

// A decimal count, the whole argument.
inline bool ParseCount(const char* text, unsigned long long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtoull(text, &end, 10);
  return errno == 0 && end != text && *end == '\0';
}

// simavr passes the cycles it would sleep until its next timer event; it has
// already moved avr->cycle past them, so returning at once keeps the count
// exact and skips the real-time wait of its default.
inline void SleepNotAtAll(avr_t*, avr_cycle_count_t) {}

// simavr reports progress through its logger ("Loaded 144 .text") on stdout;
// keep only its warnings and errors, on stderr.
inline void LogToStderr(avr_t*, const int level, const char* format, va_list args) {
  if (level <= LOG_WARNING) std::vfprintf(stderr, format, args);
}

// FIRMWARE.elf on MCU at clockHz, ready to run; nullptr after a message
// naming `probe` when simavr cannot read the firmware or has no such part.
inline avr_t* LoadFirmware(const char* probe, const char* firmwarePath, const char* mcu,
                           unsigned long long clockHz) {
  avr_global_logger_set(LogToStderr);
  auto firmware = std::make_unique<elf_firmware_t>();
  if (elf_read_firmware(firmwarePath, firmware.get()) != 0) {
    std::fprintf(stderr, "%s: cannot read %s\n", probe, firmwarePath);
    return nullptr;
  }
  avr_t* avr = avr_make_mcu_by_name(mcu);
  if (avr == nullptr) {
    std::fprintf(stderr, "%s: simavr has no part %s\n", probe, mcu);
    return nullptr;
  }
  avr_init(avr);
  avr_load_firmware(avr, firmware.get());
  avr->frequency = static_cast<uint32_t>(clockHz);
  avr->sleep = SleepNotAtAll;
  return avr;
}

// Why a run ended early.
inline const char* StopReason(int state) {
  return state == cpu_Done ? "firmware stopped" : state == cpu_Crashed ? "firmware crashed" : "cycle limit";
}

}  // namespace kalvo::avrprobe
