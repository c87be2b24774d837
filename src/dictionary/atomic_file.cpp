#include "dictionary/atomic_file.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "dictionary/file_system.h"
#include "dictionary/temp_file_cleanup.h"

namespace velnor {
namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

}  // namespace

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
  while (!bytes.empty()) {
    const std::ptrdiff_t done = files::Write(fd, bytes.data(), bytes.size());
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
  std::filesystem::path pattern = target.parent_path() / name;
  const int fd = files::CreateUnique(pattern);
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
    if (!mode) mode = files::NewFileMode();
    if (files::SetPermissions(fd, *mode) != 0 || files::Sync(fd) != 0)
      ThrowErrno(errno, "cannot write " + staged_.string());
  } catch (...) {
    files::Close(fd);
    Discard();
    throw;
  }
  if (files::Close(fd) != 0) {
    const int error = errno;
    Discard();
    ThrowErrno(error, "cannot write " + staged_.string());
  }
}

StagedFile::~StagedFile() {
  if (!committed_) Discard();
}

void StagedFile::Discard() {
  files::Remove(staged_);
  KeepOnTerminationSignal(staged_);
}

void StagedFile::Commit() {
  if (const int error = files::Rename(staged_, target_); error != 0)
    ThrowErrno(error, "cannot replace " + target_.string());
  committed_ = true;
  KeepOnTerminationSignal(staged_);
}

void SyncFolder(const std::filesystem::path& folder) { files::SyncFolder(folder); }

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  StagedFile file(target, bytes);
  file.Commit();
  SyncFolder(target.parent_path().empty() ? "." : target.parent_path());
}

}  // namespace velnor
