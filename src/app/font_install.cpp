#include "app/font_install.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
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

// Never more than kMaxFontFileBytes, even from a file that grows while read.
std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char block[1 << 16];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    bytes.append(block, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxFontFileBytes) return std::nullopt;
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::uintmax_t FileSize(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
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
                 FontRegistry& registry, std::string* problem) {
  bool installed = false;
  const std::string fonts = GetSpecialFolder(SpecialFolder::kFonts, environment);
  const std::string source = JoinPath(exe_folder, kFontFileName);
  if (!fonts.empty() && IsFile(source)) {
    const std::string destination = JoinPath(fonts, kFontFileName);
    if (!IsFile(destination)) {
      if (const std::uintmax_t size = FileSize(source); size > kMaxFontFileBytes) {
        if (problem != nullptr)
          *problem = source + " is " + std::to_string(size >> 20) +
                     " MB, too large for a font (the limit is " +
                     std::to_string(kMaxFontFileBytes >> 20) + " MB): not installed";
      } else {
        BusyScope busy(cursor);
        installed = CopyWhole(source, destination);
        if (installed) registry.MakeAvailable(destination, fonts);
      }
    }
  }
  // Nothing follows from a failure here.
  [[maybe_unused]] const int changed = ::chdir("/");
  return installed;
}

}  // namespace velnor
