#include "dictionary/temp_file_cleanup.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace velnor {
namespace {

constexpr int kSlots = 8;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Filled in before `used` is set, so the handler never reads a half-written
// name; the handler itself only calls unlink, signal and raise.
struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX];
};
Slot slots[kSlots];

extern "C" void RemoveAndEnd(int signal_number) {
  for (Slot& slot : slots)
    if (slot.used.load()) ::unlink(slot.path);
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void InstallOnce() {
  static const bool installed = [] {
    for (int s : kSignals) {
      struct sigaction old;
      if (::sigaction(s, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
      struct sigaction action {};
      action.sa_handler = RemoveAndEnd;
      sigemptyset(&action.sa_mask);
      ::sigaction(s, &action, nullptr);
    }
    return true;
  }();
  (void)installed;
}

}  // namespace

void RemoveOnTerminationSignal(const std::filesystem::path& path) {
  const std::string text = path.string();
  if (text.size() >= PATH_MAX) return;
  InstallOnce();
  for (Slot& slot : slots) {
    if (slot.used.load()) continue;
    std::memcpy(slot.path, text.c_str(), text.size() + 1);
    slot.used.store(true);
    return;
  }
}

void KeepOnTerminationSignal(const std::filesystem::path& path) {
  const std::string text = path.string();
  for (Slot& slot : slots)
    if (slot.used.load() && text == slot.path) slot.used.store(false);
}

}  // namespace velnor
