// Start-up time and footprint of dialog programs, measured from the outside.
//
//   startup_bench RUNS NAME=PATH.exe [NAME=PATH.exe ...]
//
// One run: read QueryPerformanceCounter, CreateProcessW the program, then poll
// until one of its top-level windows is visible and the edit box 1000 in it
// holds text (read with WM_GETTEXT, as another program would); that moment
// ends the start-up time. After the program goes idle its private memory
// (GetProcessMemoryInfo) is read, and the dialog is
// closed with WM_CLOSE. Each program starts once untimed (to load the files
// into the cache), then the programs take turns, RUNS timed runs each, so
// that other load on the machine falls on all of them alike.
//
// Output, one line each: "run NAME N MS PRIVATE_KIB" for every timed run, then
// "result NAME runs=RUNS median_ms=.. min_ms=.. max_ms=.. private_kib=.."
// (private memory as the median over the runs). Exit status 1 when any run
// fails; the reason is on stderr.

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int kOutputBoxId = 1000;
constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kCloseTimeoutMs = 10000;

struct Program {
  std::wstring name;
  std::wstring path;
  std::vector<double> startMs;
  std::vector<double> privateKib;
};

struct RunResult {
  bool ok = false;
  double startMs = 0;
  double privateKib = 0;
};

struct WindowSearch {
  DWORD processId;
  HWND dialog;
};

BOOL CALLBACK FindDialogOfProcess(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
  if (GetDlgItem(window, kOutputBoxId) == nullptr) return TRUE;
  search->dialog = window;
  return FALSE;
}

// The visible dialog of the process whose box 1000 holds text, or null.
HWND ReadyDialog(DWORD processId) {
  WindowSearch search{processId, nullptr};
  EnumWindows(FindDialogOfProcess, reinterpret_cast<LPARAM>(&search));
  if (search.dialog == nullptr) return nullptr;
  HWND box = GetDlgItem(search.dialog, kOutputBoxId);
  wchar_t text[256];
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(box, WM_GETTEXT, ARRAYSIZE(text), reinterpret_cast<LPARAM>(text),
                           SMTO_ABORTIFHUNG, 1000, &length) ||
      length == 0) {
    return nullptr;
  }
  return search.dialog;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
         static_cast<double>(frequency.QuadPart);
}

RunResult RunOnce(const Program& program) {
  RunResult result;
  std::wstring commandLine = L"\"" + program.path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};

  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(program.path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                      nullptr, nullptr, &startup, &process)) {
    std::fwprintf(stderr, L"startup_bench: cannot start %ls (error %lu)\n", program.path.c_str(),
                  GetLastError());
    return result;
  }

  HWND dialog = nullptr;
  LARGE_INTEGER now = start;
  while (dialog == nullptr) {
    dialog = ReadyDialog(process.dwProcessId);
    QueryPerformanceCounter(&now);
    if (dialog != nullptr) break;
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
      std::fwprintf(stderr, L"startup_bench: %ls ended before its dialog showed text\n",
                    program.name.c_str());
      break;
    }
    if (Milliseconds(start, now) > kStartTimeoutMs) {
      std::fwprintf(stderr, L"startup_bench: %ls showed no dialog with text in %lu ms\n",
                    program.name.c_str(), kStartTimeoutMs);
      break;
    }
    Sleep(1);
  }

  if (dialog != nullptr) {
    result.startMs = Milliseconds(start, now);
    // Memory once the program has nothing left to do at start.
    WaitForInputIdle(process.hProcess, 2000);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process.hProcess,
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
      // Windows reports the commit charge of private memory both as
      // PrivateUsage and as PagefileUsage; Wine 8 fills only the older
      // PagefileUsage (from the process's anonymous resident memory).
      const SIZE_T privateBytes =
          memory.PrivateUsage != 0 ? memory.PrivateUsage : memory.PagefileUsage;
      result.privateKib = static_cast<double>(privateBytes) / 1024.0;
      result.ok = true;
    } else {
      std::fwprintf(stderr, L"startup_bench: GetProcessMemoryInfo failed for %ls (error %lu)\n",
                    program.name.c_str(), GetLastError());
    }
    PostMessageW(dialog, WM_CLOSE, 0, 0);
  }

  if (WaitForSingleObject(process.hProcess, kCloseTimeoutMs) != WAIT_OBJECT_0) {
    std::fwprintf(stderr, L"startup_bench: %ls did not end after WM_CLOSE; terminated\n",
                  program.name.c_str());
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, kCloseTimeoutMs);
    result.ok = false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = argc >= 3 ? _wtoi(argv[1]) : 0;
  if (runs < 1) {
    std::fwprintf(stderr, L"usage: startup_bench RUNS NAME=PATH.exe [NAME=PATH.exe ...]\n");
    return 2;
  }
  std::vector<Program> programs;
  for (int i = 2; i < argc; ++i) {
    const std::wstring argument = argv[i];
    const std::size_t equals = argument.find(L'=');
    if (equals == std::wstring::npos || equals == 0) {
      std::fwprintf(stderr, L"startup_bench: expected NAME=PATH, got %ls\n", argv[i]);
      return 2;
    }
    programs.push_back({argument.substr(0, equals), argument.substr(equals + 1), {}, {}});
  }

  bool allOk = true;
  for (const Program& program : programs) allOk = RunOnce(program).ok && allOk;
  for (int run = 1; run <= runs; ++run) {
    // Every other round in reverse order, so that no program always follows
    // the same one.
    for (std::size_t turn = 0; turn < programs.size(); ++turn) {
      Program& program = programs[run % 2 != 0 ? turn : programs.size() - 1 - turn];
      const RunResult result = RunOnce(program);
      if (!result.ok) {
        allOk = false;
        continue;
      }
      program.startMs.push_back(result.startMs);
      program.privateKib.push_back(result.privateKib);
      std::wprintf(L"run %ls %d %.2f %.0f\n", program.name.c_str(), run, result.startMs,
                   result.privateKib);
      std::fflush(stdout);
    }
  }
  for (const Program& program : programs) {
    if (program.startMs.empty()) continue;
    std::wprintf(
        L"result %ls runs=%zu median_ms=%.2f min_ms=%.2f max_ms=%.2f private_kib=%.0f\n",
        program.name.c_str(), program.startMs.size(), Median(program.startMs),
        *std::min_element(program.startMs.begin(), program.startMs.end()),
        *std::max_element(program.startMs.begin(), program.startMs.end()),
        Median(program.privateKib));
  }
  std::fflush(stdout);
  return allOk ? 0 : 1;
}
