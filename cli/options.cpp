#include "cli/options.h"

#include "cli/usage.h"
#include "cli/utf8.h"

namespace kalvo::cli {
namespace {

ParsedCommandLine Failure(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
  Options options;
  std::vector<std::string_view> boxes;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "--list-mcus") {
      options.action = arg == "--help" ? Action::kHelp : Action::kListParts;
      return {options, {}};
    }
    if (arg == "--mcu" || arg.substr(0, 6) == "--mcu=") {
      std::string_view name;
      if (arg == "--mcu") {
        if (i + 1 == args.size()) return Failure(UsageText());
        name = args[++i];
      } else {
        name = arg.substr(6);
      }
      const auto decoded = DecodeUtf8(name);
      const auto part = decoded ? kalvo::FindAvrPart(*decoded) : std::nullopt;
      if (!part) return Failure(UnknownPartText(name));
      options.part = *part;
    } else if (arg == "--table") {
      options.table = true;
    } else if (arg == "--table-only") {
      options.table = true;
      options.code = false;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--crlf") {
      options.crlf = true;
    } else if (arg.size() > 2 && arg.substr(0, 2) == "--") {
      return Failure(UsageText());
    } else {
      boxes.push_back(arg);
    }
  }
  if (boxes.size() != 2) return Failure(UsageText());
  auto clockText = DecodeUtf8(boxes[0]);
  auto periodText = DecodeUtf8(boxes[1]);
  if (!clockText || !periodText) return Failure(UsageText());
  options.clockText = std::move(*clockText);
  options.periodText = std::move(*periodText);
  return {options, {}};
}

}  // namespace kalvo::cli
