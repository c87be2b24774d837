#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cwctype>
#include <random>
#include <string>
#include <system_error>

#include "dictionary/extended_length_path.h"
#include "dictionary/file_system.h"
#include "dictionary/path_kind.h"

namespace velnor::files {
namespace {

// The errno value closest to a Win32 error, for messages worded as on POSIX.
int ErrnoOf(DWORD error) {
  // Several Win32 codes share one errno value where callers need no distinction. ENOENT matters
  // most: KeptOldFile takes it to mean that there was no old file.
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
      return ENOSYS;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    // Also catches a last error of 0, so a failed call never comes back as 0, which callers read
    // as success.
    default:
      return EIO;
  }
}

// Has to run right after the failing call, as any later Win32 call may replace the last error.
int LastErrno() { return ErrnoOf(::GetLastError()); }

// The name a wide file call is given: one of MAX_PATH characters or more
// with the "\\?\" prefix, as the calls take no longer name without it (a
// relative name is made absolute first, which the prefix needs).
std::wstring NameForCalls(const std::filesystem::path& path) {
  if (path.is_absolute()) return ExtendedLengthPath(path.native());
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  if (ec || full.native().size() < kWindowsMaxPath) return path.native();
  return ExtendedLengthPath(full.native());
}

// Shared for reading, writing and deleting, so that another program's
// reader never stops a rename or a removal of ours, and ours never stops theirs.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

int Open(const std::filesystem::path& path, DWORD access, DWORD disposition, int crt_flags) {
  const HANDLE handle = ::CreateFileW(NameForCalls(path).c_str(), access, kShareAll, nullptr,
                                      disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = LastErrno();
    return -1;
  }
  const int fd =
      ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), crt_flags | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) {
    ::CloseHandle(handle);
    errno = EMFILE;
  }
  return fd;
}

// The handle is only borrowed: it stays the descriptor's and must not be closed by itself.
HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

}  // namespace

// A file open in another program cannot be renamed over, whatever sharing it
// was opened with (a rename with POSIX semantics needs NTFS and Windows 10).
const bool kOpenFilesCanBeReplaced = false;

int OpenForReading(const std::filesystem::path& path) {
  return Open(path, GENERIC_READ, OPEN_EXISTING, _O_RDONLY);
}

int OpenForWriting(const std::filesystem::path& path) {
  return Open(path, GENERIC_WRITE, OPEN_EXISTING, _O_WRONLY);
}

int CreatePrivate(const std::filesystem::path& path) {
  return Open(path, GENERIC_WRITE, CREATE_ALWAYS, _O_WRONLY);
}

int CreateUnique(std::filesystem::path& pattern) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::wstring name = pattern.native();
  if (name.size() < 6 || name.compare(name.size() - 6, 6, L"XXXXXX") != 0) {
    errno = EINVAL;
    return -1;
  }
  std::random_device seed;
  std::mt19937 random(seed() ^ ::GetCurrentProcessId() ^ ::GetTickCount());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = name.size() - 6; i < name.size(); ++i)
      name[i] = static_cast<wchar_t>(kLetters[pick(random)]);
    const HANDLE handle = ::CreateFileW(NameForCalls(name).c_str(), GENERIC_WRITE, kShareAll,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      errno = ErrnoOf(error);
      return -1;
    }
    const int fd =
        ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
      ::CloseHandle(handle);
      ::DeleteFileW(NameForCalls(name).c_str());
      errno = EMFILE;
      return -1;
    }
    pattern = name;
    return fd;
  }
  errno = EEXIST;
  return -1;
}

std::ptrdiff_t Read(int fd, void* buffer, std::size_t size) {
  DWORD got = 0;
  // Win32 counts are 32 bits wide. Without the cap of 1 GiB, a request for exactly 4 GiB would be
  // cut to 0 and look like the end of the file. Callers have to loop for the rest.
  const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (::ReadFile(HandleOf(fd), buffer, want, &got, nullptr)) return got;
  const DWORD error = ::GetLastError();
  // A pipe whose writer has closed reports an error here, where a POSIX read returns 0; it is
  // turned into the same end of file.
  if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) return 0;
  errno = ErrnoOf(error);
  return -1;
}

std::ptrdiff_t ReadAt(int fd, void* buffer, std::size_t size, std::uint64_t offset) {
  // The offset travels in two halves: 0x100000005 becomes OffsetHigh 1 and Offset 5. The handles
  // opened here are not overlapped ones, so ReadFile returns only when the read is done.
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (::ReadFile(HandleOf(fd), buffer, want, &got, &at)) return got;
  const DWORD error = ::GetLastError();
  // With an explicit offset, a read at or past the end fails with this error instead of succeeding
  // with 0 bytes.
  if (error == ERROR_HANDLE_EOF) return 0;
  errno = ErrnoOf(error);
  return -1;
}

std::ptrdiff_t Write(int fd, const void* bytes, std::size_t size) {
  DWORD done = 0;
  // The same cap as in Read, so a large write may be partial and the caller goes on from the count
  // returned.
  const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (::WriteFile(HandleOf(fd), bytes, want, &done, nullptr)) return done;
  errno = LastErrno();
  return -1;
}

std::int64_t Size(int fd) {
  LARGE_INTEGER size;
  return ::GetFileSizeEx(HandleOf(fd), &size) ? size.QuadPart : -1;
}

int Sync(int fd) {
  // Flushing needs a handle with write access; a descriptor from OpenForReading fails here with
  // EACCES.
  if (::FlushFileBuffers(HandleOf(fd))) return 0;
  const DWORD error = ::GetLastError();
  // Consoles and pipes hold nothing to flush.
  if (error == ERROR_INVALID_HANDLE || error == ERROR_INVALID_FUNCTION) return 0;
  errno = ErrnoOf(error);
  return -1;
}

// Windows files have no POSIX permissions; a read-only attribute would only
// stop the next build from replacing the file.
int SetPermissions(int, mode_t) { return 0; }

int Close(int fd) { return ::_close(fd); }

// SetPermissions ignores the value, but it must not be 0, which DictionaryFileTarget takes to mean
// that no mode is known yet.
mode_t NewFileMode() { return 0666; }

int Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Written through: the rename is on disk when this returns, so no folder
  // needs flushing after it.
  return ::MoveFileExW(NameForCalls(from).c_str(), NameForCalls(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : LastErrno();
}

int Remove(const std::filesystem::path& path) {
  return ::DeleteFileW(NameForCalls(path).c_str()) ? 0 : LastErrno();
}

int HardLink(const std::filesystem::path& existing, const std::filesystem::path& link) {
  return ::CreateHardLinkW(NameForCalls(link).c_str(), NameForCalls(existing).c_str(), nullptr)
             ? 0
             : LastErrno();
}

namespace {

Status StatusOf(const std::filesystem::path& path, const std::filesystem::file_status& found) {
  Status status;
  switch (found.type()) {
    case std::filesystem::file_type::not_found:
      return status;
    case std::filesystem::file_type::regular: {
      status.type = Status::Type::kRegularFile;
      WIN32_FILE_ATTRIBUTE_DATA data;
      if (::GetFileAttributesExW(NameForCalls(path).c_str(), GetFileExInfoStandard, &data))
        status.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
      break;
    }
    case std::filesystem::file_type::directory:
      status.type = Status::Type::kFolder;
      break;
    case std::filesystem::file_type::symlink:
      status.type = Status::Type::kSymbolicLink;
      break;
    default:
      status.type = Status::Type::kOther;
  }
  status.mode = static_cast<mode_t>(found.permissions() & std::filesystem::perms::mask);
  return status;
}

}  // namespace

int Examine(const std::filesystem::path& path, Status& status) {
  std::error_code ec;
  const auto found = std::filesystem::symlink_status(path, ec);
  status = {};
  // A missing entry may come with `ec` set too, so the type decides: not_found goes on to StatusOf
  // and gives kMissing with 0.
  if (ec && found.type() != std::filesystem::file_type::not_found) return ec.value();
  status = StatusOf(path, found);
  return 0;
}

int ExamineTarget(const std::filesystem::path& path, Status& status) {
  std::error_code ec;
  const auto found = std::filesystem::status(path, ec);
  status = {};
  // Tested before `ec`, so that a missing target gives ENOENT whatever code the library reports.
  if (found.type() == std::filesystem::file_type::not_found) return ENOENT;
  if (ec) return ec.value();
  status = StatusOf(path, found);
  return 0;
}

// Opened with backup semantics, which opens a folder too, so that it can be
// told apart from a file that cannot be read.
int OpenAndExamine(const std::filesystem::path& path, Status& status) {
  status = {};
  const HANDLE handle = ::CreateFileW(NameForCalls(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = LastErrno();
    return -1;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    status.type = Status::Type::kOther;
  } else if (!::GetFileInformationByHandle(handle, &info)) {
    errno = LastErrno();
    ::CloseHandle(handle);
    return -1;
  } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    status.type = Status::Type::kFolder;
  } else {
    status.type = Status::Type::kRegularFile;
    status.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  }
  status.mode = 0444;
  const int fd =
      ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) {
    ::CloseHandle(handle);
    errno = EMFILE;
  }
  return fd;
}

void SyncFolder(const std::filesystem::path&) {}

// A named mutex for the folder's full name: Windows cannot lock a folder
// itself, and a mutex is let go of when its holder ends, however it ends.
// Its name is limited, so the folder's name goes into it as a hash.
std::intptr_t LockFolder(const std::filesystem::path& folder,
                         const std::function<void()>& on_wait) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    ThrowErrno(ec ? ec.value() : ENOTDIR, "cannot open " + folder.string());
  // Relative paths and paths through links come down to one full name, so that different spellings
  // of a folder lead to the same mutex. If that fails, the merely absolute path is used.
  std::wstring name = std::filesystem::weakly_canonical(folder, ec).native();
  if (ec) name = std::filesystem::absolute(folder).native();
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the folder's name, case folded
  for (wchar_t c : name) {
    // Slashes and letter case are evened out, so C:/Dict and c:\dict hash alike.
    if (c == L'/') c = L'\\';
    hash = (hash ^ static_cast<std::uint64_t>(std::towlower(c))) * 1099511628211ull;
  }
  // The name takes 19 characters of prefix, 16 hex digits and a NUL, 36 of the 64.
  wchar_t mutex_name[64];
  ::swprintf(mutex_name, 64, L"Local\\velnor-build-%016llx", static_cast<unsigned long long>(hash));
  // FALSE: the mutex is not owned on creation. Ownership comes from the wait below, whether the
  // mutex is new or another program made it.
  const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, mutex_name);
  if (!mutex) ThrowErrno(LastErrno(), "cannot lock " + folder.string());
  // A wait of no length only finds out whether the lock is free, so that `on_wait` is called
  // before the real wait.
  DWORD result = ::WaitForSingleObject(mutex, 0);
  if (result == WAIT_TIMEOUT) {
    if (on_wait) on_wait();
    result = ::WaitForSingleObject(mutex, INFINITE);
  }
  // An abandoned mutex: its holder ended mid-build, and the lock is ours.
  if (result != WAIT_OBJECT_0 && result != WAIT_ABANDONED) {
    const int error = LastErrno();
    ::CloseHandle(mutex);
    ThrowErrno(error, "cannot lock " + folder.string());
  }
  return reinterpret_cast<std::intptr_t>(mutex);
}

// A mutex belongs to the thread that took it, so this has to run on the thread that called
// LockFolder.
void UnlockFolder(std::intptr_t lock) {
  if (lock == -1 || lock == 0) return;
  // Released before it is closed, because closing a handle does not give up ownership while the
  // thread lives on.
  const HANDLE mutex = reinterpret_cast<HANDLE>(lock);
  ::ReleaseMutex(mutex);
  ::CloseHandle(mutex);
}

std::filesystem::path PathFromText(std::string_view text) {
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

bool IsAbsolutePathText(std::string_view text) { return IsWindowsAbsolutePath(text); }

int ProcessId() { return static_cast<int>(::GetCurrentProcessId()); }

std::filesystem::path ExecutablePath() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD got = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (got == 0) return {};
    // A name that does not fit is cut and the full buffer size returned, so only a smaller count
    // proves it complete. Otherwise the buffer doubles, from 260 to 520 and on.
    if (got < name.size()) {
      name.resize(got);
      return name;
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace velnor::files
