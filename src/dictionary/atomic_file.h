// Files that appear whole or not at all: written beside their place under a
// hidden name, flushed to disk, then renamed over the old file.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace velnor {

class StagedFile {
 public:
  // Writes `bytes` to a new hidden file in the folder of `target` and flushes
  // it to disk, with permissions `mode` (by default those of a new file).
  // It is removed if a termination signal ends the program before Commit.
  // Throws std::system_error naming the file on failure.
  StagedFile(const std::filesystem::path& target, std::string_view bytes,
             std::optional<mode_t> mode = std::nullopt);
  // Removes the staged file unless it was committed.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Renames the staged file over the target.  Throws std::system_error.
  void Commit();

  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& staged() const { return staged_; }

 private:
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path staged_;
  bool committed_ = false;
};

// Flushes a folder's entries (renames, new names) to disk.
void SyncFolder(const std::filesystem::path& folder);

// Writes all of `bytes` to `fd`, retrying short writes; throws
// std::system_error naming `path`.
void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path);

// One file, replaced whole.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace velnor
