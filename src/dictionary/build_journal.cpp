#include "dictionary/build_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "dictionary/atomic_file.h"
#include "dictionary/dictionary_files.h"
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
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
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

FolderLock::FolderLock(const std::filesystem::path& folder, const std::function<void()>& on_wait) {
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) ThrowErrno(errno, "cannot open " + folder.string());
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  if (errno == EWOULDBLOCK && on_wait) on_wait();
  int result;
  do {
    result = ::flock(fd_, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int error = errno;
    ::close(fd_);
    ThrowErrno(error, "cannot lock " + folder.string());
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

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
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) ThrowErrno(errno, "cannot create " + path.string());
  try {
    WriteAll(fd, bytes, path);
    if (::fsync(fd) != 0) ThrowErrno(errno, "cannot write " + path.string());
  } catch (...) {
    ::close(fd);
    ::unlink(path.c_str());
    throw;
  }
  ::close(fd);
  SyncFolder(folder);
}

void RemoveBuildJournal(const std::filesystem::path& folder) {
  const auto path = JournalPath(folder);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    ThrowErrno(errno, "cannot remove " + path.string());
  SyncFolder(folder);
}

RepairReport RepairDictionaryFolder(const std::filesystem::path& folder) {
  RepairReport report;
  const auto journal = JournalPath(folder);
  if (Exists(journal)) {
    std::ifstream in(journal, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::string> fields = Fields(bytes);
    const bool whole = fields.size() >= 2 && fields.front() == kHeader &&
                       fields.back() == kEnd && fields.size() % 2 == 0;
    if (whole) {
      // Every staged file was on disk before the journal was written: each
      // one still there is renamed into place, in the order recorded.
      for (std::size_t i = 1; i + 1 < fields.size(); i += 2) {
        const std::filesystem::path staged = fields[i], target = fields[i + 1];
        if (!IsDictionaryRename(folder, staged, target)) {
          report.incomplete = true;
        } else if (Exists(staged)) {
          if (::rename(staged.c_str(), target.c_str()) != 0)
            ThrowErrno(errno, "cannot complete the interrupted build: cannot rename " +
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
    if (::unlink(it->path().c_str()) == 0) ++report.stale_files;
  }
  return report;
}

}  // namespace velnor
