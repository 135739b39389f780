#pragma once
// Modal dialogs from dialog templates.

#include <windows.h>

#include <string>

#include "winframe/cmd_target.h"
#include "winframe/menu.h"

namespace wf {

class CWinApp;

// A modal dialog built from a template. Messages reach the derived class's
// message map through one static dialog procedure. OK and Cancel end the
// dialog by default; the dialog manager gives Cancel for the close box and
// Esc, and a multi-line edit box answers Esc by closing its dialog, which
// again gives Cancel.
//
// What a dialog takes from the application `app`: the resource module its
// template comes from, and the handling of the commands its own map leaves
// alone (the Help command). `parent`, when given, owns it; else no window.
class CDialog : public CCmdTarget {
 public:
  CDialog(CWinApp& app, UINT templateId, CDialog* parent = nullptr);

  const MessageMap* GetMessageMap() const override;

  // Runs the dialog until it ends; returns the value given to EndDialog,
  // or -1 (or 0 for a bad owner) when the dialog could not be created.
  INT_PTR DoModal();

  // Called once the controls exist; return TRUE to let the dialog manager
  // focus the first tab stop.
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  // The dialog behind `window`, when it is one of ours, else null.
  [[nodiscard]] static CDialog* FromHandle(HWND window);

  HWND GetSafeHwnd() const { return m_hWnd; }
  UINT TemplateId() const { return m_templateId; }

 protected:
  // F1 with neither Shift, Ctrl nor Alt held gives the Help command.
  BOOL OnHelpInfo(HELPINFO* info);

  void EndDialog(INT_PTR result);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  [[nodiscard]] std::wstring GetDlgItemText(int id) const;
  void SetDlgItemText(int id, const std::wstring& text) const;
  // The window's system menu; null inside when there is none.
  [[nodiscard]] CMenu GetSystemMenu(BOOL revert) const;
  bool IsIconic() const { return ::IsIconic(m_hWnd) != FALSE; }
  bool GetClientRect(RECT& rect) const { return ::GetClientRect(m_hWnd, &rect) != FALSE; }
  int MessageBox(const std::wstring& text, const std::wstring& caption, UINT type) const;

  CWinApp& m_app;
  HWND m_hWnd = nullptr;

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Centres a dialog without an owner in the work area of its monitor, an
  // owned one over its owner.
  void CenterWindow() const;

  UINT m_templateId;
  CDialog* m_parent;
};

}  // namespace wf
