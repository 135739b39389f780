#pragma once
// The rig on which generated fragments are proven: kalvo-cli writes the
// fragment, avr-gcc builds it into a firmware, kalvo_avr_probe runs that in
// simavr and reports when the compare-match handler wrote PORTB, and
// kalvo_avr_load_probe counts the handler's runs against a main that never
// sleeps.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/run_program.h"

namespace kalvo::avrtest {

// The three numbers in a fragment's header comment, as printed.
struct FragmentHeader {
  std::uint32_t prescaler = 0;  // "//系统时钟:...Hz  分频:256"
  std::uint32_t top = 0;        // "//CTC TOP值:0x707F"
  std::string error;            // "//误差:0.400000个系统周期" -> "0.400000"
};

// Finds the header lines by their leading text, so that a line naming the
// part above them does not matter. Nothing when a line is missing or its
// number does not read (a prescaler or TOP needs at least one digit and fits
// in 32 bits).
[[nodiscard]] std::optional<FragmentHeader> ParseHeader(std::string_view fragment);

// The fragment with "  PORTB^=_BV(PB0);" on the empty line that closes its
// compare-match handler (the user's part, after a software count if there
// is one). Nothing when the text does not end with a handler so.
[[nodiscard]] std::optional<std::string> WithPortWriteInHandler(std::string_view fragment);

// A distance in thousandths of a system cycle written as the header writes
// an error with %f: 27647 -> "27.647000".
[[nodiscard]] std::string CyclesText(std::uint64_t thousandths);

// The cycle counts at which the probe saw PORTB written.
struct ProbeResult {
  bool complete = false;  // as many writes as asked for were seen
  std::vector<std::uint64_t> writeCycles;  // the probe's "PORTB CYCLE" lines
  std::string diagnostics;  // the probe's complaint when not complete
};

// A fragment kalvo-cli printed, read and built: its text, its header and
// its firmware. `complaint` says which step failed; empty on success.
struct BuiltFragment {
  std::string text;
  FragmentHeader header;
  std::filesystem::path elf;
  std::string complaint;
};

// The main a fragment is linked with.
enum class MainLoop {
  kSleeps,  // idle_main.c: sleeps between interrupts, each taken alike
  kCounts,  // busy_main.c: counts in PORTB, never sleeps
};

// What kalvo_avr_load_probe saw in a run of a given number of cycles.
struct LoadResult {
  bool ran = false;  // the firmware ran all the cycles
  std::uint64_t entries = 0;  // interrupt vectors taken
  std::uint64_t firstEntry = 0;  // the cycles of the first and last of them
  std::uint64_t lastEntry = 0;
  std::uint64_t mainWrites = 0;  // PORTB writes from the first entry on
  std::string diagnostics;  // the probe's complaint when it did not run
};

// One change of a pin's level, as kalvo_avr_pin_probe and the avr8js
// harness (tests/sim8/pin_edges.js) print it: "PIN CYCLE LEVEL".
struct PinChange {
  std::uint64_t cycle;
  unsigned level;
};

// The "PIN CYCLE LEVEL" lines of a probe's output, in order; other lines
// (simavr's own notes) are skipped.
[[nodiscard]] std::vector<PinChange> ParsePinChanges(std::string_view out);

// What kalvo_avr_pin_probe saw of one pin.
struct PinWatch {
  std::vector<PinChange> changes;
  std::string diagnostics;  // the probe's complaint when it saw fewer than asked
};

struct BuildResult {
  std::filesystem::path elf;
  std::string complaint;  // the compiler's output when it failed; empty on success
};

// Runs the three programs on files in one scratch folder.
class SimRig {
 public:
  explicit SimRig(std::filesystem::path scratch);

  const std::filesystem::path& Scratch() const { return m_scratch; }

  // kalvo-cli --crlf [--mcu MCU] CLOCK PERIOD: the text exactly as the dialog
  // shows it (CR LF line ends). Without --mcu for the ATmega8.
  kalvo_test::ProgramRun Generate(const std::string& clockText, const std::string& periodText,
                                  const std::string& mcu);

  // kalvo-cli --crlf ARGS...
  kalvo_test::ProgramRun Cli(const std::vector<std::string>& args);

  // Writes `source` to NAME.c, compiles it with avr-gcc -mmcu=MCU -Os -Wall
  // -Wextra -Werror, avr/io.h and avr/interrupt.h included on the command
  // line as a firmware project would include them, and links it with the
  // idle main (or `main`) into NAME.elf.
  BuildResult Build(const std::string& source, const std::string& mcu, const std::string& name,
                    MainLoop main = MainLoop::kSleeps);

  // The steps between kalvo-cli's answer and a firmware: the run must have
  // printed a fragment with a header and a handler to fill in, which gets a
  // PORTB write and is built for MCU as NAME.
  BuiltFragment BuildAnswer(const kalvo_test::ProgramRun& answer, const std::string& mcu,
                            const std::string& name);

  // Runs `elf` on MCU at clockHz until `writes` PORTB writes are seen, or
  // maxCycles have passed (0: the longest period a single count can make,
  // six times).
  ProbeResult Measure(const std::filesystem::path& elf, const std::string& mcu,
                      std::uint64_t clockHz, unsigned writes, std::uint64_t maxCycles = 0);

  // Runs `elf` on MCU at clockHz in simavr until PORT's pin BIT has
  // changed `changes` times, or maxCycles have passed.
  PinWatch WatchPin(const std::filesystem::path& elf, const std::string& mcu,
                                  std::uint64_t clockHz, char port, unsigned bit,
                                  unsigned changes, std::uint64_t maxCycles);

  // Runs `elf`, built on MainLoop::kCounts, on MCU at clockHz for `cycles`
  // cycles, counting the interrupts taken and main's PORTB writes.
  LoadResult Load(const std::filesystem::path& elf, const std::string& mcu,
                  std::uint64_t clockHz, std::uint64_t cycles);

 private:
  // avr-gcc for MCU with the flags above and `arguments`; the complaint, if any.
  std::string Compile(const std::string& mcu, const std::vector<std::string>& arguments);
  // The main's source compiled for MCU, once per part; sets `complaint` on
  // failure.
  std::filesystem::path MainObject(MainLoop main, const std::string& mcu, std::string& complaint);

  std::filesystem::path m_scratch;
  // By main and part.
  std::map<std::pair<MainLoop, std::string>, std::filesystem::path> m_mainObjects;
};

}  // namespace kalvo::avrtest
