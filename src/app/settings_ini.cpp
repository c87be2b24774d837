/*
 * Examines, reads and writes the settings file with the standard library and the plain INI
 * routines. ExamineSettingsFile comes before any reading and sorts out files that are missing, too
 * large or cannot be opened. ReadSettingsFile then parses the bytes, while WriteSettingsFile fills
 * a ".new" file and hands it to ReplaceSettingsFile, which makes the backup and does the swap.
 */
#include "app/settings_ini.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "app/ini_text.h"
#include "dictionary/file_system.h"

namespace velnor {
namespace {

constexpr std::uintmax_t kLargestSettingsFile = 64 * 1024;

}  // namespace

// Here kRead says that the file opens, not that its text is sound; kMalformed is left to the
// functions that parse it.
StoredSettings::File ExamineSettingsFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    // A dangling link, say, is there but cannot be read.
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))
               ? StoredSettings::File::kUnreadable
               : StoredSettings::File::kMissing;
  }
  // The size is asked for a regular file only, and `error` is tested last because file_size sets
  // it. A file of exactly 65536 bytes still passes.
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
  // The empty braces stand for the end-of-stream iterator, so the whole file is taken.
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

bool WriteSettingsFile(const std::filesystem::path& path, const Settings& settings,
                       bool keep_backup, std::string& problem) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error || !std::filesystem::is_directory(path.parent_path(), error)) {
    problem = "the folder " + path.parent_path().string() + " cannot be made";
    return false;
  }
  // Written apart first, so that a failed write leaves the old file whole.
  std::filesystem::path fresh = path;
  fresh += ".new";
  std::filesystem::remove(fresh, error);
  {
    // The block closes the stream before the rename, which Windows can refuse while a file is
    // open.
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out << IniTextOf(StoredValues(settings));
    // Pushes out buffered bytes so that a full disk, for one, shows in the stream's state while
    // the old file is still in place.
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(fresh, error);
      problem = path.string() + " cannot be written";
      return false;
    }
  }
  return ReplaceSettingsFile(fresh, path, keep_backup, problem);
}

bool ReplaceSettingsFile(const std::filesystem::path& fresh, const std::filesystem::path& path,
                         bool keep_backup, std::string& problem) {
  std::error_code error;
  // On a first save there is no old file, so no backup is made and that is no failure.
  if (keep_backup && std::filesystem::is_regular_file(path, error)) {
    std::filesystem::path backup = path;
    backup += ".bak";
    // Removed first: the C++ library of mingw-w64 refuses to copy over any
    // file (to it, every two files on a drive are the same one).
    std::filesystem::remove(backup, error);
    // Copied rather than renamed, so that `path` keeps its file until the new one replaces it.
    std::filesystem::copy_file(path, backup, error);
    if (error) {
      std::filesystem::remove(fresh, error);
      problem = "the old settings cannot be kept as " + backup.string();
      return false;
    }
  }
  // A folder where the file should be is not replaced.
  if (std::filesystem::is_directory(path, error)) {
    std::filesystem::remove(fresh, error);
    problem = path.string() + " is a folder";
    return false;
  }
  // Comes last, after the backup and the folder check, so that a failure in either leaves `path`
  // alone. A result other than 0 is an error number, put into words for the message.
  if (const int failed = files::Rename(fresh, path); failed != 0) {
    problem = path.string() + " cannot be replaced: " + std::generic_category().message(failed);
    std::filesystem::remove(fresh, error);
    return false;
  }
  return true;
}

}  // namespace velnor
