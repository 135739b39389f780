/*
 * Drives a GUI program in another process and records what it shows. CChecks counts and prints
 * results; the free functions find the program's windows, read them by messages with a time limit,
 * and send input through the system queue. CKalvoProcess::Start must succeed before its dialog, id
 * or handle are of use, since the window searches filter by that process id. Nearly all waiting
 * goes through WaitFor, which polls a condition until a deadline. RunProbe and Screenshot exchange
 * files with a partner instead: the probe DLL creates a report, the script deletes a request.
 */
#include "driver.h"

#include <cstdio>
#include <cwchar>
#include <sstream>

namespace kalvo::wine {

namespace {

// Limit for one message, not for one function: TextOf sends two, so it can take up to 10 s before
// it gives up.
constexpr UINT kAnswerMs = 5000;

// Converts in two passes: the first call only measures, the second fills a string of exactly that
// size. The length is passed explicitly, so no terminator is counted or written. Empty text
// returns early because WideCharToMultiByte treats a length of 0 as an error.
std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

}  // namespace

void Print(const std::wstring& text) {
  const std::string bytes = Utf8(text + L"\n");
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  // Flushed per line, so the log is complete up to the last message even if the driver is killed
  // or hangs later.
  std::fflush(stdout);
}

std::wstring Visible(const std::wstring& text, std::size_t limit) {
  std::wstring out = L"\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The limit applies to the escaped output with its opening quote, not to the source text, so
    // 300 line feeds already reach a limit of 600. The number printed after the cut is the full
    // source length.
    if (out.size() >= limit) {
      out += L"\"... (" + std::to_wstring(text.size()) + L" characters)";
      return out;
    }
    const wchar_t c = text[i];
    if (c == L'\r') out += L"\\r";
    else if (c == L'\n') out += L"\\n";
    else if (c == L'"') out += L"\\\"";
    else if (c < 0x20) out += L"\\x" + Hex(c);
    else out += c;
  }
  return out + L"\"";
}

std::wstring Hex(std::uint64_t value) {
  // The longest result is "0x", 16 digits and the terminator, 19 characters in all.
  wchar_t buffer[24];
  std::swprintf(buffer, 24, L"0x%llX", static_cast<unsigned long long>(value));
  return buffer;
}

// Only a path that starts with a slash is converted; a drive path or a relative one comes back
// unchanged, with its slashes as they were.
std::wstring WindowsPath(const std::wstring& path) {
  if (path.empty() || path[0] != L'/') return path;
  std::wstring out = L"Z:" + path;
  for (wchar_t& c : out) {
    if (c == L'/') c = L'\\';
  }
  return out;
}

void CChecks::Section(const std::wstring& name) { Print(L"== " + name); }

// Returns `ok` unchanged, so a caller can record a check and branch on it in one expression.
// `seen` is printed only on failure, but callers build it either way.
bool CChecks::Expect(bool ok, const std::wstring& what, const std::wstring& seen) {
  ++m_count;
  if (!ok) {
    ++m_failures;
    Print(L"FAIL " + what + (seen.empty() ? L"" : L": seen " + seen));
  }
  return ok;
}

bool CChecks::Equal(const std::wstring& what, const std::wstring& expected,
                    const std::wstring& seen) {
  if (expected == seen) return Expect(true, what);
  // Ends at the first differing character, or at the end of the shorter text when one is a prefix
  // of the other: "ab" against "abc" gives 2.
  std::size_t at = 0;
  while (at < expected.size() && at < seen.size() && expected[at] == seen[at]) ++at;
  // Starts the excerpt up to 40 characters before the difference: at 100 it shows characters 60 to
  // 139, at 10 it starts at 0. `from` never exceeds `at`, so it lies within both strings and
  // substr cannot throw.
  const std::size_t from = at > 40 ? at - 40 : 0;
  return Expect(false, what,
                Visible(seen) + L"\n     expected " + Visible(expected) +
                    L"\n     first difference at character " + std::to_wstring(at) +
                    L": seen " + Visible(seen.substr(from, 80)) + L", expected " +
                    Visible(expected.substr(from, 80)));
}

bool CChecks::Equal(const std::wstring& what, std::uint64_t expected, std::uint64_t seen) {
  return Expect(expected == seen, what,
                std::to_wstring(seen) + L" (" + Hex(seen) + L"), expected " +
                    std::to_wstring(expected) + L" (" + Hex(expected) + L")");
}

void CChecks::Note(const std::wstring& text) { Print(L"   " + text); }

// The condition is tested before the clock, so it runs at least once even with `ms` 0. The
// deadline is checked only between calls: a slow condition prolongs the wait by its own running
// time.
bool WaitFor(const std::function<bool()>& done, DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(10);
  }
}

std::optional<std::wstring> TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &length))
    return std::nullopt;
  // WM_GETTEXT takes a buffer size that includes the terminator, hence one more than the length.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, kAnswerMs, &copied))
    return std::nullopt;
  // Trims to what was really copied, which excludes the terminator and may be less than the length
  // asked for earlier if the text changed in between. An empty text yields an empty string, not
  // nullopt.
  text.resize(copied);
  return text;
}

// Needs both an answer in time and TRUE from the window itself, so a refused text also counts as
// failure.
bool SetText(HWND window, const std::wstring& text) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                             SMTO_ABORTIFHUNG, kAnswerMs, &result) &&
         result == TRUE;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

namespace {

std::vector<HWND> VisibleTopLevelOf(DWORD processId, const wchar_t* className, HWND owner) {
  struct Search {
    DWORD processId;
    const wchar_t* className;
    HWND owner;
    std::vector<HWND> found;
  } search{processId, className, owner, {}};
  // The callback captures nothing, since EnumWindows takes a plain function pointer; its state
  // travels through the LPARAM. It always returns TRUE because FALSE would end the enumeration
  // early.
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(param);
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        // ClassOf returns a std::wstring, so this compares characters, not pointers. A null owner
        // switches the owner test off; it does not mean "unowned".
        if (pid == s.processId && IsWindowVisible(window) && ClassOf(window) == s.className &&
            (!s.owner || GetWindow(window, GW_OWNER) == s.owner))
          s.found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

std::vector<HWND> DialogsOf(DWORD processId, HWND owner) {
  return VisibleTopLevelOf(processId, L"#32770", owner);
}

bool MenuShowing(DWORD processId) {
  return !VisibleTopLevelOf(processId, L"#32768", nullptr).empty();
}

// Direct children only; controls nested inside a child are not listed.
std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> found;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    found.push_back(child);
  return found;
}

// GetFocus would report only the calling thread's own queue, so the focus of another process is
// read through GetGUIThreadInfo, which fails unless cbSize is set. Null means that the call failed
// or that no window there has the focus.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

CKalvoProcess::~CKalvoProcess() {
  if (m_info.hProcess) {
    if (Running()) {
      TerminateProcess(m_info.hProcess, 99);
      // TerminateProcess returns before the process is gone. Waiting here lets files the process
      // holds open be removed afterwards, as CheckLanguageLibrary does with the DLL it copied.
      WaitForSingleObject(m_info.hProcess, 5000);
    }
    CloseHandle(m_info.hProcess);
    CloseHandle(m_info.hThread);
  }
}

bool CKalvoProcess::Start(const std::wstring& exe, CChecks& checks) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // CreateProcessW may write into the command line, so it gets a buffer of its own; the quotes
  // keep a path with spaces together as one argument.
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &m_info)) {
    checks.Expect(false, L"start " + exe, L"CreateProcessW error " + std::to_wstring(GetLastError()));
    return false;
  }
  WaitForInputIdle(m_info.hProcess, 10000);
  const bool found = WaitFor(
      [this] {
        for (HWND window : DialogsOf(m_info.dwProcessId, nullptr)) {
          // A null owner in DialogsOf matches owned dialogs too, so this test keeps a message box
          // from being taken for the main dialog.
          if (!GetWindow(window, GW_OWNER)) {
            m_dialog = window;
            return true;
          }
        }
        // Also ends the wait when the process has died, instead of using up the 15 s. So `found`
        // alone does not prove that there is a dialog, and the check below tests m_dialog as well.
        return !Running();
      },
      15000);
  return checks.Expect(found && m_dialog, L"main dialog of Kalvo.exe appears within 15 s",
                       Running() ? L"no visible dialog" : L"the process ended");
}

bool CKalvoProcess::WaitExit(DWORD ms) {
  return WaitForSingleObject(m_info.hProcess, ms) == WAIT_OBJECT_0;
}

bool CKalvoProcess::Running() const {
  // A wait of 0 ms only queries the state: a timeout means the process has not ended. Before Start
  // the handle is null and the answer is false.
  return m_info.hProcess && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

// WM_NULL does nothing in the receiver, so a reply shows only that its message loop still runs.
bool CKalvoProcess::Answers() const {
  DWORD_PTR result = 0;
  return Running() &&
         SendMessageTimeoutW(m_dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &result);
}

std::optional<BoxContents> WaitForBox(DWORD processId, HWND owner, DWORD ms) {
  BoxContents box;
  if (!WaitFor(
          [&] {
            const auto found = DialogsOf(processId, owner);
            if (found.empty()) return false;
            // EnumWindows goes from the top of the Z order down, so with several matching dialogs
            // this is the topmost.
            box.window = found.front();
            return true;
          },
          ms))
    return std::nullopt;
  // The box's controls are made before it is shown; its text is set by then.
  box.caption = TextOf(box.window).value_or(L"<no answer>");
  for (HWND child : ChildrenOf(box.window)) {
    if (!IsWindowVisible(child)) continue;
    const std::wstring type = ClassOf(child);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (type == L"Button") {
      // A control that stays silent gets a placeholder, so the comparison fails with a readable
      // value while the rest of the box is still reported.
      box.buttons.emplace_back(GetDlgCtrlID(child), TextOf(child).value_or(L"<no answer>"));
    } else if (type == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
      // Wine keeps the icon control of a box without icon, empty.
      DWORD_PTR icon = 0;
      SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &icon);
      if (icon) ++box.icons;
    }
  }
  if (HWND text = GetDlgItem(box.window, 0xFFFF)) box.text = TextOf(text).value_or(L"<no answer>");
  return box;
}

bool CloseBox(HWND box, int buttonId, DWORD ms) {
  HWND button = GetDlgItem(box, buttonId);
  // Posted, not sent: the click may lead the other process into further modal work, and a sent
  // message would hold the driver until that returned.
  if (!button || !PostMessageW(button, BM_CLICK, 0, 0)) return false;
  // A hidden box counts as closed, even if its window has not been destroyed yet.
  return WaitFor([box] { return !IsWindow(box) || !IsWindowVisible(box); }, ms);
}

// The system may refuse a foreground request or carry it out late, so it is repeated until the
// window really is in front.
bool BringToFront(HWND window) {
  return WaitFor(
      [window] {
        if (GetForegroundWindow() == window) return true;
        SetForegroundWindow(window);
        Sleep(20);
        return GetForegroundWindow() == window;
      },
      3000);
}

// The keys go to whatever window has the focus, so the caller must bring the right one to the
// front first. With a modifier the order is modifier down, key down, key up, modifier up; without
// one only the middle two are sent.
void PressKey(WORD key, WORD modifier) {
  INPUT inputs[4] = {};
  int count = 0;
  auto add = [&](WORD vk, DWORD flags) {
    inputs[count].type = INPUT_KEYBOARD;
    inputs[count].ki.wVk = vk;
    inputs[count].ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    inputs[count].ki.dwFlags = flags;
    ++count;
  };
  if (modifier) add(modifier, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  if (modifier) add(modifier, KEYEVENTF_KEYUP);
  // One call for the whole sequence, so no other input can slip between the modifier and the key.
  SendInput(static_cast<UINT>(count), inputs, sizeof(INPUT));
}

bool ClickAndFocus(HWND window) {
  RECT rect{};
  if (!GetWindowRect(window, &rect)) return false;
  // A click that lands while the X server is busy can get lost: try three times.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // SetCursorPos takes screen coordinates, as GetWindowRect returns them. The button events
    // below carry no position and act where the cursor is. The rectangle was read once, so the
    // window must not move between attempts.
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
    // Success is judged by focus alone: a window that had it already passes at once, and one that
    // never takes it fails after about 6 s.
    if (WaitFor([window] { return FocusOf(window) == window; }, 2000)) return true;
  }
  return false;
}

namespace {

// Returns an empty string for a file that is absent, cannot be opened or has 16 MiB or more;
// RunProbe takes empty as "not there yet" and asks again.
std::wstring ReadUtf16File(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::wstring text;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart < (1 << 24)) {
    text.resize(static_cast<std::size_t>(size.QuadPart) / sizeof(wchar_t));
    DWORD read = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &read, nullptr);
    text.resize(read / sizeof(wchar_t));
  }
  CloseHandle(file);
  return text;
}

}  // namespace

std::wstring DirectoryOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

std::optional<ProbeReport> RunProbe(HANDLE process, const std::wstring& probeDll,
                                    CChecks& checks) {
  const std::wstring report =
      DirectoryOf(probeDll) + L"\\probe-" + std::to_wstring(GetProcessId(process)) + L".txt";
  // A report left by an earlier probe under the same process id would satisfy the wait below at
  // once with old figures.
  DeleteFileW(report.c_str());

  // Counts the terminator, which LoadLibraryW needs to find the end of the path: 10 characters
  // take 22 bytes.
  const std::size_t bytes = (probeDll.size() + 1) * sizeof(wchar_t);
  void* remote = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!remote || !WriteProcessMemory(process, remote, probeDll.c_str(), bytes, nullptr)) {
    checks.Expect(false, L"probe: write the DLL path into Kalvo.exe",
                  L"error " + std::to_wstring(GetLastError()));
    return std::nullopt;
  }
  // kernel32 sits at the same address in every process of this prefix.
  auto* load = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
  HANDLE thread = CreateRemoteThread(process, nullptr, 0, load, remote, 0, nullptr);
  if (!thread) {
    checks.Expect(false, L"probe: CreateRemoteThread(LoadLibraryW) in Kalvo.exe",
                  L"error " + std::to_wstring(GetLastError()));
    return std::nullopt;
  }
  // Covers only the loading. DllMain starts a second thread that writes the report after the load,
  // so the file still has to be waited for.
  WaitForSingleObject(thread, 10000);
  CloseHandle(thread);

  std::wstring text;
  const bool written = WaitFor(
      [&] {
        // The probe writes a .tmp file and renames it when complete, so a report found under this
        // name is whole.
        text = ReadUtf16File(report);
        return !text.empty();
      },
      10000);
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  DeleteFileW(report.c_str());
  if (!checks.Expect(written, L"probe: report " + report + L" written within 10 s")) return std::nullopt;

  ProbeReport result;
  std::wistringstream lines(text);
  std::wstring line;
  while (std::getline(lines, line)) {
    std::wistringstream fields(line);
    std::wstring key;
    fields >> key;
    unsigned long long value = 0;
    // A menu item belongs to the window line read last, so the order of the lines matters. Its
    // numbers are hexadecimal: "menu 10 0 About us" gives id 16, type 0.
    if (key == L"menu" && !result.windowsWithMenus.empty()) {
      ProbeReport::MenuItem item{};
      fields >> std::hex >> item.id >> item.type;
      std::wstring rest;
      // Reads the rest of the line because the text may contain spaces; the first character is the
      // separator and is cut off.
      std::getline(fields, rest);
      item.text = rest.empty() ? rest : rest.substr(1);
      result.windowsWithMenus.back().systemMenu.push_back(item);
      continue;
    }
    if (key == L"window") {
      unsigned long long big = 0, small = 0;
      fields >> std::hex >> value >> big >> small;
      result.windowsWithMenus.push_back({reinterpret_cast<HWND>(value), big, small, {}});
      continue;
    }
    // Counters are decimal, unlike the window and menu fields: "windows 12" means 12. Lines with
    // an unknown key are ignored, and a counter without a line stays 0.
    fields >> value;
    if (key == L"gui_gdi") result.guiGdiObjects = value;
    else if (key == L"gui_user") result.guiUserObjects = value;
    else if (key == L"gdi_handles") result.gdiHandles = value;
    else if (key == L"windows") result.windows = value;
    else if (key == L"private_usage") result.privateUsage = value;
    else if (key == L"pagefile_usage") result.pagefileUsage = value;
    else if (key == L"private_committed") result.privateCommitted = value;
  }
  return result;
}

bool Screenshot(const std::wstring& dir, const std::wstring& name, CChecks& checks) {
  const std::wstring request = dir + L"\\" + name + L".shot-request";
  HANDLE file = CreateFileW(request.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return checks.Expect(false, L"screenshot request " + request,
                         L"error " + std::to_wstring(GetLastError()));
  }
  // Closed before waiting: the file was opened without sharing, so nobody else could read or
  // delete it while the handle is open.
  CloseHandle(file);
  // The script running the driver takes the picture and removes the request.
  const bool taken = WaitFor(
      [&] { return GetFileAttributesW(request.c_str()) == INVALID_FILE_ATTRIBUTES; }, 30000);
  // Withdraws an unserved request, so that a late picture is not taken of some later state of the
  // screen.
  if (!taken) DeleteFileW(request.c_str());
  return checks.Expect(taken, L"screenshot " + name + L".png taken within 30 s",
                       L"request not served; is the driver run by wine-test.sh?");
}

}  // namespace kalvo::wine
