#pragma once
// Where kalvo-cli meets the system it runs on: how its arguments arrive and
// how its text goes out. The rest of kalvo-cli is the same on Linux and
// Windows; this has one implementation for each (console_posix.cpp,
// console_windows.cpp).

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kalvo::cli {

// The arguments after the program name, in UTF-8. On Linux, argv as given.
// On Windows argv holds the ANSI code page's bytes, which have no room for
// most Chinese characters or for full-width digits, so the arguments are
// split again from GetCommandLineW's UTF-16 and converted. Example:
// kalvo-cli １６００００００ 1000 -> {"１６００００００", "1000"}. Should the
// command line not split (out of memory), argv is used as it is.
[[nodiscard]] std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Writes UTF-8 text to stdout or stderr. A Windows console gets it through
// WriteConsoleW, so Chinese shows whatever the console's code page is; a
// file or a pipe gets the bytes unchanged, and so does every stream on
// Linux. A failed write leaves the stream's error state for fflush to report.
void Write(std::FILE* stream, std::string_view utf8);

}  // namespace kalvo::cli
