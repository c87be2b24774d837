#include "win/win_instance.h"

namespace velnor {

SingleInstance::SingleInstance(const wchar_t* name) {
  mutex_ = CreateMutexW(nullptr, FALSE, name);
  first_ = !(mutex_ != nullptr && GetLastError() == ERROR_ALREADY_EXISTS);
}

SingleInstance::~SingleInstance() {
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

bool HandToFirst(const wchar_t* window_class, const std::string& request) {
  // The first start holds the mutex from its first moment but makes its
  // window a little later.
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (const HWND first = FindWindowW(window_class, nullptr)) {
      DWORD process = 0;
      GetWindowThreadProcessId(first, &process);
      // Only the program in front may hand the foreground on.
      AllowSetForegroundWindow(process);
      COPYDATASTRUCT data{};
      data.dwData = kRequestCopyDataId;
      data.cbData = static_cast<DWORD>(request.size());
      data.lpData = const_cast<char*>(request.data());
      DWORD_PTR taken = 0;
      return SendMessageTimeoutW(first, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                 SMTO_ABORTIFHUNG, 3000, &taken) != 0 &&
             taken == TRUE;
    }
    Sleep(100);
  }
  return false;
}

}  // namespace velnor
