/*
 * Starts an Xvfb child on a display number that seems free and stops it again in the destructor.
 * The constructor tries up to 20 numbers, and for each it waits on a pipe until the server reports
 * its display. Only a matching report sets the process id and the number, which is what ok() looks
 * at.
 */
#include "support/private_x_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace velnor::testing {
namespace {

// Whether some X server answers on display `n`: one started by someone else,
// even in another mount namespace, still does through its abstract socket.
bool Answers(int n) {
  const std::string name = ":" + std::to_string(n);
  xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  // xcb_connect returns an object even on failure, and that too has to be released.
  xcb_disconnect(connection);
  return answers;
}

bool Taken(int n) {
  struct stat st;
  const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
  const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
  return stat(lock.c_str(), &st) == 0 || stat(socket.c_str(), &st) == 0 || Answers(n);
}

}  // namespace

PrivateXServer::PrivateXServer() {
  for (int attempt = 0; attempt < 20 && number_ < 0; ++attempt) {
    // Gives 100 to 899. Process 1000 starts at 700 and then tries 713, so test processes running
    // side by side tend to begin apart.
    const int n = 100 + (static_cast<int>(getpid()) * 7 + attempt * 13) % 800;
    if (Taken(n)) continue;
    int fds[2];
    if (pipe(fds) != 0) break;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const std::string display = ":" + std::to_string(n);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
             "640x480x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    // With the parent's copy closed, read reports end of file if Xvfb exits without writing.
    close(fds[1]);
    // Xvfb writes its display number once it listens.
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty() && std::atoi(number.c_str()) == n) {
      pid_ = pid;
      number_ = n;
      return;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  why_ = "Xvfb did not start on a free display (is the package xvfb installed?)";
}

PrivateXServer::~PrivateXServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

}  // namespace velnor::testing
