// Windows' limit of MAX_PATH (260) characters on a path, lifted: an
// absolute path that long is given the "\\?\" prefix ("\\?\UNC\" for a
// server's share), with which the wide file calls take up to 32,767.  Such
// a path goes to the file system as it is, so its separators are made
// backslashes and its "." and ".." parts resolved here.  Plain text
// handling, so that it is tested on every system.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velnor::files {

inline constexpr std::size_t kWindowsMaxPath = 260;

// `path` with the prefix if it is absolute ("C:\…", "\\server\share\…") and
// at least kWindowsMaxPath characters long; otherwise, and if it already has
// a "\\?\" or "\\.\" prefix, unchanged.
std::wstring ExtendedLengthPath(std::wstring_view path);

}  // namespace velnor::files
