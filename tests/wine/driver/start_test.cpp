// A copy of Kalvo.exe starts, shows its main dialog with the help text in the
// output box, and ends when closed: for the exe as a release package holds it.

#include <string>

#include "driver.h"
#include "expected.h"
#include "suites.h"

namespace kalvo::wine {

void CheckStarts(const Options& options, CChecks& checks) {
  CKalvoProcess kalvo;
  if (!kalvo.Start(options.exe, checks)) return;
  const std::wstring caption = TextOf(kalvo.Dialog()).value_or(L"");
  checks.Expect(caption.rfind(expected::kMainCaptionStart, 0) == 0,
                L"caption starts with \"" + expected::kMainCaptionStart + L"\"", Visible(caption));
  std::wstring output;
  const bool help = WaitFor(
      [&] {
        output = TextOf(kalvo.Item(kOutput)).value_or(L"");
        return output.rfind(expected::kHelpStart, 0) == 0;
      },
      5000);
  checks.Expect(help, L"the output box shows the help text", Visible(output));
  PostMessageW(kalvo.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
  checks.Expect(kalvo.WaitExit(30000), L"Kalvo.exe ends when closed");
}

}  // namespace kalvo::wine
