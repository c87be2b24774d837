// Creating a user folder that a file is to go into.
#pragma once

#include <filesystem>

namespace velnor {

// Makes `folder` and its missing parents, each new one readable by its owner
// only, as the XDG Base Directory rules ask.  True when it is a folder now.
bool MakeUserFolder(const std::filesystem::path& folder);

}  // namespace velnor
