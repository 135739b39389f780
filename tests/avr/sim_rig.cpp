#include "sim_rig.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace kalvo::avrtest {
namespace {

namespace fs = std::filesystem;

// The longest compare-match period a fragment asks for: TOP 0xFFFE at
// prescaler 1024, 65535 ticks of 1024 cycles.
constexpr std::uint64_t kLongestPeriod = 1024ULL * 65535;

// The user's part of a handler: the empty line before its closing brace,
// which ends every fragment.
constexpr std::string_view kUserPart = "\r\n\r\n}\r\n";
constexpr std::string_view kPortWrite = "  PORTB^=_BV(PB0);";

void WriteFile(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The text after `prefix` on the line that starts with it, up to the line end.
std::optional<std::string_view> LineAfter(std::string_view text, std::string_view prefix) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.substr(0, prefix.size()) == prefix) return line.substr(prefix.size());
    start = end + 1;
  }
  return std::nullopt;
}

// Whole digits in base 10 or 16, at least one, fitting in 32 bits.
std::optional<std::uint32_t> ReadNumber(std::string_view digits, int base) {
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
  }
  if (value > 0xFFFFFFFFULL) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

std::string KalvoCliPath() { return KALVO_CLI_PATH; }
std::string AvrGccPath() { return KALVO_AVR_GCC_PATH; }
std::string ProbePath() { return KALVO_AVR_PROBE_PATH; }
std::string LoadProbePath() { return KALVO_AVR_LOAD_PROBE_PATH; }
std::string PinProbePath() { return KALVO_AVR_PIN_PROBE_PATH; }
std::string MainSource(MainLoop main) {
  return main == MainLoop::kSleeps ? KALVO_AVR_IDLE_MAIN : KALVO_AVR_BUSY_MAIN;
}

}  // namespace

std::optional<FragmentHeader> ParseHeader(std::string_view fragment) {
  const auto clockLine = LineAfter(fragment, "//系统时钟:");
  const auto topLine = LineAfter(fragment, "//CTC TOP值:0x");
  const auto errorLine = LineAfter(fragment, "//误差:");
  if (!clockLine || !topLine || !errorLine) return std::nullopt;

  constexpr std::string_view kPrescalerMark = "Hz  分频:";
  const std::size_t mark = clockLine->find(kPrescalerMark);
  if (mark == std::string_view::npos) return std::nullopt;
  const auto prescaler = ReadNumber(clockLine->substr(mark + kPrescalerMark.size()), 10);
  const auto top = ReadNumber(*topLine, 16);

  constexpr std::string_view kCyclesWord = "个系统周期";
  // The relative error may follow the cycles on the same line.
  const std::string_view error = *errorLine;
  const std::size_t cyclesWord = error.find(kCyclesWord);
  if (cyclesWord == std::string_view::npos || !prescaler || !top) return std::nullopt;
  return FragmentHeader{*prescaler, *top, std::string(error.substr(0, cyclesWord))};
}

std::optional<std::string> WithPortWriteInHandler(std::string_view fragment) {
  const std::size_t handler = fragment.rfind("\r\nISR(");
  if (handler == std::string_view::npos || fragment.size() < kUserPart.size() ||
      fragment.substr(fragment.size() - kUserPart.size()) != kUserPart) {
    return std::nullopt;
  }
  std::string text(fragment.substr(0, fragment.size() - kUserPart.size()));
  text += "\r\n";
  text += kPortWrite;
  text += "\r\n}\r\n";
  return text;
}

std::string CyclesText(std::uint64_t thousandths) {
  char text[32];
  std::snprintf(text, sizeof text, "%llu.%03llu000",
                static_cast<unsigned long long>(thousandths / 1000),
                static_cast<unsigned long long>(thousandths % 1000));
  return text;
}

SimRig::SimRig(fs::path scratch) : m_scratch(std::move(scratch)) {}

kalvo_test::ProgramRun SimRig::Generate(const std::string& clockText,
                                          const std::string& periodText, const std::string& mcu) {
  std::vector<std::string> argv = {KalvoCliPath(), "--crlf"};
  if (mcu != "atmega8") argv.push_back("--mcu=" + mcu);
  argv.push_back(clockText);
  argv.push_back(periodText);
  return kalvo_test::RunProgram(argv);
}

kalvo_test::ProgramRun SimRig::Cli(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {KalvoCliPath(), "--crlf"};
  argv.insert(argv.end(), args.begin(), args.end());
  return kalvo_test::RunProgram(argv);
}

std::string SimRig::Compile(const std::string& mcu, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {AvrGccPath(), "-mmcu=" + mcu, "-Os",  "-Wall",
                                   "-Wextra",    "-Werror",      "-include", "avr/io.h",
                                   "-include",   "avr/interrupt.h"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const kalvo_test::ProgramRun result = kalvo_test::RunProgram(argv);
  if (result.exitCode == 0) return {};
  std::ostringstream complaint;
  complaint << "avr-gcc";
  for (std::size_t i = 1; i < argv.size(); ++i) complaint << ' ' << argv[i];
  complaint << " exited with " << result.exitCode << ":\n" << result.out << result.err;
  return complaint.str();
}

fs::path SimRig::MainObject(MainLoop main, const std::string& mcu, std::string& complaint) {
  auto found = m_mainObjects.find({main, mcu});
  if (found != m_mainObjects.end()) return found->second;
  const fs::path source = MainSource(main);
  const fs::path object = m_scratch / (source.stem().string() + "-" + mcu + ".o");
  complaint = Compile(mcu, {"-c", source.string(), "-o", object.string()});
  if (complaint.empty()) m_mainObjects.emplace(std::make_pair(main, mcu), object);
  return object;
}

BuildResult SimRig::Build(const std::string& source, const std::string& mcu,
                            const std::string& name, MainLoop main) {
  BuildResult result;
  const fs::path mainObject = MainObject(main, mcu, result.complaint);
  if (!result.complaint.empty()) return result;
  const fs::path sourcePath = m_scratch / (name + ".c");
  WriteFile(sourcePath, source);
  result.elf = m_scratch / (name + ".elf");
  result.complaint =
      Compile(mcu, {sourcePath.string(), mainObject.string(), "-o", result.elf.string()});
  return result;
}

BuiltFragment SimRig::BuildAnswer(const kalvo_test::ProgramRun& answer, const std::string& mcu,
                                    const std::string& name) {
  BuiltFragment result;
  result.text = answer.out;
  if (answer.exitCode != 0) {
    result.complaint =
        "kalvo-cli exited with " + std::to_string(answer.exitCode) + ": " + answer.err;
    return result;
  }
  const auto header = ParseHeader(answer.out);
  const auto source = WithPortWriteInHandler(answer.out);
  if (!header || !source) {
    result.complaint = "no header or no handler to fill in at the end of\n" + answer.out;
    return result;
  }
  result.header = *header;
  const BuildResult built = Build(*source, mcu, name);
  result.elf = built.elf;
  result.complaint = built.complaint;
  return result;
}

ProbeResult SimRig::Measure(const fs::path& elf, const std::string& mcu, std::uint64_t clockHz,
                              unsigned writes, std::uint64_t maxCycles) {
  if (maxCycles == 0) maxCycles = 6 * kLongestPeriod;
  const kalvo_test::ProgramRun run = kalvo_test::RunProgram(
      {ProbePath(), elf.string(), mcu, std::to_string(clockHz), std::to_string(writes),
       std::to_string(maxCycles)});
  ProbeResult result;
  std::istringstream lines(run.out);
  std::string line;
  while (std::getline(lines, line)) {
    unsigned long long cycle = 0;
    if (std::sscanf(line.c_str(), "PORTB %llu", &cycle) == 1) result.writeCycles.push_back(cycle);
  }
  result.complete = run.exitCode == 0 && result.writeCycles.size() == writes;
  if (!result.complete) {
    result.diagnostics = "kalvo_avr_probe exited with " + std::to_string(run.exitCode) + ": " +
                         run.err;
  }
  return result;
}

std::vector<PinChange> ParsePinChanges(std::string_view out) {
  std::vector<PinChange> changes;
  std::istringstream lines{std::string(out)};
  std::string line;
  while (std::getline(lines, line)) {
    unsigned long long cycle = 0;
    unsigned level = 0;
    if (std::sscanf(line.c_str(), "PIN %llu %u", &cycle, &level) == 2) {
      changes.push_back({cycle, level});
    }
  }
  return changes;
}

PinWatch SimRig::WatchPin(const fs::path& elf, const std::string& mcu, std::uint64_t clockHz,
                          char port, unsigned bit, unsigned changes, std::uint64_t maxCycles) {
  const kalvo_test::ProgramRun run = kalvo_test::RunProgram(
      {PinProbePath(), elf.string(), mcu, std::to_string(clockHz), std::string(1, port),
       std::to_string(bit), std::to_string(changes), std::to_string(maxCycles)});
  return {ParsePinChanges(run.out), run.err};
}

LoadResult SimRig::Load(const fs::path& elf, const std::string& mcu, std::uint64_t clockHz,
                          std::uint64_t cycles) {
  const kalvo_test::ProgramRun run = kalvo_test::RunProgram(
      {LoadProbePath(), elf.string(), mcu, std::to_string(clockHz), std::to_string(cycles)});
  LoadResult result;
  // simavr prints notes of its own on stdout; the probe's lines start with
  // their names.
  const std::pair<const char*, std::uint64_t*> fields[] = {{"ENTRIES %llu", &result.entries},
                                                           {"FIRST %llu", &result.firstEntry},
                                                           {"LAST %llu", &result.lastEntry},
                                                           {"MAIN %llu", &result.mainWrites}};
  std::size_t seen = 0;
  std::istringstream lines(run.out);
  std::string line;
  while (std::getline(lines, line)) {
    for (const auto& [format, field] : fields) {
      unsigned long long value = 0;
      if (std::sscanf(line.c_str(), format, &value) == 1) {
        *field = value;
        ++seen;
      }
    }
  }
  result.ran = run.exitCode == 0 && seen == std::size(fields);
  if (!result.ran) {
    result.diagnostics = "kalvo_avr_load_probe exited with " + std::to_string(run.exitCode) +
                         ": " + run.out + run.err;
  }
  return result;
}

}  // namespace kalvo::avrtest
