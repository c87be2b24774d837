/*
 * Decides from the leading characters alone whether a path is absolute, without asking the file
 * system.
 */
#include "dictionary/path_kind.h"

namespace velnor {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool IsPosixAbsolutePath(std::string_view path) { return path.starts_with('/'); }

bool IsWindowsAbsolutePath(std::string_view path) {
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && IsSeparator(path[2]))
    return true;
  // Two separators, a server name, a separator and a share name.
  if (path.size() < 2 || !IsSeparator(path[0]) || !IsSeparator(path[1])) return false;
  std::size_t i = 2;
  const std::size_t server = i;
  while (i < path.size() && !IsSeparator(path[i])) ++i;
  // An empty server name, or nothing after the name, fails: "\\server" stops here, while
  // "\\server\" fails below for want of a share name.
  if (i == server || i == path.size()) return false;
  ++i;
  return i < path.size() && !IsSeparator(path[i]);
}

}  // namespace velnor
