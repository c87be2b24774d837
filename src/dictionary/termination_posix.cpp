/*
 * Calls one handler on a terminating signal, then lets the signal end the process by its default
 * action. TerminationHeld postpones the same signals by blocking them in the calling thread.
 */
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "dictionary/termination.h"

namespace velnor::files {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
void (*termination_handler)() = nullptr;

// The signal is blocked while its own handler runs, so the raised copy takes effect on return,
// with the default action already restored.
extern "C" void HandleAndEnd(int signal_number) {
  if (termination_handler) termination_handler();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

static_assert(sizeof(sigset_t) <= sizeof(std::array<std::uint64_t, 16>));

}  // namespace

void CallOnTermination(void (*handler)()) {
  static const bool installed = [handler] {
    termination_handler = handler;
    for (int s : kSignals) {
      struct sigaction old;
      // A signal the process was started to ignore, as under nohup, stays ignored.
      if (::sigaction(s, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
      struct sigaction action {};
      action.sa_handler = HandleAndEnd;
      sigemptyset(&action.sa_mask);
      ::sigaction(s, &action, nullptr);
    }
    return true;
  }();
  (void)installed;
}

void RemoveFileNow(const std::filesystem::path::value_type* path) { ::unlink(path); }

// The signals are blocked, and delivered when they are unblocked.
TerminationHeld::TerminationHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int s : kSignals) sigaddset(&held, s);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &held, &previous);
  std::memcpy(previous_.data(), &previous, sizeof previous);
}

TerminationHeld::~TerminationHeld() {
  sigset_t previous;
  std::memcpy(&previous, previous_.data(), sizeof previous);
  // Restores the saved mask instead of unblocking, so an inner hold does not end an outer one.
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace velnor::files
