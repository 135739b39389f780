#pragma once
// The About box, opened from the main dialog's system menu.

#include "winframe/dialog.h"

// The About box: program name, version and notice; OK closes it.
class CAboutDlg : public wf::CDialog {
 public:
  CAboutDlg(wf::CWinApp& app, wf::CDialog& parent);
  ~CAboutDlg() override = default;
  const wf::MessageMap* GetMessageMap() const override;
};
