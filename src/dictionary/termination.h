// The requests that end a program from outside (Ctrl+C, kill, a closed
// terminal or console window), over the system's own mechanism: signals in
// termination_posix.cpp, console control events in termination_windows.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

namespace velnor::files {

// Has `handler` called when such a request comes; the program then ends as
// it would have without it.  The handler may run in a signal handler, so it
// only removes files (RemoveFileNow).  Only the first call installs it.
void CallOnTermination(void (*handler)());

// Removes a file; safe to call from the termination handler.
void RemoveFileNow(const std::filesystem::path::value_type* path);

// Holds back such a request while it lives (a rename pair that must happen
// whole); a request that came meanwhile is carried out when it ends.
class TerminationHeld {
 public:
  TerminationHeld();
  ~TerminationHeld();
  TerminationHeld(const TerminationHeld&) = delete;
  TerminationHeld& operator=(const TerminationHeld&) = delete;

 private:
  alignas(8) std::array<std::uint64_t, 16> previous_{};  // the system's saved state
};

}  // namespace velnor::files
