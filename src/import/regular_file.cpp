/*
 * Wraps a file descriptor so that a failed open, a wrong kind of file or a failed read surfaces as
 * an ImportError that carries the path, with the system's reason where errno supplies one.
 */
#include "import/regular_file.h"

#include <cerrno>
#include <cstring>

#include "dictionary/file_system.h"
#include "import/import_error.h"

namespace velnor {

RegularFile::RegularFile(const std::filesystem::path& path) : path_(path) {
  files::Status status;
  fd_ = files::OpenAndExamine(path, status);
  if (fd_ < 0) {
    if (errno == ENOENT) throw ImportError(path, "does not exist");
    throw ImportError(path, std::string("cannot be opened: ") + std::strerror(errno));
  }
  if (status.type != files::Status::Type::kRegularFile) {
    // The destructor does not run for an object whose constructor throws, so the descriptor has to
    // be closed here.
    files::Close(fd_);
    throw ImportError(path, status.type == files::Status::Type::kFolder
                                ? "is a folder, not a dictionary file"
                                : "is not a regular file (a pipe, socket or device); only files are read");
  }
  size_ = status.size;
}

RegularFile::~RegularFile() { files::Close(fd_); }

std::size_t RegularFile::Read(char* buffer, std::size_t length) {
  const std::ptrdiff_t got = files::Read(fd_, buffer, length);
  // Negative counts leave by the throw, so the cast below cannot wrap.
  if (got < 0) throw ImportError(path_, std::string("cannot be read: ") + std::strerror(errno));
  return static_cast<std::size_t>(got);
}

}  // namespace velnor
