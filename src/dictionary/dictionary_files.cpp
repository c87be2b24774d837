/*
 * Finds a file in a folder by name, scanning the directory only when the exact spelling is not
 * there. File system errors are taken as "not found", so a folder that cannot be listed gives the
 * same nullopt as a missing file.
 */
#include "dictionary/dictionary_files.h"

#include <algorithm>
#include <system_error>

namespace velnor {
namespace {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

bool IsRegularFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::optional<std::filesystem::path> FindFileInFolder(
    const std::filesystem::path& folder, std::string_view name) {
  auto exact = folder / name;
  if (IsRegularFile(exact)) return exact;

  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const auto candidate = it->path().filename().string();
    // A directory whose name matches is passed over, and the scan goes on to later entries.
    if (EqualsIgnoringAsciiCase(candidate, name) && IsRegularFile(it->path()))
      return it->path();
  }
  return std::nullopt;
}

}  // namespace velnor
