#include "app/kalvo_app.h"

#include "app/kalvo_dlg.h"

wf::CWinApp& wf::TheApp() {
  static CKalvoApp app;
  return app;
}

const wf::MessageMap* CKalvoApp::GetMessageMap() const {
  static const wf::MessageMapEntry entries[] = {
      wf::OnCommand(wf::ID_HELP, 0, &CWinApp::OnHelp),
  };
  static const wf::MessageMap map(CWinApp::GetMessageMap(), entries);
  return &map;
}

BOOL CKalvoApp::InitInstance() {
  CWinApp::InitInstance();
  CKalvoDlg dialog(*this);
  SetMainWindow(&dialog);
  // OK, Cancel and a dialog that could not be created all end the program.
  dialog.DoModal();
  SetMainWindow(nullptr);
  return FALSE;
}
