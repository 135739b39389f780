/*
 * Keeps the state the whole program shares: its modules, exe path, name and main dialog. Start
 * must run first, because both the language library search and the help file name build on
 * m_exePath. InitInstance may then point the resource module at a language library, so it has to
 * precede the first dialog that should appear translated. Run dispatches messages until the loop
 * ends, and OnHelp picks the help topic from a dialog's template id.
 */
#include "winframe/win_app.h"

#include <array>

#include "winframe/dialog.h"

namespace wf {

namespace {

constexpr wchar_t kHelpFailed[] = L"Failed to launch help.";

// The exe's full path, however long.
std::wstring ModulePath(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A cut-off path fills the buffer and returns its full size, so only a smaller length proves
    // the path whole; otherwise 260 units grow to 520 and so on.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// `path` without the extension of its last component.
std::wstring WithoutExtension(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  const std::size_t dot = path.find_last_of(L'.');
  // A dot before the last slash belongs to a folder: "v1.2\app" comes back unchanged.
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

// Three-letter abbreviation of a language, such as "CHS" or "ENU".
std::wstring LanguageAbbreviation(LANGID language) {
  wchar_t name[10] = {};
  const LCID locale = MAKELCID(language, SORT_DEFAULT);
  if (GetLocaleInfoW(locale, LOCALE_SABBREVLANGNAME, name, 10) == 0) return {};
  return name;
}

}  // namespace

CWinApp::~CWinApp() {
  if (m_languageLibrary != nullptr) FreeLibrary(m_languageLibrary);
}

void CWinApp::Start(HINSTANCE instance) {
  m_exeModule = instance;
  m_resourceModule = instance;
  m_exePath = ModulePath(instance);
  const std::wstring stem = WithoutExtension(m_exePath);
  const std::size_t slash = stem.find_last_of(L"\\/");
  m_appName = slash == std::wstring::npos ? stem : stem.substr(slash + 1);
}

BOOL CWinApp::InitInstance() {
  if (const HINSTANCE language = LoadLanguageResources()) {
    m_languageLibrary = language;
    m_resourceModule = language;
  }
  return TRUE;
}

HINSTANCE CWinApp::LoadLanguageResources() const {
  const std::wstring stem = WithoutExtension(m_exePath);
  // Without a path the name would shrink to a bare "ENU.dll", which the loader would look for in
  // its own search folders.
  if (stem.empty()) return nullptr;
  const std::array<LANGID, 4> languages = {
      GetUserDefaultUILanguage(), LANGIDFROMLCID(GetUserDefaultLCID()),
      GetSystemDefaultUILanguage(), LANGIDFROMLCID(GetSystemDefaultLCID())};
  std::array<std::wstring, languages.size() + 1> suffixes;
  for (std::size_t i = 0; i < languages.size(); ++i) suffixes[i] = LanguageAbbreviation(languages[i]);
  suffixes.back() = L"LOC";
  for (std::size_t i = 0; i < suffixes.size(); ++i) {
    const std::wstring& suffix = suffixes[i];
    if (suffix.empty()) continue;
    bool tried = false;
    // Languages often repeat: ENU, DEU, ENU, ENU, LOC tries ENU, DEU and LOC once each.
    for (std::size_t j = 0; j < i; ++j) tried = tried || suffixes[j] == suffix;
    if (tried) continue;
    // Mapped as data only: no DllMain, no imports resolved, so a library
    // dropped beside the exe cannot run code in this process.
    const std::wstring path = stem + suffix + L".dll";
    const HMODULE library = LoadLibraryExW(
        path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (library != nullptr) return library;
  }
  return nullptr;
}

int CWinApp::ExitInstance() { return 0; }

int CWinApp::Run() {
  MSG message{};
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // 0 means WM_QUIT and -1 an error; on an error there is no new message to dispatch, so both
    // end the loop.
    if (got == 0 || got == -1) break;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return ExitInstance();
}

void CWinApp::OnHelp() {
  const HWND active = GetActiveWindow();
  const CDialog* dialog = CDialog::FromHandle(active);
  if (dialog == nullptr) dialog = m_mainWindow;
  // The main dialog may be set but have no window yet or any more; the active window, possibly
  // null, then owns the help.
  const HWND owner = dialog != nullptr && dialog->GetSafeHwnd() != nullptr ? dialog->GetSafeHwnd() : active;
  const std::wstring helpFile = WithoutExtension(m_exePath) + L".HLP";
  // Template id 102 asks for context 0x20000 + 102 = 131174; without a dialog the help file's
  // topic finder opens instead.
  const BOOL launched =
      dialog != nullptr
          ? WinHelpW(owner, helpFile.c_str(), HELP_CONTEXT, kHelpResourceBase + dialog->TemplateId())
          : WinHelpW(owner, helpFile.c_str(), HELP_FINDER, 0);
  if (!launched) MessageBoxW(owner, kHelpFailed, m_appName.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace wf
