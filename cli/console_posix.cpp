#include "cli/console.h"

namespace kalvo::cli {

// A Unix command line and terminal carry UTF-8 bytes as they are.
std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

void Write(std::FILE* stream, std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
}

}  // namespace kalvo::cli
