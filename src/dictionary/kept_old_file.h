// A second name for a file about to be replaced, so that it can be put back
// if the replacement has to be undone.
#pragma once

#include <filesystem>
#include <functional>

namespace velnor {

// The system's hard link call (files::HardLink): 0 or an errno value.
using HardLinkFunction =
    std::function<int(const std::filesystem::path& existing, const std::filesystem::path& link)>;

class KeptOldFile {
 public:
  // Keeps `file` under a hidden name beside it (".<name>.old-<pid>"): a hard
  // link where the file system has them, else a copy flushed to disk
  // (FAT32, exFAT and many network shares have no hard links).
  explicit KeptOldFile(const std::filesystem::path& file, const HardLinkFunction& hard_link = {});
  // Removes the kept name unless it was put back.
  ~KeptOldFile();
  KeptOldFile(const KeptOldFile&) = delete;
  KeptOldFile& operator=(const KeptOldFile&) = delete;

  // Puts the old file back under its name (or removes the new one if there
  // was none).  False if that cannot be done.
  bool Restore();

  const std::filesystem::path& kept() const { return kept_; }

 private:
  enum class State { kUnknown, kKept, kNoOldFile };
  std::filesystem::path file_;
  std::filesystem::path kept_;
  State state_ = State::kUnknown;
};

}  // namespace velnor
