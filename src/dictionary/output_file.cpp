#include "dictionary/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "dictionary/atomic_file.h"

namespace velnor {
namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

OutputTarget ResolveOutputTarget(const std::filesystem::path& path) {
  std::filesystem::path at = path;
  for (int links = 0;; ++links) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0) {
      if (errno == ENOENT) return {OutputTarget::Kind::kNewFile, at, NewFileMode()};
      ThrowErrno(errno, "cannot examine " + at.string());
    }
    if (S_ISREG(st.st_mode)) return {OutputTarget::Kind::kRegularFile, at, st.st_mode & 07777};
    if (!S_ISLNK(st.st_mode)) return {OutputTarget::Kind::kStream, at, 0};
    if (links == kMaxLinks) ThrowErrno(ELOOP, "cannot follow " + path.string());
    std::error_code ec;
    const std::filesystem::path points_to = std::filesystem::read_symlink(at, ec);
    if (ec) ThrowErrno(ec.value(), "cannot follow " + at.string());
    at = points_to.is_absolute() ? points_to : at.parent_path() / points_to;
  }
}

void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes) {
  const OutputTarget target = ResolveOutputTarget(path);
  if (target.kind != OutputTarget::Kind::kStream) {
    StagedFile file(target.path, bytes, target.mode);
    file.Commit();
    SyncFolder(target.path.parent_path().empty() ? "." : target.path.parent_path());
    return;
  }
  int fd;
  do {
    fd = ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowErrno(errno, "cannot open " + path.string());
  try {
    WriteAll(fd, bytes, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) ThrowErrno(errno, "cannot write " + path.string());
}

}  // namespace velnor
