#include "dictionary/atomic_file.h"

#include "dictionary/temp_file_cleanup.h"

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

}  // namespace

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) ThrowErrno(errno, "cannot write " + path.string());
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
}

StagedFile::StagedFile(const std::filesystem::path& target, std::string_view bytes,
                       std::optional<mode_t> mode)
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
  RemoveOnTerminationSignal(staged_);
  try {
    WriteAll(fd, bytes, staged_);
    // The permissions the file had, or those a newly created file gets; not
    // mkstemp's private ones.
    if (!mode) {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      mode = 0666 & ~mask;
    }
    if (::fchmod(fd, *mode) != 0 || ::fsync(fd) != 0)
      ThrowErrno(errno, "cannot write " + staged_.string());
  } catch (...) {
    ::close(fd);
    Discard();
    throw;
  }
  if (::close(fd) != 0) {
    const int error = errno;
    Discard();
    ThrowErrno(error, "cannot write " + staged_.string());
  }
}

StagedFile::~StagedFile() {
  if (!committed_) Discard();
}

void StagedFile::Discard() {
  std::remove(staged_.c_str());
  KeepOnTerminationSignal(staged_);
}

void StagedFile::Commit() {
  if (::rename(staged_.c_str(), target_.c_str()) != 0)
    ThrowErrno(errno, "cannot replace " + target_.string());
  committed_ = true;
  KeepOnTerminationSignal(staged_);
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
