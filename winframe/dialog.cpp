/*
 * Runs modal dialogs and ties each window to its object. DoModal passes the object's address as
 * the creation parameter, DialogProc keeps it in DWLP_USER at WM_INITDIALOG and reads it back for
 * later messages. HandleMessage offers each message to the dialog's map, then commands to the
 * application, and turns the answer into the form the dialog manager expects. m_hWnd is set from
 * WM_INITDIALOG until DoModal returns, and the window helpers work on it.
 */
#include "winframe/dialog.h"

#include <algorithm>

#include "winframe/win_app.h"

namespace wf {

namespace {

// Messages whose result a dialog procedure returns itself instead of
// through DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT message) {
  // The dialog manager takes the return value for these as the result itself: a plain TRUE for
  // WM_CTLCOLOREDIT would be read as a brush handle.
  switch (message) {
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
    case WM_VKEYTOITEM:
      return true;
    default:
      return false;
  }
}

// The high bit tells whether the key is down; the low bit is its toggle state and is masked out.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

CDialog::CDialog(CWinApp& app, UINT templateId, CDialog* parent)
    : m_app(app), m_templateId(templateId), m_parent(parent) {}

const MessageMap* CDialog::GetMessageMap() const {
  static const MessageMapEntry entries[] = {
      OnCommand(IDOK, BN_CLICKED, &CDialog::OnOK),
      OnCommand(IDCANCEL, BN_CLICKED, &CDialog::OnCancel),
      OnMessage(WM_HELP, &CDialog::OnHelpInfo),
  };
  // The qualified name makes this call non-virtual; an unqualified one would run the most derived
  // override instead of fetching the base map.
  static const MessageMap map(CCmdTarget::GetMessageMap(), entries);
  return &map;
}

INT_PTR CDialog::DoModal() {
  const HWND owner = m_parent != nullptr ? m_parent->m_hWnd : nullptr;
  const INT_PTR result =
      DialogBoxParamW(m_app.ResourceModule(), MAKEINTRESOURCEW(m_templateId), owner,
                      &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  // The window is gone by now, so GetSafeHwnd must not go on giving its handle.
  m_hWnd = nullptr;
  return result;
}

BOOL CDialog::OnInitDialog() { return TRUE; }

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

CDialog* CDialog::FromHandle(HWND window) {
  if (window == nullptr) return nullptr;
  // Only dialogs run through DialogProc carry a CDialog in DWLP_USER.
  const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(window, DWLP_DLGPROC));
  if (proc != &CDialog::DialogProc) return nullptr;
  // Still null while the window is being created, before WM_INITDIALOG has stored the object.
  return reinterpret_cast<CDialog*>(GetWindowLongPtrW(window, DWLP_USER));
}

BOOL CDialog::OnHelpInfo(HELPINFO*) {
  if (KeyDown(VK_SHIFT) || KeyDown(VK_CONTROL) || KeyDown(VK_MENU)) return TRUE;
  // Sent to the dialog itself, so a derived map can take the command before the application sees
  // it.
  SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
  return TRUE;
}

// The system only marks the dialog as ending and destroys it after the dialog procedure returns,
// so HandleMessage can still use m_hWnd after a handler has called this.
void CDialog::EndDialog(INT_PTR result) { ::EndDialog(m_hWnd, result); }

LRESULT CDialog::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

std::wstring CDialog::GetDlgItemText(int id) const {
  const HWND item = GetDlgItem(m_hWnd, id);
  if (item == nullptr) return {};
  const int length = GetWindowTextLengthW(item);
  if (length <= 0) return {};
  // One more unit for the terminator GetWindowTextW writes: for "440" the length is 3, the buffer
  // 4, and the text is cut back to 3.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(item, text.data(), length + 1);
  // The length asked for beforehand may exceed the real one, so the count copied decides.
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}

void CDialog::SetDlgItemText(int id, const std::wstring& text) const {
  ::SetDlgItemTextW(m_hWnd, id, text.c_str());
}

CMenu CDialog::GetSystemMenu(BOOL revert) const { return CMenu(::GetSystemMenu(m_hWnd, revert)); }

int CDialog::MessageBox(const std::wstring& text, const std::wstring& caption, UINT type) const {
  return ::MessageBoxW(m_hWnd, text.c_str(), caption.c_str(), type);
}

void CDialog::CenterWindow() const {
  RECT window{};
  if (!GetWindowRect(m_hWnd, &window)) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
  const RECT& work = monitor.rcWork;

  RECT around = work;
  const HWND owner = GetWindow(m_hWnd, GW_OWNER);
  // A hidden or minimized owner gives no useful place on screen, so the work area stands in for
  // it.
  if (owner != nullptr && IsWindowVisible(owner) && !::IsIconic(owner)) {
    if (!GetWindowRect(owner, &around)) around = work;
  }
  const LONG width = window.right - window.left;
  const LONG height = window.bottom - window.top;
  // The offset may be negative: an owner from 100 to 500 and a dialog 600 wide give 100 + (400 -
  // 600) / 2 = 0.
  LONG left = around.left + (around.right - around.left - width) / 2;
  LONG top = around.top + (around.bottom - around.top - height) / 2;
  // Keep the whole dialog, its caption above all, on the work area.
  left = std::max(work.left, std::min(left, work.right - width));
  // The outer max wins when the dialog is taller than the work area: with a work area from 0 to
  // 700 and a height of 800, min gives at most -100 and max brings it back to 0.
  top = std::max(work.top, std::min(top, work.bottom - height));
  SetWindowPos(m_hWnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<CDialog*>(lParam);
    // Pointer and handle are stored before OnInitDialog, because messages sent from there come
    // back through this procedure and need both.
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    dialog->m_hWnd = window;
    const BOOL focusDefault = dialog->OnInitDialog();
    // Done after OnInitDialog so that a size set there counts in the centring.
    dialog->CenterWindow();
    return focusDefault;
  }
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG.
  auto* dialog = reinterpret_cast<CDialog*>(GetWindowLongPtrW(window, DWLP_USER));
  if (dialog == nullptr) return FALSE;
  return dialog->HandleMessage(message, wParam, lParam);
}

INT_PTR CDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  Answer answer = Dispatch(message, wParam, lParam);
  // Commands the dialog leaves alone go on to the application, which
  // handles the Help command.
  if (!answer && message == WM_COMMAND) answer = m_app.Dispatch(message, wParam, lParam);
  if (!answer) return FALSE;
  if (ReturnsResultDirectly(message)) return static_cast<INT_PTR>(*answer);
  // Set last, just before returning TRUE, since messages handled in between could overwrite
  // DWLP_MSGRESULT.
  SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, *answer);
  return TRUE;
}

}  // namespace wf
