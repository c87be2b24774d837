#include "import/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "import/import_error.h"

namespace velnor {

RegularFile::RegularFile(const std::filesystem::path& path) : path_(path) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
  do {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    if (errno == ENOENT) throw ImportError(path, "does not exist");
    throw ImportError(path, std::string("cannot be opened: ") + std::strerror(errno));
  }
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    const int error = errno;
    ::close(fd_);
    throw ImportError(path, std::string("cannot be examined: ") + std::strerror(error));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd_);
    throw ImportError(path, S_ISDIR(st.st_mode)
                                ? "is a folder, not a dictionary file"
                                : "is not a regular file (a pipe, socket or device); only files are read");
  }
  size_ = static_cast<std::uint64_t>(st.st_size);
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

RegularFile::~RegularFile() { ::close(fd_); }

std::size_t RegularFile::Read(char* buffer, std::size_t length) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, length);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw ImportError(path_, std::string("cannot be read: ") + std::strerror(errno));
  }
}

}  // namespace velnor
