// Opening the files of another program's dictionary: regular files only, so
// that a pipe cannot hang an import and a link to /dev/zero cannot fill
// memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace velnor {

// An open regular file (links followed), closed when it goes.
class RegularFile {
 public:
  // Throws ImportError naming `path` when it is missing, cannot be opened,
  // or is a folder, a pipe, a socket or a device.
  explicit RegularFile(const std::filesystem::path& path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  int fd() const { return fd_; }
  std::uint64_t size() const { return size_; }
  const std::filesystem::path& path() const { return path_; }

  // Reads up to `length` bytes into `buffer`, retrying interruptions; 0 at
  // the end.  Throws ImportError naming the file on a read error.
  std::size_t Read(char* buffer, std::size_t length);

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace velnor
