/*
 * Shows the main dialog template modally, leaving every message to default dialog handling.
 */
#include <windows.h>
#include "resource.h"
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_MAIN), nullptr,
                  [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  return 0;
}
