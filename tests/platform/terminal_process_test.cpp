// Terminals told by the pseudo-terminal master they hold, over real
// processes: one holding the master, a child of one (a terminal's window
// may belong to its helper), one holding only the other side (a shell in a
// terminal), and one holding neither.
#include "platform/terminal_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace velnor {
namespace {

class Processes {
 public:
  ~Processes() {
    for (pid_t pid : started_) kill(pid, SIGKILL);
    for (pid_t pid : started_) waitpid(pid, nullptr, 0);
  }
  // A child that runs `setup`, then waits to be killed.  `setup` may write
  // the pid of a grandchild to `report`, which is returned with the child.
  std::pair<pid_t, pid_t> Start(const std::function<void(int report)>& setup) {
    int ready[2];
    if (pipe(ready) != 0) return {-1, -1};
    const pid_t pid = fork();
    if (pid == 0) {
      close(ready[0]);
      setup(ready[1]);
      const pid_t none = 0;
      if (write(ready[1], &none, sizeof none) < 0) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    started_.push_back(pid);
    pid_t first = 0, second = 0;
    if (read(ready[0], &first, sizeof first) != sizeof first) first = -1;
    if (first != 0 && read(ready[0], &second, sizeof second) != sizeof second) second = -1;
    close(ready[0]);
    return {pid, first};
  }

 private:
  std::vector<pid_t> started_;
};

int OpenMaster() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) _exit(2);
  return master;
}

TEST(TerminalProcess, AProcessOrItsParentHoldingAPseudoTerminalMasterIsATerminal) {
  Processes processes;
  const auto [terminal, helper] = processes.Start([](int report) {
    const int master = OpenMaster();
    const char* slave_name = ptsname(master);
    int closed[2];
    if (pipe(closed) != 0) _exit(2);
    const pid_t child = fork();
    if (child == 0) {
      // The terminal's helper, under a name a careless parser trips over.
      close(master);
      prctl(PR_SET_NAME, "a) S 1 (b");
      if (open(slave_name, O_RDWR | O_NOCTTY) < 0) _exit(3);
      if (write(closed[1], "", 1) < 0) _exit(1);
      for (;;) pause();
    }
    // Told only once the helper no longer holds the master.
    char done;
    if (read(closed[0], &done, 1) != 1) _exit(1);
    if (write(report, &child, sizeof child) < 0) _exit(1);
  });
  const auto [shell, unused1] = processes.Start([](int) {
    // What a shell in a terminal holds: only the other side.
    const int master = OpenMaster();
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    if (slave < 0) _exit(3);
    close(master);
  });
  const auto [plain, unused2] = processes.Start([](int) {});
  ASSERT_GT(terminal, 0);
  ASSERT_GT(helper, 0);
  ASSERT_GT(shell, 0);
  ASSERT_GT(plain, 0);

  struct Case {
    const char* what;
    pid_t pid;
    bool holds_master, terminal;
  } const cases[] = {
      {"holds the master", terminal, true, true},
      {"its child", helper, false, true},
      {"holds only the other side", shell, false, false},
      {"holds neither", plain, false, false},
      {"this test", getpid(), false, false},
      {"no such process", 0, false, false},
      {"a negative pid", -5, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HoldsPseudoTerminalMaster(c.pid), c.holds_master) << c.what;
    EXPECT_EQ(IsTerminalProcess(c.pid), c.terminal) << c.what;
  }
  EXPECT_EQ(ParentProcess(helper), terminal);
  EXPECT_EQ(ParentProcess(getpid()), getppid());
  EXPECT_EQ(ParentProcess(0), std::nullopt);
  kill(helper, SIGKILL);
}

}  // namespace
}  // namespace velnor
