// The Windows program: one instance per user session, the dictionary beside
// the executable, the window and its message loop.
#include <windows.h>

#include "dictionary/file_system.h"
#include "win/win_form.h"
#include "win/win_instance.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  velnor::SingleInstance single(L"VelnorDictionary-single-instance");
  if (!single.First()) {
    // A second start only brings the first forward.
    velnor::AskFirstToComeForward(velnor::WinForm::kClassName,
                                  velnor::WinForm::BringForwardMessage());
    return 0;
  }
  velnor::InstallOnFirstStart();
  velnor::WinForm form(instance, velnor::files::ExecutablePath().parent_path());
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (form.PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
