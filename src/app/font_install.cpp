#include "app/font_install.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "app/path_routines.h"
#include "app/user_folder.h"
#include "dictionary/atomic_file.h"

namespace velnor {
namespace {

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool CopyWhole(const std::string& source, const std::string& destination) {
  const std::optional<std::string> bytes = ReadWhole(source);
  if (!bytes) return false;
  try {
    if (!MakeUserFolder(std::filesystem::path(destination).parent_path())) return false;
    WriteFileAtomically(destination, *bytes);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool InstallFont(const Environment& environment, std::string_view exe_folder, BusyCursor& cursor,
                 FontRegistry& registry) {
  bool installed = false;
  const std::string fonts = GetSpecialFolder(SpecialFolder::kFonts, environment);
  const std::string source = JoinPath(exe_folder, kFontFileName);
  if (!fonts.empty() && IsFile(source)) {
    const std::string destination = JoinPath(fonts, kFontFileName);
    if (!IsFile(destination)) {
      BusyScope busy(cursor);
      installed = CopyWhole(source, destination);
      if (installed) registry.MakeAvailable(destination, fonts);
    }
  }
  // Nothing follows from a failure here.
  [[maybe_unused]] const int changed = ::chdir("/");
  return installed;
}

}  // namespace velnor
