#include "app/about_dlg.h"

#include "res/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUT) {}

const wf::MessageMap* CAboutDlg::GetMessageMap() const {
  static const wf::MessageMap map(CDialog::GetMessageMap());
  return &map;
}
