#include "win/win_instance.h"

namespace velnor {

SingleInstance::SingleInstance(const wchar_t* name) {
  mutex_ = CreateMutexW(nullptr, FALSE, name);
  first_ = !(mutex_ != nullptr && GetLastError() == ERROR_ALREADY_EXISTS);
}

SingleInstance::~SingleInstance() {
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

bool AskFirstToComeForward(const wchar_t* window_class, UINT message) {
  // The first start holds the mutex from its first moment but makes its
  // window a little later.
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (const HWND first = FindWindowW(window_class, nullptr)) {
      DWORD process = 0;
      GetWindowThreadProcessId(first, &process);
      // Only the program in front may hand the foreground on.
      AllowSetForegroundWindow(process);
      PostMessageW(first, message, 0, 0);
      return true;
    }
    Sleep(100);
  }
  return false;
}

}  // namespace velnor
