// Soak of the running Kalvo.exe: 100,000 characters pasted into each entry
// box, then 2,000 presses of Generate over inputs that give every kind of
// answer. Afterwards the dialog must still answer and give the right text, and
// its windows, GDI handles and private memory must not have grown.

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <string>

#include "driver.h"
#include "expected.h"
#include "suites.h"

namespace kalvo::wine {

namespace {

constexpr int kPresses = 2000;

// Growth allowed between the first and the last figures. The heap keeps some of
// what the 100,000-character texts needed; a leak of one string, brush or
// window per press would exceed these many times over.
constexpr std::uint64_t kGdiMargin = 16;
constexpr std::uint64_t kMemoryMargin = 4u << 20;
// Growth allowed over the 2,000 presses alone.
constexpr std::uint64_t kPressMemoryMargin = 1u << 20;

struct Row {
  const wchar_t* clock;
  const wchar_t* period;
  const expected::Message* message;  // null when the row gives code
  std::wstring code;
};

// Worked by hand: ticks = clock * period / 1000; the smallest prescaler with
// the smallest remainder that keeps ticks / prescaler at most 65535 (TOP at
// most 0xFFFE, the largest Kalvo writes); TOP is ticks / prescaler - 1.
Row Code(const wchar_t* clock, const wchar_t* period, const wchar_t* shownClock,
         const wchar_t* prescaler, const wchar_t* top, const wchar_t* error, const wchar_t* select) {
  return {clock, period, nullptr, expected::Example(shownClock, prescaler, top, error, select, period)};
}

const std::vector<Row>& CodeRows() {
  static const std::vector<Row> rows = {
      Code(L"7372800", L"1000", L"7372800", L"256", L"707F", L"0.000000", L"|_BV(CS12)"),
      Code(L"8000000", L"10%", L"8000000", L"8", L"270F", L"0.000000", L"|_BV(CS11)"),
      Code(L"７３７２８００", L"３", L"7372800", L"1", L"5665", L"0.400000", L"|_BV(CS10)"),
      Code(L" 16000000Hz", L" +1000", L"16000000", L"256", L"F423", L"0.000000", L"|_BV(CS12)"),
      Code(L"99999999999", L"1", L"2147483647", L"64", L"8311", L"27.647000", L"|_BV(CS10)|_BV(CS11)"),
      Code(L"501", L"1", L"501", L"1", L"0", L"0.499000", L"|_BV(CS10)"),
      Code(L"16000000", L"4000", L"16000000", L"1024", L"F423", L"0.000000", L"|_BV(CS12)|_BV(CS10)"),
      Code(L"1000000", L"1", L"1000000", L"1", L"3E7", L"0.000000", L"|_BV(CS10)"),
  };
  return rows;
}

const std::vector<Row>& MessageRows() {
  static const std::vector<Row> rows = {
      {L"", L"1000", &expected::kEmptyOrZero, L""},
      {L"0", L"", &expected::kEmptyOrZero, L""},
      {L"-5", L"1000", &expected::kNegative, L""},
      {L"16000000", L"5000", &expected::kNoSetting, L""},
  };
  return rows;
}

// Every 20th press shows a message (a box takes Wine some 150 ms); the others
// step through the code rows, so that each press changes the output.
const Row& RowOfPress(int press) {
  if (press % 20 == 19) return MessageRows()[static_cast<std::size_t>(press / 20) % MessageRows().size()];
  return CodeRows()[static_cast<std::size_t>(press) % CodeRows().size()];
}

std::wstring Text(const CKalvoProcess& kalvo, int id) {
  return TextOf(kalvo.Item(id)).value_or(L"<no answer>");
}

// A press that opens no box returns once the dialog has handled it.
bool ClickAndWait(HWND button) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) != 0;
}

// One press with the row's texts; true when the answer was right.
bool Press(const CKalvoProcess& kalvo, const Row& row, const std::wstring& name, CChecks& checks) {
  if (!SetText(kalvo.Item(kClock), row.clock) || !SetText(kalvo.Item(kPeriod), row.period))
    return checks.Expect(false, name + L": set the entry boxes", L"no answer");
  if (!row.message) {
    if (!ClickAndWait(kalvo.Item(kGenerate)))
      return checks.Expect(false, name + L": Generate answers within 10 s");
    const std::wstring output = Text(kalvo, kOutput);
    return output == row.code || checks.Equal(name + L": output", row.code, output);
  }
  const std::wstring before = Text(kalvo, kOutput);
  PostMessageW(kalvo.Item(kGenerate), BM_CLICK, 0, 0);
  const auto box = WaitForBox(kalvo.Id(), kalvo.Dialog(), 5000);
  if (!box) return checks.Expect(false, name + L": message box within 5 s");
  bool ok = box->caption == row.message->caption && box->text == row.message->text;
  if (!ok) {
    checks.Equal(name + L": message caption", row.message->caption, box->caption);
    checks.Equal(name + L": message text", row.message->text, box->text);
  }
  if (!CloseBox(box->window, IDOK, 5000)) ok = checks.Expect(false, name + L": OK closes the box");
  const std::wstring after = Text(kalvo, kOutput);
  if (after != before) ok = checks.Equal(name + L": output unchanged under a message", before, after);
  return ok;
}

bool SetClipboardText(const std::wstring& text) {
  if (!WaitFor([] { return OpenClipboard(nullptr) != FALSE; }, 3000)) return false;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  bool ok = false;
  if (memory) {
    auto* data = static_cast<wchar_t*>(GlobalLock(memory));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, data);
    GlobalUnlock(memory);
    ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!ok) GlobalFree(memory);
  }
  CloseClipboard();
  return ok;
}

// Selects all of an entry box and pastes the clipboard over it, as Ctrl+A, Ctrl+V would.
bool PasteInto(HWND box) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(box, EM_SETSEL, 0, -1, SMTO_ABORTIFHUNG, 5000, &result) &&
         SendMessageTimeoutW(box, WM_PASTE, 0, 0, SMTO_ABORTIFHUNG, 10000, &result);
}

struct Figures {
  ProbeReport probe;
  PROCESS_MEMORY_COUNTERS_EX outside{};  // as another process sees it
  std::uint64_t Memory() const {
    return std::max({probe.privateUsage, probe.pagefileUsage, probe.privateCommitted});
  }
};

std::optional<Figures> Measure(const CKalvoProcess& kalvo, const Options& options,
                               const std::wstring& when, CChecks& checks) {
  Figures figures;
  const auto probe = RunProbe(kalvo.Handle(), options.probe, checks);
  if (!probe) return std::nullopt;
  figures.probe = *probe;
  figures.outside.cb = sizeof figures.outside;
  GetProcessMemoryInfo(kalvo.Handle(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&figures.outside),
                       sizeof figures.outside);
  auto kib = [](std::uint64_t bytes) { return std::to_wstring(bytes / 1024) + L" KiB"; };
  checks.Note(when + L": GetGuiResources GDI " + std::to_wstring(probe->guiGdiObjects) + L", USER " +
              std::to_wstring(probe->guiUserObjects) + L"; GDI handle table " +
              std::to_wstring(probe->gdiHandles) + L"; windows " + std::to_wstring(probe->windows) +
              L"; PrivateUsage " + kib(probe->privateUsage) + L", PagefileUsage " +
              kib(probe->pagefileUsage) + L", committed private pages " +
              kib(probe->privateCommitted) + L"; seen from outside: PrivateUsage " +
              kib(figures.outside.PrivateUsage) + L", working set " +
              kib(figures.outside.WorkingSetSize));
  return figures;
}

void CompareFigures(const Figures& before, const Figures& after, const std::wstring& span,
                    std::uint64_t memoryMargin, CChecks& checks) {
  checks.Equal(span + L": GetGuiResources(GR_GDIOBJECTS) unchanged", before.probe.guiGdiObjects,
               after.probe.guiGdiObjects);
  checks.Equal(span + L": GetGuiResources(GR_USEROBJECTS) unchanged", before.probe.guiUserObjects,
               after.probe.guiUserObjects);
  checks.Equal(span + L": windows unchanged", before.probe.windows, after.probe.windows);
  checks.Expect(after.probe.gdiHandles <= before.probe.gdiHandles + kGdiMargin,
                span + L": GDI handles grew by at most " + std::to_wstring(kGdiMargin),
                std::to_wstring(before.probe.gdiHandles) + L" -> " +
                    std::to_wstring(after.probe.gdiHandles));
  checks.Expect(after.Memory() <= before.Memory() + memoryMargin,
                span + L": private memory grew by at most " +
                    std::to_wstring(memoryMargin / 1024) + L" KiB",
                std::to_wstring(before.Memory() / 1024) + L" KiB -> " +
                    std::to_wstring(after.Memory() / 1024) + L" KiB");
}

void PasteLongTexts(const CKalvoProcess& kalvo, CChecks& checks) {
  checks.Section(L"100,000 characters in each entry box");
  // Digits only: the clock is clamped to 2147483647. The period reads as 1 and
  // comes back verbatim in the comment line.
  const std::wstring clock(100000, L'9');
  const std::wstring period = L"1" + std::wstring(99999, L'x');
  const bool pasted = SetClipboardText(clock) && PasteInto(kalvo.Item(kClock)) &&
                      SetClipboardText(period) && PasteInto(kalvo.Item(kPeriod));
  checks.Expect(pasted, L"paste 100,000 characters into each entry box");
  const std::wstring inClock = Text(kalvo, kClock);
  const std::wstring inPeriod = Text(kalvo, kPeriod);
  checks.Note(L"after pasting, the boxes hold " + std::to_wstring(inClock.size()) + L" and " +
              std::to_wstring(inPeriod.size()) + L" characters (the entry boxes' text limit)");
  checks.Expect(inClock.size() >= 30000 && clock.compare(0, inClock.size(), inClock) == 0,
                L"the clock box holds the start of what was pasted",
                std::to_wstring(inClock.size()) + L" characters");
  checks.Expect(inPeriod.size() >= 30000 && period.compare(0, inPeriod.size(), inPeriod) == 0,
                L"the period box holds the start of what was pasted",
                std::to_wstring(inPeriod.size()) + L" characters");
  checks.Expect(ClickAndWait(kalvo.Item(kGenerate)), L"Generate answers after the paste");
  checks.Equal(L"output after the paste",
               expected::Example(L"2147483647", L"64", L"8311", L"27.647000", L"|_BV(CS10)|_BV(CS11)",
                                 inPeriod),
               Text(kalvo, kOutput));
}

}  // namespace

void Soak(const Options& options, CChecks& checks) {
  CKalvoProcess kalvo;
  if (!kalvo.Start(options.exe, checks)) return;

  // Every kind of answer once, so that what the first of each allocates is in
  // the first figures.
  checks.Section(L"warm-up");
  for (const auto* rows : {&CodeRows(), &MessageRows()}) {
    for (std::size_t i = 0; i < rows->size(); ++i)
      Press(kalvo, (*rows)[i], L"warm-up row " + std::to_wstring(i + 1), checks);
  }
  ClickAndWait(kalvo.Item(kHelpAbout));
  const auto start = Measure(kalvo, options, L"before", checks);

  ULONGLONG clock = GetTickCount64();
  PasteLongTexts(kalvo, checks);
  ClickAndWait(kalvo.Item(kHelpAbout));
  checks.Note(L"long texts took " + std::to_wstring((GetTickCount64() - clock) / 1000.0) + L" s");
  const auto pasted = Measure(kalvo, options, L"after the long texts", checks);

  checks.Section(L"2,000 presses of Generate");
  clock = GetTickCount64();
  int wrong = 0;
  int messages = 0;
  for (int press = 0; press < kPresses && kalvo.Running(); ++press) {
    const Row& row = RowOfPress(press);
    if (row.message) ++messages;
    if (!Press(kalvo, row,
               L"press " + std::to_wstring(press + 1) + L" (" + Visible(row.clock) + L", " +
                   Visible(row.period) + L")",
               checks) &&
        ++wrong >= 10) {
      checks.Expect(false, L"stopped after 10 wrong answers");
      break;
    }
  }
  checks.Expect(kalvo.Running(), L"the program runs after the presses");
  checks.Note(std::to_wstring(kPresses) + L" presses (" + std::to_wstring(messages) +
              L" message boxes) took " + std::to_wstring((GetTickCount64() - clock) / 1000.0) +
              L" s");
  ClickAndWait(kalvo.Item(kHelpAbout));
  const auto end = Measure(kalvo, options, L"after", checks);

  checks.Section(L"afterwards");
  checks.Expect(kalvo.Answers(), L"the dialog answers");
  const Row& first = CodeRows().front();
  checks.Expect(Press(kalvo, first, L"default boxes", checks),
                L"the default boxes still give the default example");
  if (start && end && start->probe.guiUserObjects == 0 && end->probe.guiUserObjects == 0)
    checks.Note(L"GetGuiResources answers 0 under Wine (not implemented there); the GDI handle "
                L"table and the window count stand in for it");
  if (start && end) CompareFigures(*start, *end, L"before -> after", kMemoryMargin, checks);
  if (pasted && end)
    CompareFigures(*pasted, *end, L"2,000 presses", kPressMemoryMargin, checks);

  PostMessageW(kalvo.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
  checks.Expect(kalvo.WaitExit(5000), L"the program ends when closed");
}

}  // namespace kalvo::wine
