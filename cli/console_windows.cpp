#include "cli/console.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <climits>

#include "core/text/utf8.h"

namespace kalvo::cli {
namespace {

std::string Utf8Of(const wchar_t* text) {
  std::u16string utf16;
  for (; *text != L'\0'; ++text) utf16.push_back(static_cast<char16_t>(*text));
  return EncodeUtf8(utf16);
}

// The console a stream writes to, or nullptr when it goes to a file or a
// pipe (GetConsoleMode succeeds on console handles only).
HANDLE ConsoleOf(std::FILE* stream) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return nullptr;
  return GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// Writes the text as UTF-16; false when the console took none of it.
bool WriteToConsole(HANDLE console, std::string_view utf8) {
  if (utf8.empty()) return true;
  if (utf8.size() > static_cast<std::size_t>(INT_MAX)) return false;
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  if (length <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length) != length) {
    return false;
  }
  // A console may take less than it was given; the rest follows.
  std::size_t done = 0;
  while (done < wide.size()) {
    DWORD written = 0;
    const auto left = static_cast<DWORD>(wide.size() - done);
    if (!WriteConsoleW(console, wide.data() + done, left, &written, nullptr) || written == 0) {
      return done > 0;
    }
    done += written;
  }
  return true;
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8Of(wide[i]));
  LocalFree(wide);
  return args;
}

void Write(std::FILE* stream, std::string_view utf8) {
  if (HANDLE console = ConsoleOf(stream)) {
    if (WriteToConsole(console, utf8)) return;
  }
  // The bytes as they are: in text mode the C runtime would put a CR before
  // every LF, CR LF included. (Should the mode not change, fwrite's own
  // failure is what fflush reports.)
  _setmode(_fileno(stream), _O_BINARY);
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
}

}  // namespace kalvo::cli
