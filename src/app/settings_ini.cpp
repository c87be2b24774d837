#include "app/settings_ini.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "app/ini_text.h"

namespace velnor {
namespace {

constexpr std::uintmax_t kLargestSettingsFile = 64 * 1024;

}  // namespace

StoredSettings::File ExamineSettingsFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    // A dangling link, say, is there but cannot be read.
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))
               ? StoredSettings::File::kUnreadable
               : StoredSettings::File::kMissing;
  }
  if (!std::filesystem::is_regular_file(status) ||
      std::filesystem::file_size(path, error) > kLargestSettingsFile || error)
    return StoredSettings::File::kUnreadable;
  std::ifstream probe(path, std::ios::binary);
  return probe ? StoredSettings::File::kRead : StoredSettings::File::kUnreadable;
}

StoredSettings ReadSettingsFile(const std::filesystem::path& path) {
  StoredSettings stored;
  stored.file = ExamineSettingsFile(path);
  if (stored.file != StoredSettings::File::kRead) return stored;
  std::ifstream in(path, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) {
    stored.file = StoredSettings::File::kUnreadable;
    return stored;
  }
  IniText ini = ParseIniText(bytes);
  if (!ini.well_formed) {
    stored.file = StoredSettings::File::kMalformed;
    return stored;
  }
  stored.values = std::move(ini.values);
  return stored;
}

}  // namespace velnor
