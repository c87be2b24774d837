#include "app/path_routines.h"

namespace velnor {

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  // Nothing to join: a leading slash on its own would make a relative name
  // absolute, and a lone slash after a name would make it a folder.
  if (folder.empty() || name.empty()) return joined.append(name);
  if (folder.back() != '/' && name.front() != '/') joined += '/';
  return joined.append(name);
}

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace velnor
