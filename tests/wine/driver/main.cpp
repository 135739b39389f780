// Wine test driver for Kalvo.exe. Run under Wine by wine-test.sh:
//   kalvo_wine_driver resources|dialog|soak|language-library|starts|warm-up EXE PROBE_DLL OUT_DIR
// Paths may be Unix paths. Prints each failure; exits 1 when any check failed.

#include <windows.h>

#include <cstdlib>
#include <string>

#include "driver.h"
#include "suites.h"

int wmain(int argc, wchar_t** argv) {
  using namespace kalvo::wine;
  const std::wstring usage = L"usage: kalvo_wine_driver resources|dialog|soak|language-library|starts|warm-up EXE PROBE_DLL OUT_DIR";
  if (argc != 5) {
    Print(usage);
    return 2;
  }
  const std::wstring run = argv[1];
  const Options options{WindowsPath(argv[2]), WindowsPath(argv[3]), WindowsPath(argv[4])};
  CChecks checks;
  const ULONGLONG start = GetTickCount64();
  if (run == L"resources") {
    CheckResources(options, checks);
  } else if (run == L"dialog") {
    CheckDialog(options, checks);
  } else if (run == L"soak") {
    Soak(options, checks);
  } else if (run == L"language-library") {
    CheckLanguageLibrary(options, checks);
  } else if (run == L"starts") {
    CheckStarts(options, checks);
  } else if (run == L"warm-up") {
    // A first start in a new prefix makes Wine build its font cache and
    // desktop; later runs should not have that in their timings.
    CKalvoProcess kalvo;
    if (kalvo.Start(options.exe, checks)) {
      PostMessageW(kalvo.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
      checks.Expect(kalvo.WaitExit(30000), L"warm-up: Kalvo.exe ends when closed");
    }
  } else {
    Print(usage);
    return 2;
  }
  Print(L"== " + run + L": " + std::to_wstring(checks.Count()) + L" checks, " +
        std::to_wstring(checks.Failures()) + L" failed, " +
        std::to_wstring((GetTickCount64() - start) / 1000.0) + L" s");
  return checks.Failures() == 0 && checks.Count() > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
