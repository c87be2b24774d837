/*
 * Reads and writes the settings file with standard streams and the program's own INI text
 * routines. ExamineSettingsFile and ReplaceSettingsFile are the shared ends of the work: the
 * QSettings versions of load and save call them too, so both ways agree on what is readable and on
 * how an old file is replaced. Problems are returned as a state or as false with a text.
 */
#include "app/settings_ini.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "app/ini_text.h"
#include "dictionary/atomic_file.h"
#include "dictionary/file_system.h"
#include "text/printable.h"

namespace velnor {
namespace {

constexpr std::uintmax_t kLargestSettingsFile = 64 * 1024;

// A copy of `file` put in place of `backup` whole, with its permissions: a
// kill at any moment leaves the old backup or the new one, never an empty
// or a missing one.
bool KeepBackup(const std::filesystem::path& file, const std::filesystem::path& backup) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return false;
  std::error_code error;
  // The permissions are read before anything is staged, so a backup is not made with a guessed
  // mode when they cannot be had.
  const auto permissions = std::filesystem::status(file, error).permissions();
  if (error) return false;
  try {
    // StagedFile reports failure by throwing; it is caught here because the callers work with bool
    // and a message.
    StagedFile staged(backup, bytes,
                      static_cast<mode_t>(permissions & std::filesystem::perms::mask));
    staged.Commit();
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

}  // namespace

// `status` follows links and `symlink_status` does not, which is how a link without a target is
// told from nothing at all.
StoredSettings::File ExamineSettingsFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    // A dangling link, say, is there but cannot be read.
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))
               ? StoredSettings::File::kUnreadable
               : StoredSettings::File::kMissing;
  }
  // The order matters: the type is tested first, so a folder or a pipe is never opened, and
  // `error` is looked at after file_size has set it. Exactly 65536 bytes still pass; one more does
  // not.
  if (!std::filesystem::is_regular_file(status) ||
      std::filesystem::file_size(path, error) > kLargestSettingsFile || error)
    return StoredSettings::File::kUnreadable;
  // Opening the file is the test of permission; nothing is read from it.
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
  // Values from a text that is not well formed are dropped as a whole, so the settings are never
  // half taken from a damaged file.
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
    problem = "the folder " + Printable(path.parent_path().string()) + " cannot be made";
    return false;
  }
  // Written apart first, so that a failed write leaves the old file whole.
  std::filesystem::path fresh = path;
  fresh += ".new";
  // Removing the name first makes the stream create a new file, where a link left under that name
  // would otherwise be written through.
  std::filesystem::remove(fresh, error);
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out << IniTextOf(StoredValues(settings));
    // Buffered bytes may fail only when they are pushed out, for instance on a full disk, so the
    // flush must come before the test.
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(fresh, error);
      problem = Printable(path.string()) + " cannot be written";
      return false;
    }
  }
  return ReplaceSettingsFile(fresh, path, keep_backup, problem);
}

// Takes charge of `fresh`: it ends up renamed to `path` or, on each failure, an attempt is made to
// remove it. Callers must have closed it before.
bool ReplaceSettingsFile(const std::filesystem::path& fresh, const std::filesystem::path& path,
                         bool keep_backup, std::string& problem) {
  std::error_code error;
  // With no regular file at `path` there is nothing to keep, and that is no failure.
  if (keep_backup && std::filesystem::is_regular_file(path, error)) {
    std::filesystem::path backup = path;
    backup += ".bak";
    // The backup must precede the rename, after which `path` holds the new settings. It is a copy,
    // so `path` stays in place meanwhile, and if it fails the old file is not replaced.
    if (!KeepBackup(path, backup)) {
      std::filesystem::remove(fresh, error);
      problem = "the old settings cannot be kept as " + Printable(backup.string());
      return false;
    }
  }
  // A folder where the file should be is not replaced.
  if (std::filesystem::is_directory(path, error)) {
    std::filesystem::remove(fresh, error);
    problem = Printable(path.string()) + " is a folder";
    return false;
  }
  // The result is 0 or an error number, which generic_category turns into words for the message.
  if (const int failed = files::Rename(fresh, path); failed != 0) {
    problem = Printable(path.string()) +
              " cannot be replaced: " + std::generic_category().message(failed);
    std::filesystem::remove(fresh, error);
    return false;
  }
  return true;
}

}  // namespace velnor
