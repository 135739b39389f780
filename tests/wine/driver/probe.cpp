// Test-only DLL that the driver loads into a running Kalvo.exe. From inside the
// process it can see what Wine does not show to other processes: the system
// menus of the process's windows, its GDI handle table and its private memory.
// It writes one report, probe-<pid>.txt (UTF-16) beside itself, then unloads.
//
// Report lines: "gui_gdi N", "gui_user N", "gdi_handles N", "windows N",
// "private_usage N", "pagefile_usage N", "private_committed N", and for each
// top-level window "window HWND BIG_ICON SMALL_ICON" followed by "menu ID TYPE TEXT"
// per system-menu item.

#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <cstdio>
#include <cwchar>

namespace {

HMODULE g_self;

// One entry of the GDI handle table that Wine, like Windows, keeps in the PEB.
struct GdiHandleEntry {
  unsigned long long object;
  unsigned short ownerProcess;
  unsigned short ownerCount;
  unsigned char type;  // 0 for a free entry
  unsigned char flags;
  unsigned short generation;
  unsigned long long userPointer;
};
constexpr int kGdiHandleCount = 0x10000;

unsigned long long LiveGdiHandles() {
  PROCESS_BASIC_INFORMATION basic{};
  if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic,
                                nullptr) != 0)
    return 0;
  // PEB.GdiSharedHandleTable, at offset 0xF8 of the 64-bit PEB.
  const auto* peb = reinterpret_cast<const unsigned char*>(basic.PebBaseAddress);
  const auto* table = *reinterpret_cast<GdiHandleEntry* const*>(peb + 0xF8);
  if (!table) return 0;
  unsigned long long live = 0;
  for (int i = 0; i < kGdiHandleCount; ++i) {
    if (table[i].type) ++live;
  }
  return live;
}

unsigned long long PrivateCommitted() {
  unsigned long long total = 0;
  MEMORY_BASIC_INFORMATION region{};
  for (auto* at = static_cast<unsigned char*>(nullptr);
       VirtualQuery(at, &region, sizeof region) == sizeof region;
       at = static_cast<unsigned char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
  }
  return total;
}

struct Output {
  wchar_t* text;
  size_t used;
  size_t size;
  void Line(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = _vsnwprintf(text + used, size - used - 1, format, args);
    va_end(args);
    if (n > 0) used += static_cast<size_t>(n);
    if (used < size - 1) text[used++] = L'\n';
  }
};

BOOL CALLBACK CountChild(HWND, LPARAM count) {
  ++*reinterpret_cast<unsigned long long*>(count);
  return TRUE;
}

struct WindowWalk {
  unsigned long long windows;
  Output* out;
  bool menus;
};

BOOL CALLBACK VisitTopLevel(HWND window, LPARAM param) {
  auto& walk = *reinterpret_cast<WindowWalk*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != GetCurrentProcessId()) return TRUE;
  ++walk.windows;
  EnumChildWindows(window, CountChild, reinterpret_cast<LPARAM>(&walk.windows));
  if (!walk.menus) return TRUE;
  DWORD_PTR big = 0, small = 0;
  SendMessageTimeoutW(window, WM_GETICON, ICON_BIG, 0, SMTO_ABORTIFHUNG, 2000, &big);
  SendMessageTimeoutW(window, WM_GETICON, ICON_SMALL, 0, SMTO_ABORTIFHUNG, 2000, &small);
  walk.out->Line(L"window %llx %llx %llx",
                 static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)),
                 static_cast<unsigned long long>(big), static_cast<unsigned long long>(small));
  HMENU menu = GetSystemMenu(window, FALSE);
  const int count = menu ? GetMenuItemCount(menu) : 0;
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
    item.dwTypeData = text;
    item.cch = 255;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item)) continue;
    walk.out->Line(L"menu %x %x %ls", item.wID, item.fType, text);
  }
  return TRUE;
}

DWORD WINAPI Report(void*) {
  static wchar_t text[1 << 14];
  Output out{text, 0, sizeof text / sizeof text[0]};
  text[out.used++] = 0xFEFF;

  // Count first, before this report's own windows or menus could add to the figures.
  WindowWalk count{0, &out, false};
  EnumWindows(VisitTopLevel, reinterpret_cast<LPARAM>(&count));
  const unsigned long long gdi = LiveGdiHandles();
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                       sizeof memory);
  const unsigned long long committed = PrivateCommitted();

  out.Line(L"gui_gdi %lu", GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
  out.Line(L"gui_user %lu", GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
  out.Line(L"gdi_handles %llu", gdi);
  out.Line(L"windows %llu", count.windows);
  out.Line(L"private_usage %llu", static_cast<unsigned long long>(memory.PrivateUsage));
  out.Line(L"pagefile_usage %llu", static_cast<unsigned long long>(memory.PagefileUsage));
  out.Line(L"private_committed %llu", committed);
  WindowWalk menus{0, &out, true};
  EnumWindows(VisitTopLevel, reinterpret_cast<LPARAM>(&menus));

  wchar_t path[MAX_PATH + 32];
  const DWORD length = GetModuleFileNameW(g_self, path, MAX_PATH);
  DWORD dir = length;
  while (dir > 0 && path[dir - 1] != L'\\' && path[dir - 1] != L'/') --dir;
  wchar_t temp[MAX_PATH + 48];
  wchar_t final[MAX_PATH + 48];
  path[dir] = 0;
  _snwprintf(temp, MAX_PATH + 47, L"%lsprobe-%lu.tmp", path, GetCurrentProcessId());
  _snwprintf(final, MAX_PATH + 47, L"%lsprobe-%lu.txt", path, GetCurrentProcessId());
  HANDLE file = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, text, static_cast<DWORD>(out.used * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(file);
    MoveFileExW(temp, final, MOVEFILE_REPLACE_EXISTING);
  }
  FreeLibraryAndExitThread(g_self, 0);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_self = instance;
    DisableThreadLibraryCalls(instance);
    // Runs once the loader lock is free, after this load has finished.
    HANDLE thread = CreateThread(nullptr, 0, Report, nullptr, 0, nullptr);
    if (!thread) return FALSE;
    CloseHandle(thread);
  }
  return TRUE;
}
