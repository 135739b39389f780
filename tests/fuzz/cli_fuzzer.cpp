// libFuzzer target for kalvo-cli's front door: its whole run (RunCommandLine)
// over argv made of the input, the arguments separated by NUL bytes, with
// the option names, values, units and part names as a dictionary (cli.dict).
// Whatever the arguments hold:
//  - the status is 0, 1 or 2, and stdout and stderr are UTF-8;
//  - 0 prints a non-empty answer and nothing on stderr;
//  - 1 prints a message: "CAPTION: TEXT" on stderr, or with --json one JSON
//    object on stdout;
//  - 2 prints nothing on stdout and, on stderr, a reason on one line and
//    the hint to --help (an unknown part lists the known ones between);
//  - with --json an answer is one JSON object and a line end;
//  - no control character but the line ends reaches stdout (a fragment a
//    user copies), none but LF stderr, and no argument's line break changes
//    the fragment's code: one that ended a comment line would leave the
//    rest as code;
//  - the same arguments give the same bytes again.
// A broken rule prints the arguments and aborts; libFuzzer saves them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/run.h"
#include "core/text/utf8.h"

namespace {

constexpr std::string_view kHint = "Try 'kalvo-cli --help' for more information.\n";

[[noreturn]] void Finding(const char* what, const std::vector<std::string_view>& args,
                          const kalvo::cli::CommandOutput& output) {
  std::fprintf(stderr, "broke a rule: %s\nargs:", what);
  for (const std::string_view arg : args) {
    std::fputs(" [", stderr);
    for (const char c : arg) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte < 0x7F) {
        std::fputc(c, stderr);
      } else {
        std::fprintf(stderr, "\\x%02X", byte);
      }
    }
    std::fputc(']', stderr);
  }
  std::fprintf(stderr, "\nstatus %d\nstdout:\n%s\nstderr:\n%s\n", output.status,
               output.out.c_str(), output.err.c_str());
  std::abort();
}

// The options before "--", where reading stops for an action.
struct Asked {
  bool json = false;
  bool action = false;  // --help, --version or a list
};
Asked AskedOf(const std::vector<std::string_view>& args) {
  Asked asked;
  for (const std::string_view arg : args) {
    if (arg == "--") break;
    if (arg == "--json") asked.json = true;
    if (arg == "--help" || arg == "--version" || arg.starts_with("--list-")) {
      asked.action = true;
      break;
    }
  }
  return asked;
}

// A C0 control other than the line ends, or DEL; a CR only before LF.
bool StrayControl(std::string_view text, bool crAllowed) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') continue;
    if (c == '\r' && crAllowed && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// The lines of `out` that are not comments: the code a user copies.
std::vector<std::string_view> CodeLines(std::string_view out) {
  std::vector<std::string_view> lines;
  while (!out.empty()) {
    const std::size_t end = std::min(out.find('\n'), out.size());
    const std::string_view line = out.substr(0, end);
    if (!line.starts_with("//")) lines.push_back(line);
    out.remove_prefix(std::min(end + 1, out.size()));
  }
  return lines;
}

// An argument whose line break changes the code: the same arguments with
// that argument's line breaks written as spaces, which read alike wherever
// a line break is read at all, answered with other code lines. A line
// break typed into a text the fragment copies would end its comment line
// and leave the rest as code. (Looking for the argument in the output
// instead would find the program's own text: "7\n" ends "0x5E7\n".)
bool LineBreakChangesTheCode(const std::vector<std::string_view>& args,
                             const kalvo::cli::CommandOutput& output) {
  if (output.status != kalvo::cli::kExitText) return false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i].find_first_of("\r\n") == std::string_view::npos) continue;
    std::string spaced(args[i]);
    for (char& c : spaced) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    std::vector<std::string_view> other = args;
    other[i] = spaced;
    const kalvo::cli::CommandOutput answered = kalvo::cli::RunCommandLine(other);
    if (answered.status == kalvo::cli::kExitText &&
        CodeLines(answered.out) != CodeLines(output.out)) {
      return true;
    }
  }
  return false;
}

std::size_t LineCount(std::string_view text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n';
  return lines;
}

// A usage error: the reason on its line, then the hint; after an unknown
// part, "known parts:" and the list of indented lines between.
bool UsageErrorShape(std::string_view err) {
  if (!err.starts_with("kalvo-cli: ") || !err.ends_with(kHint)) return false;
  const std::size_t firstEnd = err.find('\n');
  if (LineCount(err) == 2) return true;
  constexpr std::string_view kListHeading = "known parts:\n";
  if (!err.substr(0, firstEnd).starts_with("kalvo-cli: --mcu \"")) return false;
  std::string_view list = err.substr(firstEnd + 1, err.size() - kHint.size() - firstEnd - 1);
  if (!list.starts_with(kListHeading)) return false;
  list.remove_prefix(kListHeading.size());
  while (!list.empty()) {
    if (!list.starts_with("  ")) return false;
    list.remove_prefix(list.find('\n') + 1);
  }
  return true;
}

bool OneJsonObject(std::string_view out) {
  if (!out.ends_with('\n')) return false;
  const auto value = nlohmann::json::parse(out.substr(0, out.size() - 1), nullptr, false);
  return !value.is_discarded() && value.is_object();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 512) return -1;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  for (std::size_t start = 0; start <= input.size() && args.size() < 24;) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    args.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  const kalvo::cli::CommandOutput output = kalvo::cli::RunCommandLine(args);
  const Asked asked = AskedOf(args);

  if (output.status < 0 || output.status > 2) Finding("an exit status past 2", args, output);
  if (!kalvo::DecodeUtf8(output.out) || !kalvo::DecodeUtf8(output.err)) {
    Finding("output that is not UTF-8", args, output);
  }
  if (StrayControl(output.out, true)) Finding("a control character on stdout", args, output);
  if (StrayControl(output.err, false)) Finding("a control character on stderr", args, output);
  if (LineBreakChangesTheCode(args, output)) {
    Finding("an argument's line break changes the fragment's code", args, output);
  }
  switch (output.status) {
    case kalvo::cli::kExitText:
      if (output.out.empty() || !output.err.empty()) Finding("an answer that is not", args, output);
      if (asked.json && !asked.action && !OneJsonObject(output.out)) {
        Finding("--json without one JSON object", args, output);
      }
      break;
    case kalvo::cli::kExitMessage:
      if (output.out.empty() == output.err.empty()) Finding("a message in two places", args, output);
      if (!output.out.empty() && !OneJsonObject(output.out)) {
        Finding("a message on stdout that is no JSON object", args, output);
      }
      if (!output.err.empty() && (LineCount(output.err) == 0 || !output.err.ends_with('\n') ||
                                  output.err.find(": ") == std::string::npos)) {
        Finding("a message that is not CAPTION: TEXT", args, output);
      }
      break;
    case kalvo::cli::kExitUsage:
      if (!output.out.empty()) Finding("a usage error on stdout", args, output);
      if (!UsageErrorShape(output.err)) Finding("a usage error of another shape", args, output);
      break;
  }
  const kalvo::cli::CommandOutput again = kalvo::cli::RunCommandLine(args);
  if (again.out != output.out || again.err != output.err || again.status != output.status) {
    Finding("the same arguments answered twice differently", args, output);
  }
  return 0;
}
