#include "dictionary/kept_old_file.h"

#include <cerrno>
#include <string>

#include "dictionary/file_system.h"

namespace velnor {
namespace {

// Copies `from` to a new `to` with its permissions and flushes it: 0 or an
// errno value (a partial copy is removed).
int CopyToDisk(const std::filesystem::path& from, const std::filesystem::path& to) {
  files::Status status;
  const int in = files::OpenAndExamine(from, status);
  if (in < 0) return errno;
  if (status.type != files::Status::Type::kRegularFile) {
    files::Close(in);
    return EINVAL;
  }
  const int out = files::CreatePrivate(to);
  if (out < 0) {
    const int error = errno;
    files::Close(in);
    return error;
  }
  int error = 0;
  char buffer[1 << 16];
  for (;;) {
    const std::ptrdiff_t got = files::Read(in, buffer, sizeof buffer);
    if (got < 0) error = errno;
    if (got <= 0) break;
    for (std::ptrdiff_t done = 0; done < got && error == 0;) {
      const std::ptrdiff_t put =
          files::Write(out, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0)
        error = errno;
      else
        done += put;
    }
    if (error != 0) break;
  }
  if (error == 0 && files::SetPermissions(out, status.mode) != 0) error = errno;
  if (error == 0 && files::Sync(out) != 0) error = errno;
  if (files::Close(out) != 0 && error == 0) error = errno;
  files::Close(in);
  if (error != 0) files::Remove(to);
  return error;
}

}  // namespace

KeptOldFile::KeptOldFile(const std::filesystem::path& file, const HardLinkFunction& hard_link)
    : file_(file) {
  std::string name = ".";
  name += file.filename().string();
  name += ".old-" + std::to_string(files::ProcessId());
  kept_ = file.parent_path() / name;
  files::Remove(kept_);
  int error = hard_link ? hard_link(file_, kept_) : files::HardLink(file_, kept_);
  if (error != 0 && error != ENOENT) {
    // No hard links here: a copy keeps the old bytes just as well, only
    // more slowly.  Only a regular file is copied (a symbolic link would
    // come back as the file it names; FAT has none anyway).
    files::Status status;
    if (files::Examine(file_, status) != 0) {
      // Not known: nothing to put back.
    } else if (status.type == files::Status::Type::kMissing) {
      error = ENOENT;
    } else if (status.type == files::Status::Type::kRegularFile) {
      error = CopyToDisk(file_, kept_);
    }
  }
  if (error == 0) {
    state_ = State::kKept;
  } else if (error == ENOENT) {
    state_ = State::kNoOldFile;
  }
}

KeptOldFile::~KeptOldFile() {
  if (state_ == State::kKept) files::Remove(kept_);
}

bool KeptOldFile::Restore() {
  switch (state_) {
    case State::kKept:
      if (files::Rename(kept_, file_) != 0) return false;
      state_ = State::kNoOldFile;  // nothing left to remove
      return true;
    case State::kNoOldFile:
      return files::Remove(file_) == 0;
    case State::kUnknown:
      return false;
  }
  return false;
}

}  // namespace velnor
