#include "dictionary/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace velnor {
namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) ThrowErrno(errno, "cannot write " + path.string());
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
}

}  // namespace

StagedFile::StagedFile(const std::filesystem::path& target, std::string_view bytes)
    : target_(target) {
  std::string name = ".";  // hidden, and never taken for the file itself
  name += target.filename().string();
  name += ".new-XXXXXX";
  std::string pattern = (target.parent_path() / name).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    const auto folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    ThrowErrno(errno, "cannot create a file in " + folder.string());
  }
  staged_ = pattern;
  try {
    WriteAll(fd, bytes, staged_);
    // The permissions a newly created file gets, not mkstemp's private ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0 || ::fsync(fd) != 0)
      ThrowErrno(errno, "cannot write " + staged_.string());
  } catch (...) {
    ::close(fd);
    std::remove(staged_.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    const int error = errno;
    std::remove(staged_.c_str());
    ThrowErrno(error, "cannot write " + staged_.string());
  }
}

StagedFile::~StagedFile() {
  if (!committed_) std::remove(staged_.c_str());
}

void StagedFile::Commit() {
  if (::rename(staged_.c_str(), target_.c_str()) != 0)
    ThrowErrno(errno, "cannot replace " + target_.string());
  committed_ = true;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // nothing more can be done; the renames are made
  ::fsync(fd);
  ::close(fd);
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  StagedFile file(target, bytes);
  file.Commit();
  SyncFolder(target.parent_path().empty() ? "." : target.parent_path());
}

}  // namespace velnor
