#pragma once
// The application object: one static instance per program, started by the
// framework's wWinMain.

#include <windows.h>

#include <string>

#include "winframe/cmd_target.h"

namespace wf {

class CDialog;

// The Help command (F1) and the base of the help contexts of dialog
// templates: a dialog's context is kHelpResourceBase + its template id.
inline constexpr UINT ID_HELP = 0xE146;
inline constexpr DWORD kHelpResourceBase = 0x20000;

// Base of the program's application class. Construct exactly one object of
// a derived class as a global; wWinMain then runs its InitInstance.
class CWinApp : public CCmdTarget {
 public:
  CWinApp();
  ~CWinApp() override;

  // Called once at start. Looks for the language resource library beside
  // the exe. Return FALSE to end the process, TRUE to run the message loop.
  virtual BOOL InitInstance();
  // Ends the message loop's run; the value is the process exit status.
  virtual int ExitInstance();
  int Run();

  // Keeps the settings key name. Nothing is written to the registry.
  void SetRegistryKey(const wchar_t* key);
  const std::wstring& RegistryKey() const { return m_registryKey; }

  // The exe file name without extension; names the help file too.
  const std::wstring& AppName() const { return m_appName; }
  HINSTANCE Instance() const { return m_instance; }
  // Where dialog templates, icons and framework strings come from: the
  // language resource library when one was found, else the exe.
  HINSTANCE ResourceModule() const { return m_resourceModule; }

  CDialog* MainWindow() const { return m_mainWindow; }
  void SetMainWindow(CDialog* window) { m_mainWindow = window; }

  // Handler of the Help command, for the program's message map: asks the
  // system help engine for the help context of the active dialog in
  // "<exe path without extension>.HLP"; when the engine refuses, says
  // "Failed to launch help.".
  void OnHelp();

  // Called by wWinMain before InitInstance.
  void Start(HINSTANCE instance);

 private:
  // Loads the first "<exe name><LLL>.dll" (LLL: three-letter language
  // abbreviation of the user's and system's languages, then "LOC") beside
  // the exe as a resource-only image: its code never runs.
  HINSTANCE LoadLanguageResources() const;

  HINSTANCE m_instance = nullptr;
  HINSTANCE m_resourceModule = nullptr;
  HMODULE m_languageLibrary = nullptr;
  std::wstring m_exePath;
  std::wstring m_appName;
  std::wstring m_registryKey;
  CDialog* m_mainWindow = nullptr;
};

// The program's one application object.
[[nodiscard]] CWinApp* GetApp();

}  // namespace wf
