// Hidden files that are removed if Ctrl+C or kill ends the program while
// they exist, so an interrupted write leaves nothing behind.
#pragma once

#include <filesystem>

namespace velnor {

// Registers `path` for removal on SIGINT, SIGTERM, SIGHUP or SIGQUIT (on
// Windows: Ctrl+C, Ctrl+Break, a closed console, logoff, shutdown); the
// signal then ends the program as it would have.  At most a few files are
// registered at once (more are simply not removed by a signal).
void RemoveOnTerminationSignal(const std::filesystem::path& path);
// Forgets `path` again (it was renamed into place or removed).
void KeepOnTerminationSignal(const std::filesystem::path& path);

}  // namespace velnor
