// Whether a path the user typed (a settings file's folder, say) starts from
// the root, by each system's rules.  Both are plain text checks, so each can
// be tested anywhere; files::IsAbsolutePathText picks this system's.
#pragma once

#include <string_view>

namespace velnor {

// "/srv/dict".
bool IsPosixAbsolutePath(std::string_view path);

// "C:\dict" or "C:/dict" (a drive and its root), "\\server\share\dict" (a
// network share, either slash), "\\?\C:\dict".  Not "C:dict", relative to
// the drive's current folder, nor "\dict", on whatever drive is current.
bool IsWindowsAbsolutePath(std::string_view path);

}  // namespace velnor
