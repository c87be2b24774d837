#include "dictionary/dictionary_writer.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "dictionary/atomic_file.h"
#include "dictionary/build_journal.h"
#include "dictionary/dictionary_files.h"
#include "dictionary/output_file.h"

namespace velnor {
namespace {

// Holds back the signals that end a build (Ctrl+C, kill, a closed terminal)
// while the two files change places; they are delivered when it ends.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, s);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// A second name for the current Data.dat, so that it can be put back.
class KeptOldFile {
 public:
  explicit KeptOldFile(const std::filesystem::path& file) : file_(file) {
    std::string name = ".";
    name += file.filename().string();
    name += ".old-" + std::to_string(::getpid());
    kept_ = file.parent_path() / name;
    std::remove(kept_.c_str());
    if (::link(file_.c_str(), kept_.c_str()) == 0) {
      state_ = State::kKept;
    } else if (errno == ENOENT) {
      state_ = State::kNoOldFile;
    }
  }
  ~KeptOldFile() {
    if (state_ == State::kKept) std::remove(kept_.c_str());
  }
  KeptOldFile(const KeptOldFile&) = delete;
  KeptOldFile& operator=(const KeptOldFile&) = delete;

  // Puts the old file back (or removes the new one if there was none).
  bool Restore() {
    switch (state_) {
      case State::kKept:
        if (::rename(kept_.c_str(), file_.c_str()) != 0) return false;
        state_ = State::kNoOldFile;  // nothing left to remove
        return true;
      case State::kNoOldFile:
        return std::remove(file_.c_str()) == 0;
      case State::kUnknown:
        return false;
    }
    return false;
  }

 private:
  enum class State { kUnknown, kKept, kNoOldFile };
  std::filesystem::path file_;
  std::filesystem::path kept_;
  State state_ = State::kUnknown;
};

// Where one of the two files goes: always the name in the folder.  A
// symbolic link there is replaced by the new file, as the rename replaces a
// file, and the file it named is left alone, wherever it is (a link into
// another dictionary, or to a file of the user's, must not be overwritten);
// the new file takes that file's permissions.  A folder, a device or a pipe
// under the name is refused.
OutputTarget DictionaryFileTarget(const std::filesystem::path& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return ResolveOutputTarget(path);  // a new file
    throw std::system_error(errno, std::generic_category(), "cannot examine " + path.string());
  }
  if (S_ISREG(st.st_mode)) return {OutputTarget::Kind::kRegularFile, path, st.st_mode & 07777};
  if (!S_ISLNK(st.st_mode)) return {OutputTarget::Kind::kStream, path, 0};
  mode_t mode = 0;
  try {
    const OutputTarget named = ResolveOutputTarget(path);  // for the permissions only
    if (named.kind == OutputTarget::Kind::kRegularFile) mode = named.mode;
  } catch (const std::system_error&) {
    // A link loop names no file to take permissions from.
  }
  if (mode == 0) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  return {OutputTarget::Kind::kRegularFile, path, mode};
}

}  // namespace

void WriteDictionaryFiles(const std::filesystem::path& folder, const DictionaryImage& image,
                          const std::function<void()>& on_wait) {
  // Replacing a dictionary with nothing is always a mistake upstream.
  if (image.index.empty())
    throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                            "no entries to write; the dictionary in " + folder.string() +
                                " is left as it is");
  std::filesystem::create_directories(folder);
  const FolderLock lock(folder, on_wait);
  RepairDictionaryFolder(folder);

  // A dictionary file is never written into a device or a pipe, nor
  // through a symbolic link.
  const OutputTarget index_target = DictionaryFileTarget(folder / kIndexFileName);
  const OutputTarget data_target = DictionaryFileTarget(folder / kDataFileName);
  for (const OutputTarget* t : {&index_target, &data_target})
    if (t->kind == OutputTarget::Kind::kStream)
      throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                              "cannot replace " + t->path.string() + ": not a regular file");

  StagedFile data(data_target.path, image.data, data_target.mode);
  StagedFile index(index_target.path, image.index, index_target.mode);

  {
    SignalsHeld held;
    KeptOldFile old_data(data_target.path);
    const PendingRename renames[] = {{data.staged(), data.target()},
                                     {index.staged(), index.target()}};
    WriteBuildJournal(folder, renames);
    data.Commit();
    try {
      index.Commit();
    } catch (const std::system_error& e) {
      if (!old_data.Restore())
        throw std::system_error(e.code(), std::string(e.what()) + "; " +
                                              data_target.path.string() +
                                              " is already new, so the dictionary in " +
                                              folder.string() + " is inconsistent");
      RemoveBuildJournal(folder);
      throw;
    }
    for (const OutputTarget* t : {&index_target, &data_target})
      SyncFolder(t->path.parent_path().empty() ? "." : t->path.parent_path());
    RemoveBuildJournal(folder);
  }
}

}  // namespace velnor
