#include "dictionary/build_journal.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "dictionary/atomic_file.h"
#include "dictionary/dictionary_files.h"
#include "dictionary/file_system.h"
#include "dictionary/output_file.h"

namespace velnor {
namespace {

// Paths may hold any byte but NUL, so fields end with NUL; the last field
// says the journal was written whole.
constexpr std::string_view kHeader = "velnor build journal 1";
constexpr std::string_view kEnd = "end";

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

std::filesystem::path JournalPath(const std::filesystem::path& folder) {
  return folder / kBuildJournalName;
}

bool Exists(const std::filesystem::path& path) {
  files::Status status;
  return files::Examine(path, status) == 0 && status.type != files::Status::Type::kMissing;
}

std::vector<std::string> Fields(const std::string& bytes) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
    fields.push_back(bytes.substr(start, end - start));
  return fields;
}

// The staged and kept files a build makes beside the two files.
bool IsLeftOverName(std::string_view name) {
  for (std::string_view file : {kIndexFileName, kDataFileName}) {
    for (std::string_view kind : {".new-", ".old-"}) {
      std::string prefix = ".";
      prefix += file;
      prefix += kind;
      if (name.starts_with(prefix)) return true;
    }
  }
  return false;
}

// Whether a recorded rename is one a build of `folder` makes: onto one of
// its two files (where they point, for links) from a staged file beside it.
// A journal is only as trustworthy as the folder, and a hand-made one must
// not move any other file.
bool IsDictionaryRename(const std::filesystem::path& folder, const std::filesystem::path& staged,
                        const std::filesystem::path& target) {
  if (staged.parent_path() != target.parent_path() ||
      !staged.filename().string().starts_with("." + target.filename().string() + ".new-"))
    return false;
  // The folder may be named another way now ("out", "./out", a link to it).
  auto same = [](const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec_a, ec_b;
    const auto x = std::filesystem::weakly_canonical(a, ec_a);
    const auto y = std::filesystem::weakly_canonical(b, ec_b);
    return !ec_a && !ec_b && x == y;
  };
  for (std::string_view name : {kIndexFileName, kDataFileName}) {
    try {
      if (same(ResolveOutputTarget(folder / name).path, target)) return true;
    } catch (const std::system_error&) {
    }
  }
  return false;
}

}  // namespace

bool HasBuildJournal(const std::filesystem::path& folder) { return Exists(JournalPath(folder)); }

FolderLock::FolderLock(const std::filesystem::path& folder, const std::function<void()>& on_wait)
    : lock_(files::LockFolder(folder, on_wait)) {}

FolderLock::~FolderLock() { files::UnlockFolder(lock_); }

void WriteBuildJournal(const std::filesystem::path& folder,
                       std::span<const PendingRename> renames) {
  std::string bytes(kHeader);
  bytes += '\0';
  for (const PendingRename& r : renames) {
    bytes += r.staged.string();
    bytes += '\0';
    bytes += r.target.string();
    bytes += '\0';
  }
  bytes += kEnd;
  bytes += '\0';
  const auto path = JournalPath(folder);
  const int fd = files::CreatePrivate(path);
  if (fd < 0) ThrowErrno(errno, "cannot create " + path.string());
  try {
    WriteAll(fd, bytes, path);
    if (files::Sync(fd) != 0) ThrowErrno(errno, "cannot write " + path.string());
  } catch (...) {
    files::Close(fd);
    files::Remove(path);
    throw;
  }
  files::Close(fd);
  SyncFolder(folder);
}

void RemoveBuildJournal(const std::filesystem::path& folder) {
  const auto path = JournalPath(folder);
  if (const int error = files::Remove(path); error != 0 && error != ENOENT)
    ThrowErrno(error, "cannot remove " + path.string());
  SyncFolder(folder);
}

RepairReport RepairDictionaryFolder(const std::filesystem::path& folder) {
  RepairReport report;
  const auto journal = JournalPath(folder);
  if (Exists(journal)) {
    std::string bytes;
    {
      // Closed before the journal is removed: Windows cannot remove a file
      // this program still has open.
      std::ifstream in(journal, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::vector<std::string> fields = Fields(bytes);
    const bool whole = fields.size() >= 2 && fields.front() == kHeader &&
                       fields.back() == kEnd && fields.size() % 2 == 0;
    if (whole) {
      // Every staged file was on disk before the journal was written: each
      // one still there is renamed into place, in the order recorded.
      for (std::size_t i = 1; i + 1 < fields.size(); i += 2) {
        const std::filesystem::path staged = files::PathFromText(fields[i]),
                                    target = files::PathFromText(fields[i + 1]);
        if (!IsDictionaryRename(folder, staged, target)) {
          report.incomplete = true;
        } else if (Exists(staged)) {
          if (const int error = files::Rename(staged, target); error != 0)
            ThrowErrno(error, "cannot complete the interrupted build: cannot rename " +
                                  staged.string() + " to " + target.string());
          SyncFolder(target.parent_path());
        } else if (!Exists(target)) {
          report.incomplete = true;
        }
      }
      report.completed = true;
    }
    RemoveBuildJournal(folder);
  }
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!IsLeftOverName(it->path().filename().string())) continue;
    if (files::Remove(it->path()) == 0) ++report.stale_files;
  }
  return report;
}

}  // namespace velnor
