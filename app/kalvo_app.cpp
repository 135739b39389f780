#include "app/kalvo_app.h"

#include "app/kalvo_dlg.h"

namespace {

CKalvoApp theApp;

}  // namespace

const wf::MessageMap* CKalvoApp::GetMessageMap() const {
  static const wf::MessageMapEntry entries[] = {
      wf::OnCommand(wf::ID_HELP, 0, &CWinApp::OnHelp),
  };
  static const wf::MessageMap map(CWinApp::GetMessageMap(), entries);
  return &map;
}

BOOL CKalvoApp::InitInstance() {
  CWinApp::InitInstance();
  SetRegistryKey(L"应用程序向导生成的本地应用程序");
  {
    CKalvoDlg dialog;
    SetMainWindow(&dialog);
    // OK, Cancel and a dialog that could not be created all end the program.
    dialog.DoModal();
  }
  return FALSE;
}
