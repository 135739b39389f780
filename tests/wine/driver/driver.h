#pragma once
// Helpers of the Wine test driver: a check log, a running copy of Kalvo.exe,
// reading and writing other processes' windows, the keyboard and the mouse.
// Every wait here is bounded; a check that fails prints what it looked at,
// what it expected and what it saw.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kalvo::wine {

// Collects failures; each one is printed at once, with its name.
class CChecks {
 public:
  // Prints a section heading, so failures can be placed.
  void Section(const std::wstring& name);
  bool Expect(bool ok, const std::wstring& what, const std::wstring& seen = L"");
  bool Equal(const std::wstring& what, const std::wstring& expected, const std::wstring& seen);
  bool Equal(const std::wstring& what, std::uint64_t expected, std::uint64_t seen);
  // Something that is not a check but that a reader of the log wants.
  void Note(const std::wstring& text);
  int Failures() const { return m_failures; }
  int Count() const { return m_count; }

 private:
  int m_failures = 0;
  int m_count = 0;
};

// Writes UTF-16 text to stdout as UTF-8.
void Print(const std::wstring& text);
// Shows control characters, cuts long texts: for failure messages.
std::wstring Visible(const std::wstring& text, std::size_t limit = 600);
std::wstring Hex(std::uint64_t value);
// "/a/b" -> "Z:\a\b": Wine maps drive Z: to the Unix root.
std::wstring WindowsPath(const std::wstring& path);
// "Z:\a\b.dll" -> "Z:\a"
std::wstring DirectoryOf(const std::wstring& path);

// Polls `done` every 10 ms until it holds or `ms` milliseconds have passed.
bool WaitFor(const std::function<bool()>& done, DWORD ms);

// Text of a window in any process (WM_GETTEXT); nullopt when it does not answer in 5 s.
std::optional<std::wstring> TextOf(HWND window);
bool SetText(HWND window, const std::wstring& text);
std::wstring ClassOf(HWND window);
// Visible top-level windows of a process with the dialog class, owned by `owner` (any if null).
std::vector<HWND> DialogsOf(DWORD processId, HWND owner);
// Is a menu of the process showing? An open menu is a top-level popup of the class #32768.
bool MenuShowing(DWORD processId);
std::vector<HWND> ChildrenOf(HWND parent);
// The window that has the keyboard focus in the thread owning `window`.
HWND FocusOf(HWND window);

// One running copy of Kalvo.exe; ended by force when the object goes and it still runs.
class CKalvoProcess {
 public:
  CKalvoProcess() = default;
  CKalvoProcess(const CKalvoProcess&) = delete;
  CKalvoProcess& operator=(const CKalvoProcess&) = delete;
  ~CKalvoProcess();

  // Starts the exe and waits up to 15 s for its main dialog.
  bool Start(const std::wstring& exe, CChecks& checks);
  // Waits up to `ms` for the process to end.
  bool WaitExit(DWORD ms);
  bool Running() const;
  HWND Dialog() const { return m_dialog; }
  HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
  DWORD Id() const { return m_info.dwProcessId; }
  HANDLE Handle() const { return m_info.hProcess; }
  // Does the dialog still answer a message within 5 s?
  bool Answers() const;

 private:
  PROCESS_INFORMATION m_info{};
  HWND m_dialog = nullptr;
};

// A message box or other small dialog owned by the main dialog.
struct BoxContents {
  HWND window = nullptr;
  std::wstring caption;
  std::wstring text;  // the static with id 0xFFFF
  std::vector<std::pair<int, std::wstring>> buttons;  // visible buttons: id, text
  int icons = 0;  // visible static controls that show an icon
};
// Waits up to `ms` for a dialog of `processId` owned by `owner` and reads it.
std::optional<BoxContents> WaitForBox(DWORD processId, HWND owner, DWORD ms);
// Presses a button of another process's dialog and waits for that dialog to go.
bool CloseBox(HWND box, int buttonId, DWORD ms);

// Keyboard and mouse, through the real input queue.
bool BringToFront(HWND window);
void PressKey(WORD key, WORD modifier = 0);
// Clicks the middle of a window and waits until it has the focus.
bool ClickAndFocus(HWND window);

// What the probe DLL finds inside a process.
struct ProbeReport {
  std::uint64_t guiGdiObjects = 0;   // GetGuiResources(GR_GDIOBJECTS)
  std::uint64_t guiUserObjects = 0;  // GetGuiResources(GR_USEROBJECTS)
  std::uint64_t gdiHandles = 0;      // live entries of the process's GDI handle table
  std::uint64_t windows = 0;         // windows of the process, children included
  std::uint64_t privateUsage = 0;    // PROCESS_MEMORY_COUNTERS_EX
  std::uint64_t pagefileUsage = 0;
  std::uint64_t privateCommitted = 0;  // committed private pages, by VirtualQuery
  struct MenuItem {
    UINT id;
    UINT type;
    std::wstring text;
  };
  struct Window {
    HWND window;
    std::uint64_t bigIcon;    // WM_GETICON
    std::uint64_t smallIcon;
    std::vector<MenuItem> systemMenu;
  };
  std::vector<Window> windowsWithMenus;  // top-level windows of the process
  const Window* Find(HWND window) const {
    for (const Window& w : windowsWithMenus)
      if (w.window == window) return &w;
    return nullptr;
  }
};
// Loads the probe DLL into the process, waits for its report (10 s) and parses it.
std::optional<ProbeReport> RunProbe(HANDLE process, const std::wstring& probeDll, CChecks& checks);

// Asks the script that runs the driver for a screenshot of the X screen
// (`<dir>/<name>.png`) and waits up to 30 s for it.
bool Screenshot(const std::wstring& dir, const std::wstring& name, CChecks& checks);

}  // namespace kalvo::wine
