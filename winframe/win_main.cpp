// The program's entry point: starts the application object built during
// static initialisation.

#include <windows.h>

#include "winframe/win_app.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  wf::CWinApp* app = wf::GetApp();
  if (app == nullptr) return 1;
  app->Start(instance);
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
