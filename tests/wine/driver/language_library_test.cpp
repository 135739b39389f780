// A language library dropped beside the exe (KalvoLOC.dll): Kalvo takes its
// dialog templates and string 101 from it, the help text still from the exe,
// and maps it as data only, so that none of its code runs.

#include <string>

#include "driver.h"
#include "expected.h"
#include "suites.h"

namespace kalvo::wine {

namespace {

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Removes a file when it goes out of scope.
class CRemoveFile {
 public:
  explicit CRemoveFile(std::wstring path) : m_path(std::move(path)) {}
  CRemoveFile(const CRemoveFile&) = delete;
  CRemoveFile& operator=(const CRemoveFile&) = delete;
  ~CRemoveFile() { DeleteFileW(m_path.c_str()); }

 private:
  std::wstring m_path;
};

}  // namespace

void CheckLanguageLibrary(const Options& options, CChecks& checks) {
  checks.Section(L"language library beside the exe");
  const std::wstring exeDir = DirectoryOf(options.exe);
  const std::wstring library = exeDir + L"\\KalvoLOC.dll";
  const std::wstring source = DirectoryOf(options.probe) + L"\\kalvo_wine_satellite.dll";
  if (!checks.Expect(CopyFileW(source.c_str(), library.c_str(), FALSE) != FALSE,
                     L"copy the test library to " + library,
                     L"error " + std::to_wstring(GetLastError())))
    return;
  const CRemoveFile removeLibrary(library);

  CKalvoProcess kalvo;
  if (!kalvo.Start(options.exe, checks)) return;
  // The library's DllMain, were it run, would write this report beside it.
  const std::wstring report = exeDir + L"\\probe-" + std::to_wstring(kalvo.Id()) + L".txt";
  const CRemoveFile removeReport(report);

  checks.Equal(L"caption from the library's main dialog", L"Kalvo language library",
               TextOf(kalvo.Dialog()).value_or(L"<no answer>"));
  const std::wstring output = TextOf(kalvo.Item(kOutput)).value_or(L"<no answer>");
  checks.Equal(L"help text from the exe itself, not from the library", expected::kHelpStart,
               output.substr(0, expected::kHelpStart.size()));

  const auto probe = RunProbe(kalvo.Handle(), options.probe, checks);
  const ProbeReport::Window* window = probe ? probe->Find(kalvo.Dialog()) : nullptr;
  const bool hasMenu = window && !window->systemMenu.empty();
  checks.Equal(L"system-menu About entry from the library's string 101",
               L"About from the library(&A)...",
               hasMenu ? window->systemMenu.back().text : L"<no system menu>");

  checks.Expect(!WaitFor([&] { return Exists(report); }, 2000),
                L"no code of the library ran (its DllMain would have written " + report + L")");
  PostMessageW(kalvo.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
  checks.Expect(kalvo.WaitExit(5000), L"the program ends when closed");
}

}  // namespace kalvo::wine
