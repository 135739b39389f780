#pragma once
// The Kalvo application: shows the main dialog and ends when it closes.

#include "winframe/win_app.h"

// The program's application object; wf::TheApp() gives the one instance.
class CKalvoApp : public wf::CWinApp {
 public:
  ~CKalvoApp() override = default;
  const wf::MessageMap* GetMessageMap() const override;
  BOOL InitInstance() override;
};
