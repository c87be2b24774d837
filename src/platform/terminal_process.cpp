/*
 * Recognises a terminal by the links in /proc/<pid>/fd, looking for one that leads to the
 * pseudo-terminal master device. IsTerminalProcess tries the process itself and then its direct
 * parent, whose id comes from /proc/<pid>/stat.
 */
#include "platform/terminal_process.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace velnor {
namespace {

std::string ProcPath(pid_t pid, const char* leaf) {
  return "/proc/" + std::to_string(pid) + "/" + leaf;
}

struct CloseDir {
  void operator()(DIR* dir) const { closedir(dir); }
};

bool IsMasterDevice(const std::string& target) {
  // /dev/pts/ptmx where /dev/ptmx is a link to it, as in some containers.
  return target == "/dev/ptmx" || target == "/dev/pts/ptmx";
}

}  // namespace

bool HoldsPseudoTerminalMaster(pid_t pid) {
  if (pid <= 0) return false;
  const std::string folder = ProcPath(pid, "fd");
  std::unique_ptr<DIR, CloseDir> fds(opendir(folder.c_str()));
  if (!fds) return false;
  // Longer targets are cut at 63 characters, which is still longer than either device name, so a
  // cut one cannot match.
  char target[64];
  while (const dirent* entry = readdir(fds.get())) {
    if (entry->d_name[0] == '.') continue;
    const std::string link = folder + "/" + entry->d_name;
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    // A descriptor may be closed between the listing and this call; it is skipped and the search
    // goes on.
    if (length <= 0) continue;
    if (IsMasterDevice(std::string(target, static_cast<std::size_t>(length)))) return true;
  }
  return false;
}

std::optional<pid_t> ParentProcess(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  std::ifstream in(ProcPath(pid, "stat"));
  const std::string stat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // "pid (name) state ppid ...": the name may hold spaces and parentheses.
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  char state = 0;
  long parent = 0;
  // Reading starts after the last parenthesis: "42 (a) b) S 7" gives state S and parent 7. A
  // parent of 0 means there is none.
  if (std::sscanf(stat.c_str() + name_end + 1, " %c %ld", &state, &parent) != 2 || parent <= 0)
    return std::nullopt;
  return static_cast<pid_t>(parent);
}

bool IsTerminalProcess(pid_t pid) {
  if (HoldsPseudoTerminalMaster(pid)) return true;
  const std::optional<pid_t> parent = ParentProcess(pid);
  // Process 1 is left out because it adopts orphaned processes, so being its child says nothing
  // about a terminal.
  return parent && *parent > 1 && HoldsPseudoTerminalMaster(*parent);
}

}  // namespace velnor
