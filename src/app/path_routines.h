// Joining a folder and a file name, and the folder part of a path.
#pragma once

#include <string>
#include <string_view>

namespace velnor {

// `folder`, a slash and `name`; no slash is added when the folder already ends
// with one or the name begins with one, so a folder ending in a slash and a
// name beginning with one keep both.  An empty side gives the other unchanged.
std::string JoinPath(std::string_view folder, std::string_view name);

// The folder of `path` with its trailing slash: everything up to and
// including the last slash; empty when there is none.
std::string FolderOf(std::string_view path);

}  // namespace velnor
