#include "dictionary/dictionary_writer.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "dictionary/atomic_file.h"
#include "dictionary/build_journal.h"
#include "dictionary/dictionary_files.h"
#include "dictionary/file_system.h"
#include "dictionary/kept_old_file.h"
#include "dictionary/output_file.h"
#include "dictionary/termination.h"

namespace velnor {
namespace {

// Where one of the two files goes: always the name in the folder.  A
// symbolic link there is replaced by the new file, as the rename replaces a
// file, and the file it named is left alone, wherever it is (a link into
// another dictionary, or to a file of the user's, must not be overwritten);
// the new file takes that file's permissions.  A folder, a device or a pipe
// under the name is refused.
OutputTarget DictionaryFileTarget(const std::filesystem::path& path) {
  files::Status status;
  if (const int error = files::Examine(path, status); error != 0)
    throw std::system_error(error, std::generic_category(), "cannot examine " + path.string());
  using Type = files::Status::Type;
  if (status.type == Type::kMissing) return ResolveOutputTarget(path);  // a new file
  if (status.type == Type::kRegularFile) return {OutputTarget::Kind::kRegularFile, path, status.mode};
  if (status.type != Type::kSymbolicLink) return {OutputTarget::Kind::kStream, path, 0};
  mode_t mode = 0;
  try {
    const OutputTarget named = ResolveOutputTarget(path);  // for the permissions only
    if (named.kind == OutputTarget::Kind::kRegularFile) mode = named.mode;
  } catch (const std::system_error&) {
    // A link loop names no file to take permissions from.
  }
  if (mode == 0) mode = files::NewFileMode();
  return {OutputTarget::Kind::kRegularFile, path, mode};
}

}  // namespace

void WriteDictionaryFiles(const std::filesystem::path& folder, const DictionaryImage& image,
                          const std::function<void()>& on_wait,
                          const HardLinkFunction& hard_link) {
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
    // Ctrl+C, kill or a closed terminal waits until the two files have
    // changed places.
    files::TerminationHeld held;
    KeptOldFile old_data(data_target.path, hard_link);
    const PendingRename renames[] = {{data.staged(), data.target()},
                                     {index.staged(), index.target()}};
    WriteBuildJournal(folder, renames);
    try {
      data.Commit();
    } catch (const std::system_error&) {
      // Nothing has changed places: the old dictionary is whole, and a
      // journal left behind would only make readers refuse it.
      RemoveBuildJournal(folder);
      throw;
    }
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
