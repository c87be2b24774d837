/*
 * Carries out file operations with POSIX calls on plain descriptors and paths. Reads, writes and
 * the wait for the folder lock go through one retry loop, so a signal does not surface there as a
 * failure. The three ways of examining a file share one conversion from struct stat. A folder lock
 * is an open descriptor, which has to go from LockFolder to UnlockFolder to be let go of.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "dictionary/file_system.h"
#include "dictionary/path_kind.h"

namespace velnor::files {
namespace {

template <typename Call>
auto Repeated(Call call) {
  // The type follows the call: int for open, ssize_t for read. A short count is not negative, so
  // it ends the loop and goes to the caller.
  decltype(call()) result;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

}  // namespace

// A renamed-over file lives on for whoever has it open.
const bool kOpenFilesCanBeReplaced = true;

int OpenForReading(const std::filesystem::path& path) {
  return Repeated([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
}

int OpenForWriting(const std::filesystem::path& path) {
  return Repeated([&] { return ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY); });
}

int CreatePrivate(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

int CreateUnique(std::filesystem::path& pattern) {
  // mkostemp writes the name over the X's in place, so it works on a copy; after a failure
  // `pattern` still holds its X's.
  std::string name = pattern.native();
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) pattern = name;
  return fd;
}

std::ptrdiff_t Read(int fd, void* buffer, std::size_t size) {
  return Repeated([&] { return ::read(fd, buffer, size); });
}

std::ptrdiff_t ReadAt(int fd, void* buffer, std::size_t size, std::uint64_t offset) {
  // pread leaves the descriptor's own position alone, so this can be mixed with Read.
  return Repeated([&] { return ::pread(fd, buffer, size, static_cast<off_t>(offset)); });
}

std::ptrdiff_t Write(int fd, const void* bytes, std::size_t size) {
  return Repeated([&] { return ::write(fd, bytes, size); });
}

std::int64_t Size(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

int Sync(int fd) { return ::fsync(fd); }
int SetPermissions(int fd, mode_t mode) { return ::fchmod(fd, mode); }
// Not repeated after EINTR: Linux has freed the descriptor by then, and a second close could hit
// one just given to another thread.
int Close(int fd) { return ::close(fd); }

mode_t NewFileMode() {
  // The umask can only be read by setting it, so it is put back at once. A mask of 022 gives 0666
  // & ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

int Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int Remove(const std::filesystem::path& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

int HardLink(const std::filesystem::path& existing, const std::filesystem::path& link) {
  return ::link(existing.c_str(), link.c_str()) == 0 ? 0 : errno;
}

namespace {

Status StatusOf(const struct stat& st) {
  Status status;
  // Drops the file type bits: 0100644 becomes 0644. Set-id and sticky bits stay.
  status.mode = st.st_mode & 07777;
  status.size = static_cast<std::uint64_t>(st.st_size);
  status.type = S_ISREG(st.st_mode)   ? Status::Type::kRegularFile
                : S_ISDIR(st.st_mode) ? Status::Type::kFolder
                : S_ISLNK(st.st_mode) ? Status::Type::kSymbolicLink
                                      : Status::Type::kOther;
  return status;
}

}  // namespace

int Examine(const std::filesystem::path& path, Status& status) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    status = {};
    // Absence is a normal answer here: DictionaryFileTarget takes kMissing to mean a new file.
    // Other failures, such as ENOTDIR, stay errors.
    return errno == ENOENT ? 0 : errno;
  }
  status = StatusOf(st);
  return 0;
}

int ExamineTarget(const std::filesystem::path& path, Status& status) {
  struct stat st;
  status = {};
  // A link whose target is gone also ends here with ENOENT, `status` saying kMissing.
  if (::stat(path.c_str(), &st) != 0) return errno;
  status = StatusOf(st);
  return 0;
}

int OpenAndExamine(const std::filesystem::path& path, Status& status) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
  const int fd =
      Repeated([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); });
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    // close may overwrite errno, so the cause is saved across it.
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  // Taken from the descriptor, so it describes the file opened even if the name has since changed
  // hands. O_NONBLOCK then comes off, so that later reads wait for data instead of failing with
  // EAGAIN.
  status = StatusOf(st);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // nothing more can be done; the renames are made
  ::fsync(fd);
  ::close(fd);
}

// flock on the folder itself: closing the descriptor lets go of the lock.
std::intptr_t LockFolder(const std::filesystem::path& folder,
                         const std::function<void()>& on_wait) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, "cannot open " + folder.string());
  // The first try does not block; it is there to learn whether `on_wait` is due. The lock belongs
  // to this one opening of the folder, so a second LockFolder in the same process would wait as
  // well.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  if (errno == EWOULDBLOCK && on_wait) on_wait();
  if (Repeated([&] { return ::flock(fd, LOCK_EX); }) != 0) {
    const int error = errno;
    ::close(fd);
    ThrowErrno(error, "cannot lock " + folder.string());
  }
  return fd;
}

void UnlockFolder(std::intptr_t lock) {
  // 0 is a valid descriptor; only negative values mean no lock.
  if (lock >= 0) ::close(static_cast<int>(lock));
}

std::filesystem::path PathFromText(std::string_view text) { return std::string(text); }

bool IsAbsolutePathText(std::string_view text) { return IsPosixAbsolutePath(text); }

int ProcessId() { return static_cast<int>(::getpid()); }

std::filesystem::path ExecutablePath() {
  std::error_code ec;
  // Without a /proc the link cannot be read, and the result is an empty path.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe;
}

}  // namespace velnor::files
