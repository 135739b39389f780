/*
 * Runs the About box with its base dialog's behaviour, adding no handlers of its own.
 */
#include "app/about_dlg.h"

#include "res/resource.h"

CAboutDlg::CAboutDlg(wf::CWinApp& app, wf::CDialog& parent) : CDialog(app, IDD_ABOUT, &parent) {}

const wf::MessageMap* CAboutDlg::GetMessageMap() const {
  static const wf::MessageMap map(CDialog::GetMessageMap());
  return &map;
}
