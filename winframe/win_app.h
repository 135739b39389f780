#pragma once
// The application object: one per program, given by the program's TheApp()
// and started by the framework's wWinMain.

#include <windows.h>

#include <string>

#include "winframe/cmd_target.h"

namespace wf {

class CDialog;

// The Help command (F1) and the base of the help contexts of dialog
// templates: a dialog's context is kHelpResourceBase + its template id.
inline constexpr UINT ID_HELP = 0xE146;
inline constexpr DWORD kHelpResourceBase = 0x20000;

// Base of the program's application class, of which TheApp() gives the one
// object; wWinMain starts it and runs its InitInstance.
class CWinApp : public CCmdTarget {
 public:
  ~CWinApp() override;

  // Called once at start. Looks for the language resource library beside
  // the exe. Return FALSE to end the process, TRUE to run the message loop.
  virtual BOOL InitInstance();
  // Ends the message loop's run; the value is the process exit status.
  virtual int ExitInstance();
  int Run();

  // The exe's own module, for the resources that a language library never
  // replaces.
  HINSTANCE ExeModule() const { return m_exeModule; }
  // Where dialog templates, icons and framework strings come from: the
  // language resource library when one was found, else the exe.
  HINSTANCE ResourceModule() const { return m_resourceModule; }

  // The dialog whose help context the Help command asks for when the active
  // window is none of ours; null when there is none.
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

  HINSTANCE m_exeModule = nullptr;
  HINSTANCE m_resourceModule = nullptr;
  HMODULE m_languageLibrary = nullptr;
  std::wstring m_exePath;
  std::wstring m_appName;  // the exe file name without extension: the help message's caption
  CDialog* m_mainWindow = nullptr;
};

// Defined by the program: its one application object, which the framework's
// wWinMain starts. Example:
//   wf::CWinApp& wf::TheApp() { static CKalvoApp app; return app; }
[[nodiscard]] CWinApp& TheApp();

}  // namespace wf
