// What makes replacing a dictionary's two files safe as a whole: a lock that
// keeps two builds of one folder apart, and a journal, written before the
// first file is renamed into place and removed after the last, from which an
// interrupted replacement is completed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace velnor {

inline constexpr std::string_view kBuildJournalName = ".velnor-build.journal";

// True when `folder` holds a journal: its dictionary files may be a mix of
// an old and a new dictionary until it is repaired.
bool HasBuildJournal(const std::filesystem::path& folder);

// An exclusive lock on a folder (flock on the folder itself, a named mutex
// on Windows; no file is left behind), held until destroyed.  Only writers
// take it.
class FolderLock {
 public:
  // Takes the lock, waiting for another holder to let go; `on_wait` is
  // called once first if it has to wait.  Throws std::system_error.
  explicit FolderLock(const std::filesystem::path& folder,
                      const std::function<void()>& on_wait = {});
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  std::intptr_t lock_;
};

struct PendingRename {
  std::filesystem::path staged;  // complete and on disk
  std::filesystem::path target;
};

// Records `renames` in `folder`'s journal and flushes it to disk.
void WriteBuildJournal(const std::filesystem::path& folder,
                       std::span<const PendingRename> renames);
// Removes the journal once every rename is made (or undone) and on disk.
void RemoveBuildJournal(const std::filesystem::path& folder);

struct RepairReport {
  bool completed = false;        // an interrupted replacement was finished
  bool incomplete = false;       // ... but a staged file it needed was gone
  std::size_t stale_files = 0;   // hidden files of killed builds removed
};

// With the folder locked: completes the renames of a journal left by an
// interrupted build (a journal cut short means none had begun), removes the
// journal and the hidden staged and kept files that killed builds left.
// Throws std::system_error when a rename fails.
RepairReport RepairDictionaryFolder(const std::filesystem::path& folder);

}  // namespace velnor
