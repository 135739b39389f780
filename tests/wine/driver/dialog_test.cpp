// The main dialog and the About box of the running Kalvo.exe, driven through
// their windows, the keyboard and the mouse.

#include <string>
#include <vector>

#include "driver.h"
#include "expected.h"
#include "suites.h"

namespace kalvo::wine {

namespace {

// Checks the help text in two steps: the opening lines must match kHelpStart exactly, while the
// last line is judged by its shape alone. A mismatch in the first step ends the check, because the
// cut at start.size() would then fall at an arbitrary place.
void CheckHelpText(CChecks& checks, const std::wstring& what, const std::wstring& text) {
  const std::wstring& start = expected::kHelpStart;
  if (!checks.Equal(what + L": help text lines 1 to 6", start, text.substr(0, start.size())))
    return;
  // The comparison above passed, so text is at least start.size() long and substr cannot throw
  // std::out_of_range.
  const std::wstring last = text.substr(start.size());
  const std::size_t end = last.find(L"\r\n");
  // The first CR LF must also be the final two characters, which rules out a second line.
  // "abc\r\n" has end 3 and size 5 and passes; "abc\r\nd\r\n" also has end 3 but size 8 and fails.
  // npos is tested separately because npos + 2 wraps round to 1.
  checks.Expect(end != std::wstring::npos && end + 2 == last.size() && end > 0 &&
                    end <= expected::kHelpLastLineMax,
                what + L": help text line 7 is one line of 1 to 48 characters ended by CR LF",
                Visible(last));
}

// A control that gives no text yields a visible marker instead of an empty string, so a check that
// expects an empty box cannot pass by mistake.
std::wstring BoxText(const CKalvoProcess& kalvo, int id) {
  return TextOf(kalvo.Item(id)).value_or(L"<no answer>");
}

// Waits for the output box to show `expected`; false (and the text seen) when it does not in 5 s.
bool WaitForOutput(const CKalvoProcess& kalvo, const std::wstring& expected, std::wstring& seen) {
  // Each poll overwrites seen, so after a timeout it holds the last text read and the caller can
  // report it.
  return WaitFor(
      [&] {
        seen = BoxText(kalvo, kOutput);
        return seen == expected;
      },
      5000);
}

// Compares the sums of opposite edges, which are twice the centres, so that no half pixel is lost
// by dividing. The tolerance of 2 is therefore one pixel: inner 100..301 in outer 0..400 gives dx
// 1 and passes, inner 103..301 gives dx 4 and fails.
bool Centred(const RECT& inner, const RECT& outer) {
  const long dx = (inner.left + inner.right) - (outer.left + outer.right);
  const long dy = (inner.top + inner.bottom) - (outer.top + outer.bottom);
  return dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2;
}

std::wstring RectText(const RECT& r) {
  return L"(" + std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L")-(" +
         std::to_wstring(r.right) + L"," + std::to_wstring(r.bottom) + L")";
}

// Closes any dialog of the process besides the main one, so that one failure
// does not block the checks after it.
void CloseStrayBoxes(const CKalvoProcess& kalvo) {
  // The list contains the main dialog too, hence the test here and the wait below for a count of
  // at most 1. The command is posted, so a box that no longer answers cannot block the driver.
  for (HWND box : DialogsOf(kalvo.Id(), nullptr)) {
    if (box != kalvo.Dialog()) PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
  }
  WaitFor([&] { return DialogsOf(kalvo.Id(), nullptr).size() <= 1; }, 3000);
}

// Must run before the other checks, since it reads the default texts and the initial focus, which
// clicks and keys would change. The probe report is handed back so that CheckSystemMenu can use
// the same one.
std::optional<ProbeReport> CheckStart(const CKalvoProcess& kalvo, const Options& options,
                                      CChecks& checks) {
  checks.Section(L"start state");
  HWND dialog = kalvo.Dialog();
  const std::wstring caption = TextOf(dialog).value_or(L"");
  // rfind with position 0 can match only at the beginning, which makes it a prefix test. The size
  // comparison then demands at least one more character after the prefix.
  checks.Expect(caption.rfind(expected::kMainCaptionStart, 0) == 0 &&
                    caption.size() > expected::kMainCaptionStart.size(),
                L"caption is \"" + expected::kMainCaptionStart + L"\" and an address",
                Visible(caption));
  checks.Equal(L"clock box at start", expected::kDefaultClock, BoxText(kalvo, kClock));
  checks.Equal(L"period box at start", expected::kDefaultPeriod, BoxText(kalvo, kPeriod));
  CheckHelpText(checks, L"output box at start", BoxText(kalvo, kOutput));
  checks.Expect(FocusOf(dialog) == kalvo.Item(kClock), L"the clock box has the focus at start",
                L"focus on " + Hex(reinterpret_cast<UINT_PTR>(FocusOf(dialog))) + L", clock box " +
                    Hex(reinterpret_cast<UINT_PTR>(kalvo.Item(kClock))));

  // Asked from inside the process: Wine answers WM_GETICON from another process with 0.
  const auto report = RunProbe(kalvo.Handle(), options.probe, checks);
  // A missing report and a report without the dialog both end up as a null pointer, so one check
  // covers them. The pointer refers into report and is valid only as long as that object is.
  const ProbeReport::Window* inside = report ? report->Find(dialog) : nullptr;
  if (checks.Expect(inside != nullptr, L"the probe sees the main dialog")) {
    // The test for non-zero is needed because two missing icons, both 0, would also compare equal.
    checks.Expect(inside->bigIcon != 0 && inside->bigIcon == inside->smallIcon,
                  L"big and small window icon are the one icon loaded",
                  L"big " + Hex(inside->bigIcon) + L", small " + Hex(inside->smallIcon));
  }

  const LONG style = GetWindowLongW(dialog, GWL_STYLE);
  const LONG exStyle = GetWindowLongW(dialog, GWL_EXSTYLE);
  // WS_CAPTION is made of two bits, so the wanted styles are compared with the full mask; a plain
  // non-zero test would accept a window that has just a border. For the unwanted styles one set
  // bit is enough to fail.
  checks.Expect((style & (WS_CAPTION | WS_SYSMENU)) == (WS_CAPTION | WS_SYSMENU) &&
                    !(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)),
                L"window has caption and system menu, no minimise, maximise or sizing border",
                L"style " + Hex(static_cast<DWORD>(style)));
  checks.Expect((exStyle & WS_EX_APPWINDOW) != 0, L"window is an application window",
                L"extended style " + Hex(static_cast<DWORD>(exStyle)));

  RECT window{}, work{};
  GetWindowRect(dialog, &window);
  // The work area is the primary monitor's screen without the taskbar, so the centre can differ
  // from that of the whole screen.
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  checks.Expect(Centred(window, work), L"main dialog centred in the work area " + RectText(work),
                RectText(window));
  return report;
}

// Never fills in the clock and period boxes itself: the expected example holds only while they
// still have their default texts.
void CheckGenerateAndHelp(const CKalvoProcess& kalvo, const Options& options, CChecks& checks) {
  checks.Section(L"Generate and Help/About");
  std::wstring seen;
  PostMessageW(kalvo.Item(kGenerate), BM_CLICK, 0, 0);
  // After a success the expected text is compared with itself and passes; after a timeout the last
  // text seen goes in, so the failure shows what the box really held.
  checks.Equal(L"output after Generate on the default boxes", expected::kDefaultExample,
               WaitForOutput(kalvo, expected::kDefaultExample, seen) ? expected::kDefaultExample
                                                                    : seen);
  Screenshot(options.outDir, L"main-after-generate", checks);

  PostMessageW(kalvo.Item(kHelpAbout), BM_CLICK, 0, 0);
  // The result of the wait is not used, because the check that follows reads the box again and
  // reports a wrong or late text in detail.
  WaitFor([&] { return BoxText(kalvo, kOutput).rfind(expected::kHelpStart, 0) == 0; }, 5000);
  CheckHelpText(checks, L"output after Help/About", BoxText(kalvo, kOutput));
  // Two signs of a new window are tested: a modal box would disable the main dialog, and another
  // dialog would raise the count above 1.
  checks.Expect(IsWindowEnabled(kalvo.Dialog()) && DialogsOf(kalvo.Id(), nullptr).size() == 1,
                L"Help/About opens no window");

  // Enter on a focused push button presses that button and leaves the dialog open.
  checks.Expect(BringToFront(kalvo.Dialog()), L"the main dialog comes to the front");
  // Enter anywhere else would end the program: go no further without the focus.
  if (!checks.Expect(ClickAndFocus(kalvo.Item(kPeriod)), L"a click puts the focus in the period box",
                     L"focus on " + Hex(reinterpret_cast<UINT_PTR>(FocusOf(kalvo.Dialog())))))
    return;
  PressKey(VK_TAB);
  if (!checks.Expect(
          WaitFor([&] { return FocusOf(kalvo.Dialog()) == kalvo.Item(kGenerate); }, 3000),
          L"Tab from the period box moves the focus to Generate"))
    return;
  // Emptied first, so that the example found afterwards must come from the Enter key and not from
  // an earlier run.
  SetText(kalvo.Item(kOutput), L"");
  PressKey(VK_RETURN);
  checks.Expect(WaitForOutput(kalvo, expected::kDefaultExample, seen),
                L"Enter on the focused Generate button generates", Visible(seen));
  checks.Expect(kalvo.Running(), L"Enter on the focused Generate button leaves the program running");
}

// Each row fills both boxes, presses Generate and expects one message box, after which the three
// text boxes must be as they were. A row sets its own input, so a failed row does not spoil the
// next.
void CheckMessages(const CKalvoProcess& kalvo, CChecks& checks) {
  checks.Section(L"message boxes");
  struct Row {
    const wchar_t* name;
    std::wstring clock;
    std::wstring period;
    expected::Message message;
  };
  const Row rows[] = {
      {L"empty clock", L"", L"1000", expected::kEmptyOrZero},
      {L"clock 0, empty period", L"0", L"", expected::kEmptyOrZero},
      {L"clock -5", L"-5", L"1000", expected::kNegative},
      {L"period -5", L"7372800", L"-5", expected::kNegative},
      {L"16000000 Hz, 5000 ms", L"16000000", L"5000", expected::kNoSetting},
  };
  // The last row stands for input that is well formed but cannot be met: 16,000,000 Hz for 5000 ms
  // is 80,000,000 clock cycles.
  for (const Row& row : rows) {
    const std::wstring name = row.name;
    SetText(kalvo.Item(kClock), row.clock);
    SetText(kalvo.Item(kPeriod), row.period);
    // Read after the inputs are set and before the click, so that a difference found later is due
    // to Generate.
    const std::wstring before = BoxText(kalvo, kOutput);
    // Posted, not sent: the click handler opens a modal box, and SendMessage would not return
    // until that box was closed, which is the job of the lines below.
    PostMessageW(kalvo.Item(kGenerate), BM_CLICK, 0, 0);
    const auto box = WaitForBox(kalvo.Id(), kalvo.Dialog(), 5000);
    if (!checks.Expect(box.has_value(), name + L": a message box owned by the dialog within 5 s")) {
      CloseStrayBoxes(kalvo);
      continue;
    }
    checks.Equal(name + L": caption", row.message.caption, box->caption);
    checks.Equal(name + L": text", row.message.text, box->text);
    checks.Expect(box->buttons.size() == 1 && box->buttons[0].first == IDOK,
                  name + L": one button, OK",
                  std::to_wstring(box->buttons.size()) + L" buttons" +
                      (box->buttons.empty() ? L"" : L", first id " +
                                                        std::to_wstring(box->buttons[0].first)));
    checks.Equal(name + L": icons shown", 0, static_cast<std::uint64_t>(box->icons));
    // Has to be tested before OK is pressed, since the dialog is disabled only while the box is
    // up.
    checks.Expect(!IsWindowEnabled(kalvo.Dialog()), name + L": main dialog disabled under the box");
    checks.Expect(CloseBox(box->window, IDOK, 5000), name + L": OK closes the box");
    checks.Expect(WaitFor([&] { return IsWindowEnabled(kalvo.Dialog()) != FALSE; }, 3000),
                  name + L": main dialog enabled again");
    checks.Equal(name + L": output box unchanged", before, BoxText(kalvo, kOutput));
    checks.Equal(name + L": clock box unchanged", row.clock, BoxText(kalvo, kClock));
    checks.Equal(name + L": period box unchanged", row.period, BoxText(kalvo, kPeriod));
  }
  // The last row leaves 16000000 and 5000 in the boxes, so the defaults are put back for the
  // checks that follow.
  SetText(kalvo.Item(kClock), expected::kDefaultClock);
  SetText(kalvo.Item(kPeriod), expected::kDefaultPeriod);
}

// Works on the menu as the probe recorded it during CheckStart and does not ask the running window
// again. At least two items are required because the code below takes the last one and the one
// before it.
void CheckSystemMenu(const CKalvoProcess& kalvo, const std::optional<ProbeReport>& report,
                     CChecks& checks) {
  checks.Section(L"system menu");
  const ProbeReport::Window* window = report ? report->Find(kalvo.Dialog()) : nullptr;
  const std::vector<ProbeReport::MenuItem>* menu = window ? &window->systemMenu : nullptr;
  if (!checks.Expect(menu && menu->size() >= 2, L"the main dialog has a system menu of two items or more"))
    return;
  std::wstring listing;
  for (const auto& item : *menu)
    listing += L"[" + Hex(item.id) + L" " + Hex(item.type) + L" " + Visible(item.text) + L"] ";
  checks.Note(L"system menu: " + listing);
  const auto& last = menu->back();
  const auto& before = (*menu)[menu->size() - 2];
  checks.Equal(L"last system-menu item: command", kAboutCommand, last.id);
  checks.Equal(L"last system-menu item: text", expected::kAboutMenuText, last.text);
  // MFT_STRING is 0 and cannot be tested as a bit. A string item is recognised by the separator,
  // bitmap and owner-draw bits all being clear, while other flags may be set.
  checks.Equal(L"last system-menu item: a string item", MFT_STRING,
               last.type & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW));
  checks.Expect((before.type & MFT_SEPARATOR) != 0, L"a separator before the About item",
                Hex(before.type));
}

// Recognises the box by its caption and skips the main dialog. Gives nullptr when no such window
// appears within ms milliseconds.
HWND FindAbout(const CKalvoProcess& kalvo, DWORD ms) {
  HWND about = nullptr;
  WaitFor(
      [&] {
        for (HWND window : DialogsOf(kalvo.Id(), nullptr)) {
          if (window != kalvo.Dialog() && TextOf(window).value_or(L"") == expected::kAboutCaption)
            about = window;
        }
        return about != nullptr;
      },
      ms);
  return about;
}

// Waits for the framework's "Failed to launch help." box, checks it and closes it.
void CheckHelpRefused(const CKalvoProcess& kalvo, const std::wstring& where, CChecks& checks) {
  std::optional<BoxContents> box;
  WaitFor(
      [&] {
        for (HWND window : DialogsOf(kalvo.Id(), nullptr)) {
          // The box is picked out by the text of its child 0xFFFF, so the main dialog or an open
          // About box is not taken for it.
          HWND text = GetDlgItem(window, 0xFFFF);
          if (text && TextOf(text).value_or(L"") == expected::kHelpFailed) {
            // The owner is read from the window found, which lets the same function serve F1
            // pressed in the main dialog and in the About box.
            box = WaitForBox(kalvo.Id(), GetWindow(window, GW_OWNER), 1000);
            return box.has_value();
          }
        }
        // A program that has ended cannot show the box any more, so the wait stops early. box is
        // then still empty, and the check below reports that the program ended.
        return !kalvo.Running();
      },
      10000);
  if (!checks.Expect(box.has_value(), L"F1 " + where + L": \"" + expected::kHelpFailed +
                                          L"\" box within 10 s",
                     kalvo.Running() ? L"no such box" : L"the program ended")) {
    CloseStrayBoxes(kalvo);
    return;
  }
  // Caption and icon count are only logged; the text, the single OK button and the closing are
  // what is checked.
  checks.Note(L"F1 " + where + L": box caption " + Visible(box->caption) + L", icons shown " +
              std::to_wstring(box->icons));
  checks.Expect(box->buttons.size() == 1 && box->buttons[0].first == IDOK,
                L"F1 " + where + L": the box has one button, OK");
  checks.Expect(CloseBox(box->window, IDOK, 5000), L"F1 " + where + L": OK closes the box");
  checks.Expect(kalvo.Answers(), L"F1 " + where + L": the program still answers");
}

// Opens the About box in three ways and runs the same checks on it each time. The state of the
// three text boxes is recorded before each opening and compared after the closing.
void CheckAbout(const CKalvoProcess& kalvo, const Options& options, CChecks& checks) {
  checks.Section(L"About box");
  enum class Way { kPostedCommand, kCommandWithLowBits, kKeyboard };
  struct Row {
    const wchar_t* name;
    Way way;
  };
  const Row rows[] = {
      {L"system command 0x0010", Way::kPostedCommand},
      {L"system command 0x001F (low four bits ignored)", Way::kCommandWithLowBits},
      // Wine's own system menu holds "&About Wine" too, so the access key A
      // picks that one; the About entry is the last item, one Up away.
      {L"Alt+Space, Up, Enter", Way::kKeyboard},
  };
  // Cleared only at the end of a completed row. If the first way fails to open the box, the next
  // row still takes the screenshot and tries F1.
  bool first = true;
  for (const Row& row : rows) {
    const std::wstring name = row.name;
    const std::wstring clock = BoxText(kalvo, kClock);
    const std::wstring period = BoxText(kalvo, kPeriod);
    const std::wstring output = BoxText(kalvo, kOutput);
    switch (row.way) {
      case Way::kPostedCommand:
        PostMessageW(kalvo.Dialog(), WM_SYSCOMMAND, kAboutCommand, 0);
        break;
      case Way::kCommandWithLowBits:
        // Windows uses the low four bits of a system command itself, so a program must mask them
        // before comparing: 0x001F & 0xFFF0 is 0x0010, the About command.
        PostMessageW(kalvo.Dialog(), WM_SYSCOMMAND, kAboutCommand | 0xF, 0);
        break;
      case Way::kKeyboard:
        checks.Expect(BringToFront(kalvo.Dialog()), name + L": the main dialog comes to the front");
        PressKey(VK_SPACE, VK_MENU);
        // Up and Enter are for the menu's own loop: keys that come before it runs
        // go to the dialog instead, so wait for the menu rather than for a time.
        checks.Expect(WaitFor([&kalvo] { return MenuShowing(kalvo.Id()); }, 5000),
                      name + L": Alt+Space opens the system menu");
        PressKey(VK_UP);
        Sleep(100);
        PressKey(VK_RETURN);
        break;
    }
    HWND about = FindAbout(kalvo, 5000);
    if (!checks.Expect(about != nullptr, name + L": About box \"" + expected::kAboutCaption +
                                             L"\" opens within 5 s")) {
      CloseStrayBoxes(kalvo);
      continue;
    }
    checks.Expect(GetWindow(about, GW_OWNER) == kalvo.Dialog(), name + L": owned by the main dialog");
    checks.Expect(!IsWindowEnabled(kalvo.Dialog()), name + L": main dialog disabled while it is open");
    RECT aboutRect{}, mainRect{};
    GetWindowRect(about, &aboutRect);
    GetWindowRect(kalvo.Dialog(), &mainRect);
    checks.Expect(Centred(aboutRect, mainRect), name + L": centred over the main dialog " +
                                                    RectText(mainRect),
                  RectText(aboutRect));
    // Collects the texts of the children once, so the version line is found by its full text and
    // no control id has to be known.
    std::vector<std::wstring> texts;
    for (HWND child : ChildrenOf(about)) texts.push_back(TextOf(child).value_or(L""));
    auto shows = [&](const std::wstring& text) {
      for (const auto& t : texts)
        if (t == text) return true;
      return false;
    };
    checks.Expect(shows(expected::kAboutVersionLine),
                  name + L": shows \"" + expected::kAboutVersionLine + L"\"");
    checks.Equal(name + L": OK button text", expected::kOkButton,
                 TextOf(GetDlgItem(about, IDOK)).value_or(L""));

    if (first) {
      // Taken before F1 is pressed, so that the help message does not cover the box in the
      // picture.
      Screenshot(options.outDir, L"about-box", checks);
      checks.Expect(BringToFront(about), L"the About box comes to the front");
      PressKey(VK_F1);
      CheckHelpRefused(kalvo, L"in the About box", checks);
      // Closing the help message must not take its owner with it; the OK below also needs the
      // About box to be still there.
      checks.Expect(IsWindowVisible(about) != FALSE, L"About box stays open after the help message");
      checks.Expect(CloseBox(about, IDOK, 5000), name + L": OK closes it");
    } else {
      checks.Expect(BringToFront(about), name + L": the About box comes to the front");
      PressKey(VK_RETURN);
      checks.Expect(WaitFor([about] { return !IsWindow(about); }, 5000),
                    name + L": Enter (OK, the default button) closes it");
    }
    first = false;
    // Needed before the next row as well: a disabled main dialog takes no keyboard input, so
    // Alt+Space would not reach it.
    checks.Expect(WaitFor([&] { return IsWindowEnabled(kalvo.Dialog()) != FALSE; }, 3000),
                  name + L": main dialog enabled after OK");
    checks.Equal(name + L": clock box unchanged", clock, BoxText(kalvo, kClock));
    checks.Equal(name + L": period box unchanged", period, BoxText(kalvo, kPeriod));
    checks.Equal(name + L": output box unchanged", output, BoxText(kalvo, kOutput));
  }
}

void CheckHelpKey(const CKalvoProcess& kalvo, CChecks& checks) {
  checks.Section(L"F1 in the main dialog");
  checks.Expect(BringToFront(kalvo.Dialog()), L"the main dialog comes to the front");
  PressKey(VK_F1);
  CheckHelpRefused(kalvo, L"in the main dialog", checks);
  checks.Expect(IsWindowEnabled(kalvo.Dialog()) != FALSE, L"main dialog enabled after the help message");
}

// Each way out, on a copy of its own, while the first copy stays open.
void CheckWaysOut(const Options& options, const CKalvoProcess& first, CChecks& checks) {
  checks.Section(L"ways out");
  struct Row {
    const wchar_t* name;
    int focus;  // control to click first, 0 for none
    WORD key;   // key to press, 0 for the system menu's close command
  };
  const Row rows[] = {
      {L"Enter in the clock box", kClock, VK_RETURN},
      {L"Enter in the period box", kPeriod, VK_RETURN},
      {L"Esc in the clock box", kClock, VK_ESCAPE},
      {L"Esc in the output box", kOutput, VK_ESCAPE},
      {L"Close command of the system menu", 0, 0},
  };
  for (const Row& row : rows) {
    const std::wstring name = row.name;
    // Declared inside the loop, so each row works on a process of its own and a way out that fails
    // is not carried into the next row.
    CKalvoProcess kalvo;
    if (!kalvo.Start(options.exe, checks)) continue;
    if (row.key) {
      // Keys sent while another copy is in front would end that one.
      if (!checks.Expect(BringToFront(kalvo.Dialog()), name + L": the new copy comes to the front"))
        continue;
      checks.Expect(ClickAndFocus(kalvo.Item(row.focus)), name + L": a click gives the box the focus");
      PressKey(row.key);
    } else {
      // The message is posted to the window's handle, so this row needs neither the foreground nor
      // the focus.
      PostMessageW(kalvo.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    checks.Expect(kalvo.WaitExit(5000), name + L": the program ends within 5 s",
                  kalvo.Running() ? L"still running" : L"");
  }
  checks.Expect(first.Answers(), L"the first copy still runs and answers after the others ended");
}

// The check passes on one result code, ERROR_FILE_NOT_FOUND. Another error, such as denied access,
// fails it, because it would not prove that the key is missing.
void CheckRegistry(CChecks& checks) {
  checks.Section(L"registry");
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\应用程序向导生成的本地应用程序", 0,
                                    KEY_READ, &key);
  if (opened == ERROR_SUCCESS) RegCloseKey(key);
  checks.Equal(L"HKCU\\Software\\应用程序向导生成的本地应用程序 does not exist", ERROR_FILE_NOT_FOUND,
               static_cast<std::uint64_t>(opened));
}

}  // namespace

// Runs the checks in sequence on one copy of the program, each relying on the earlier ones to
// leave the main dialog open, enabled and without stray boxes. If that copy does not start,
// nothing else is checked, the registry included.
void CheckDialog(const Options& options, CChecks& checks) {
  {
    CKalvoProcess kalvo;
    if (!kalvo.Start(options.exe, checks)) return;
    const auto report = CheckStart(kalvo, options, checks);
    CheckGenerateAndHelp(kalvo, options, checks);
    CheckMessages(kalvo, checks);
    CheckSystemMenu(kalvo, report, checks);
    CheckAbout(kalvo, options, checks);
    CheckHelpKey(kalvo, checks);
    CheckWaysOut(options, kalvo, checks);
    // The copies started by CheckWaysOut were brought to the front, and a key goes to whichever
    // window is in front, so the first copy must come back before Esc is pressed.
    checks.Expect(BringToFront(kalvo.Dialog()), L"the first copy comes to the front");
    PressKey(VK_ESCAPE);
    checks.Expect(kalvo.WaitExit(5000), L"Esc ends the first copy");
  }
  // Comes after the first copy was told to end, so that a key written during shutdown would be
  // noticed too.
  CheckRegistry(checks);
}

}  // namespace kalvo::wine
