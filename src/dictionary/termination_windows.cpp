#include <windows.h>

#include <condition_variable>
#include <mutex>

#include "dictionary/termination.h"

namespace velnor::files {
namespace {

// A console control handler runs on a thread of its own, so holding a
// request back is waiting there until the hold ends.
void (*termination_handler)() = nullptr;
std::mutex hold_mutex;
std::condition_variable hold_ended;
int holds = 0;

BOOL WINAPI HandleAndEnd(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: {
      std::unique_lock lock(hold_mutex);
      hold_ended.wait(lock, [] { return holds == 0; });
      if (termination_handler) termination_handler();
      return FALSE;  // the next handler, in the end the system's, ends the program
    }
    default:
      return FALSE;
  }
}

}  // namespace

void CallOnTermination(void (*handler)()) {
  static const bool installed = [handler] {
    termination_handler = handler;
    return ::SetConsoleCtrlHandler(HandleAndEnd, TRUE) != 0;
  }();
  (void)installed;
}

void RemoveFileNow(const std::filesystem::path::value_type* path) { ::DeleteFileW(path); }

TerminationHeld::TerminationHeld() {
  std::lock_guard lock(hold_mutex);
  ++holds;
}

TerminationHeld::~TerminationHeld() {
  {
    std::lock_guard lock(hold_mutex);
    --holds;
  }
  hold_ended.notify_all();
}

}  // namespace velnor::files
