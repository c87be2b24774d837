// Where the bytes of a file the program writes really go, and writing them
// there without losing what was there before.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace velnor {

struct OutputTarget {
  enum class Kind {
    kNewFile,      // nothing there yet: created whole under a hidden name, then renamed in
    kRegularFile,  // replaced whole the same way, keeping its permissions
    kStream,       // a device, a pipe, a socket: written straight into, never replaced
  };
  Kind kind;
  std::filesystem::path path;  // after following symbolic links
  mode_t mode;                 // permissions the written file gets (the old file's, or the umask's)
};

// Follows `path` through symbolic links (relative ones from the link's own
// folder) to what it names.  A link that points nowhere names the file it
// would create.  Throws std::system_error for a link loop or a path that
// cannot be examined.
OutputTarget ResolveOutputTarget(const std::filesystem::path& path);

// Writes `bytes` to `path`: a regular or new file is replaced atomically
// (a reader sees the old contents or the new, never a part), through a
// symbolic link where the link points, and anything else is written into
// as it is.  Throws std::system_error naming the file.
void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace velnor
