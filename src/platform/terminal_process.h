// Whether a process is a terminal emulator, told by what makes one: it holds
// the master side of a pseudo-terminal, through which the program running in
// it reads its keys (Ctrl+C among them, as the interrupt).  Read from /proc.
#pragma once

#include <sys/types.h>

#include <optional>

namespace velnor {

// Whether `pid` has /dev/ptmx (the master side) among its open files.  False
// when it cannot be told (no such process, another user's, no /proc).
bool HoldsPseudoTerminalMaster(pid_t pid);

// The parent of `pid`; nothing when it cannot be read.
std::optional<pid_t> ParentProcess(pid_t pid);

// `pid` or its parent holds a pseudo-terminal's master side: a terminal's
// window may belong to a helper the terminal started, as with GNOME
// Terminal's server.
bool IsTerminalProcess(pid_t pid);

}  // namespace velnor
