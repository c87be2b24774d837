// Files that appear whole or not at all: written beside their place under a
// hidden name, flushed to disk, then renamed over the old file.
#pragma once

#include <filesystem>
#include <string_view>

namespace velnor {

class StagedFile {
 public:
  // Writes `bytes` to a new hidden file in the folder of `target` and flushes
  // it to disk.  Throws std::system_error naming the file on failure.
  StagedFile(const std::filesystem::path& target, std::string_view bytes);
  // Removes the staged file unless it was committed.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Renames the staged file over the target.  Throws std::system_error.
  void Commit();

  const std::filesystem::path& target() const { return target_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path staged_;
  bool committed_ = false;
};

// Flushes a folder's entries (renames, new names) to disk.
void SyncFolder(const std::filesystem::path& folder);

// One file, replaced whole.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace velnor
