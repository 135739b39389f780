#pragma once
// The main dialog: clock and period boxes, Generate and Help/About buttons,
// and the output box with the help text or the generated code.

#include "winframe/dialog.h"

// The program's one working window; the numbers live only in its boxes.
class CKalvoDlg : public wf::CDialog {
 public:
  explicit CKalvoDlg(wf::CWinApp& app);
  ~CKalvoDlg() override = default;
  const wf::MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;

 private:
  wf::Answer OnSysCommand(UINT id, LPARAM lParam);
  wf::Answer OnPaint();
  HCURSOR OnQueryDragIcon();
  void OnGenerate();
  void OnHelpAbout();
  void ShowHelpText() const;

  HICON m_icon;
};
