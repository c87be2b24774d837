// The few file operations of the dictionary's readers and writers that the
// C++ library does not offer, over the system's own calls.  One
// implementation per system, chosen by CMake: file_system_posix.cpp and
// file_system_windows.cpp.
//
// Files are C runtime descriptors, opened in binary mode and not inherited
// by programs started later.  Failures are reported as errno values
// (std::generic_category), the way the callers word their messages.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace velnor::files {

// False where a file that a program holds open cannot be replaced by a
// rename (Windows): readers then keep no file open.
extern const bool kOpenFilesCanBeReplaced;

// Each returns a descriptor, or -1 with errno set.
int OpenForReading(const std::filesystem::path& path);
// An existing file, device or pipe, written into as it is.
int OpenForWriting(const std::filesystem::path& path);
// Created, or emptied, and readable by its owner only.
int CreatePrivate(const std::filesystem::path& path);
// A new file named `pattern` with its last six characters (XXXXXX) made
// unique; `pattern` is changed to the name taken.
int CreateUnique(std::filesystem::path& pattern);

// Transfers as much as the system does at once: the count, 0 at the end of
// the file, or -1 with errno set.  Interrupted calls are repeated.
std::ptrdiff_t Read(int fd, void* buffer, std::size_t size);
std::ptrdiff_t ReadAt(int fd, void* buffer, std::size_t size, std::uint64_t offset);
std::ptrdiff_t Write(int fd, const void* bytes, std::size_t size);
// The size of an open file, or -1.
std::int64_t Size(int fd);
// These return 0, or -1 with errno set.
int Sync(int fd);  // its contents on disk
int SetPermissions(int fd, mode_t mode);
int Close(int fd);

// What a new file's permissions are (the umask applied to 0666).
mode_t NewFileMode();

// These return 0 or an errno value.
int Rename(const std::filesystem::path& from, const std::filesystem::path& to);  // replaces `to`
int Remove(const std::filesystem::path& path);
int HardLink(const std::filesystem::path& existing, const std::filesystem::path& link);

struct Status {
  enum class Type { kMissing, kRegularFile, kFolder, kSymbolicLink, kOther };
  Type type = Type::kMissing;
  mode_t mode = 0;          // permission bits
  std::uint64_t size = 0;   // of a regular file
};
// The entry itself, not what a symbolic link names: 0 or an errno value
// (a missing entry is 0 with type kMissing).
int Examine(const std::filesystem::path& path, Status& status);
// What `path` names, through symbolic links: 0 or an errno value (ENOENT
// for a missing one).
int ExamineTarget(const std::filesystem::path& path, Status& status);
// Opens what `path` names for reading, never waiting for a pipe's writer,
// and says what it is: a descriptor, or -1 with errno set.
int OpenAndExamine(const std::filesystem::path& path, Status& status);

// Flushes a folder's entries (renames, new names) to disk, where the system
// needs that done apart from the renames themselves.
void SyncFolder(const std::filesystem::path& folder);

// An exclusive lock on a folder that leaves no file behind, taken or waited
// for (`on_wait` is called once first if it has to wait).  Throws
// std::system_error.  The result is handed to UnlockFolder.
std::intptr_t LockFolder(const std::filesystem::path& folder, const std::function<void()>& on_wait);
void UnlockFolder(std::intptr_t lock);

// A path from text the program was given (arguments, a journal): its bytes
// as they are on POSIX, UTF-8 on Windows, which is also what
// path::string() gives back there.
std::filesystem::path PathFromText(std::string_view text);

// Whether text the user gave names a path from the root, by this system's
// rules (path_kind.h): the rule a settings file's folder is held to.
bool IsAbsolutePathText(std::string_view text);

int ProcessId();
// The running program's own file; empty when it cannot be found.
std::filesystem::path ExecutablePath();

}  // namespace velnor::files
