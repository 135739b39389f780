// The program's entry point: starts the application object that the program
// gives through wf::TheApp().

#include <windows.h>

#include "winframe/win_app.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  wf::CWinApp& app = wf::TheApp();
  app.Start(instance);
  if (!app.InitInstance()) return app.ExitInstance();
  return app.Run();
}
