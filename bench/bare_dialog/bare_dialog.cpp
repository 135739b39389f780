// The simplest Win32 dialog program: a modal dialog from a resource template
// whose one edit box gets a string resource as its text. No framework, no
// C++ library use; start-up benchmarks measure Kalvo.exe against it.

#include <windows.h>

#include "resource.h"

namespace {

INT_PTR CALLBACK BareDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      wchar_t text[200];
      if (LoadStringW(GetModuleHandleW(nullptr), IDS_TEXT, text, ARRAYSIZE(text)) > 0) {
        SetDlgItemTextW(dialog, IDC_TEXT, text);
      }
      return TRUE;
    }
    case WM_COMMAND:
      // The close box and Esc arrive as IDCANCEL, Enter as IDOK.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const INT_PTR result =
      DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_BARE), nullptr, BareDialogProc, 0);
  return result == -1 || result == 0 ? 1 : 0;
}
