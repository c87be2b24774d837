#include "app/user_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace velnor {

bool MakeUserFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  if (folder.empty() || folder == folder.root_path()) return false;
  if (!MakeUserFolder(folder.parent_path())) return false;
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST)
    return std::filesystem::is_directory(folder, ec);
  return false;
}

}  // namespace velnor
