#include "app/lost_connection_restart.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/restart_limit.h"
#include "platform/wayland/wayland_client.h"

extern char** environ;

namespace velnor {
namespace {

// What the copy was started with, and the restarts it was told of.
std::vector<std::string> g_arguments;
std::vector<std::string> g_environment;
std::vector<std::int64_t> g_earlier_restarts;
bool g_started_again = false;
QtMessageHandler g_next_handler = nullptr;

std::int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The new copy gets stdin, stdout and stderr and nothing else of ours: a
// socket it inherited would keep the old copy's connections open.
bool SpawnNewCopy(const RestartRecord& record) {
  std::vector<std::string> arguments = g_arguments;
  std::vector<std::string> environment = RestartEnvironment(g_environment, record);
  std::vector<char*> argv = Pointers(arguments), envp = Pointers(environment);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_init(&attributes);
  // SIGPIPE is ignored once our Wayland connection is made; the new copy
  // starts as the first did.
  sigset_t none, pipe;
  sigemptyset(&none);
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &pipe);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  const int error =
      posix_spawn(&child, "/proc/self/exe", &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0)
    std::fprintf(stderr, "dic_velnor: could not start again: %s\n", std::strerror(error));
  return error == 0;
}

// Once per process, whichever connection broke first.  Qt's main thread
// and its event thread may both find the break and end the process: the
// second waits here until the new copy is started.
void RestartOnce(const std::string& why) {
  static std::mutex busy;
  static bool done = false;
  const std::lock_guard<std::mutex> lock(busy);
  if (done) return;
  done = true;
  const RestartDecision decision =
      DecideRestart(g_earlier_restarts, SteadyMilliseconds(), static_cast<long long>(getpid()));
  std::fprintf(stderr, "dic_velnor: %s\n", RestartMessage(decision, why).c_str());
  std::fflush(stderr);
  if (decision.restart) SpawnNewCopy(decision.handed_on);
}

// Qt's Wayland plugin says this and ends the process (_exit) when its
// connection breaks or the compositor cuts it off for an error.
void WatchQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (g_next_handler != nullptr)
    g_next_handler(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(message));
  if (type == QtWarningMsg && message.startsWith(QLatin1String("The Wayland connection ")))
    RestartOnce("Qt's Wayland connection was lost");
}

// The old copy ends right after starting this one; a pid that never ends
// (or that a zombie keeps) is given up on after a while.
void WaitForOldCopy(pid_t pid) {
  constexpr int kPatienceMs = 10'000;
  const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (descriptor < 0 && errno == ESRCH) return;
  if (descriptor >= 0) {
    pollfd ended{descriptor, POLLIN, 0};
    const int ready = poll(&ended, 1, kPatienceMs);
    close(descriptor);
    if (ready > 0) return;
  } else {
    for (int waited = 0; waited < kPatienceMs; waited += 20) {
      if (kill(pid, 0) != 0 && errno == ESRCH) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  std::fprintf(stderr, "dic_velnor: the copy that lost its connection (pid %d) has not ended\n",
               static_cast<int>(pid));
}

}  // namespace

void PrepareRestartOnLostConnection(int argc, char** argv) {
  g_arguments.assign(argv, argv + argc);
  for (char** entry = environ; *entry != nullptr; ++entry) g_environment.emplace_back(*entry);
  const std::string variable(kRestartVariable);
  if (const char* value = std::getenv(variable.c_str())) {
    const std::optional<RestartRecord> record = ParseRestartRecord(value);
    unsetenv(variable.c_str());
    if (record) {
      g_started_again = true;
      g_earlier_restarts = record->times_ms;
      WaitForOldCopy(static_cast<pid_t>(record->old_pid));
    }
  }
  g_next_handler = qInstallMessageHandler(WatchQtMessages);
  WaylandClient::SetConnectionLostHandler([](const std::string& why) {
    RestartOnce(why);
    // As Qt does for its own: the window's state cannot be trusted now.
    _exit(1);
  });
}

bool StartedAgainAfterLostConnection() { return g_started_again; }

}  // namespace velnor
