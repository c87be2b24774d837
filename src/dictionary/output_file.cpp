/*
 * Follows the path through its symbolic links first, then lets the kind of target choose the
 * route. New and regular files are staged and committed at the resolved path, so the link itself
 * survives; other targets are opened and written in place.
 */
#include "dictionary/output_file.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "dictionary/atomic_file.h"
#include "dictionary/file_system.h"

namespace velnor {
namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

}  // namespace

OutputTarget ResolveOutputTarget(const std::filesystem::path& path) {
  std::filesystem::path at = path;
  for (int links = 0;; ++links) {
    files::Status status;
    if (const int error = files::Examine(at, status); error != 0)
      ThrowErrno(error, "cannot examine " + at.string());
    using Type = files::Status::Type;
    if (status.type == Type::kMissing)
      return {OutputTarget::Kind::kNewFile, at, files::NewFileMode()};
    if (status.type == Type::kRegularFile) return {OutputTarget::Kind::kRegularFile, at, status.mode};
    if (status.type != Type::kSymbolicLink) return {OutputTarget::Kind::kStream, at, 0};
    // `links` counts the links already followed, so 40 are allowed and a 41st ends in ELOOP.
    if (links == kMaxLinks) ThrowErrno(ELOOP, "cannot follow " + path.string());
    std::error_code ec;
    const std::filesystem::path points_to = std::filesystem::read_symlink(at, ec);
    if (ec) ThrowErrno(ec.value(), "cannot follow " + at.string());
    // A relative target counts from the link's folder: /srv/a pointing to b gives /srv/b, not b in
    // the current folder.
    at = points_to.is_absolute() ? points_to : at.parent_path() / points_to;
  }
}

void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes) {
  const OutputTarget target = ResolveOutputTarget(path);
  if (target.kind != OutputTarget::Kind::kStream) {
    StagedFile file(target.path, bytes, target.mode);
    file.Commit();
    // Comes after the commit so that it covers the rename; a bare name such as out.txt has an
    // empty parent, hence ".".
    SyncFolder(target.path.parent_path().empty() ? "." : target.path.parent_path());
    return;
  }
  const int fd = files::OpenForWriting(target.path);
  if (fd < 0) ThrowErrno(errno, "cannot open " + path.string());
  try {
    WriteAll(fd, bytes, path);
  } catch (...) {
    files::Close(fd);
    throw;
  }
  // Some write errors surface only at close, so its result counts too.
  if (files::Close(fd) != 0) ThrowErrno(errno, "cannot write " + path.string());
}

}  // namespace velnor
