/*
 * Finds out which format a path belongs to and hands it to the matching reader. A folder is
 * narrowed to the one .ifo or .index in it, which then goes through the same function again. Any
 * other path is cut to its stem, and whichever of STEM.ifo and STEM.index exists decides, StarDict
 * first.
 */
#include "import/foreign_dictionary.h"

#include <cerrno>
#include <cstring>

#include "dictionary/file_system.h"
#include "import/dictd_reader.h"
#include "import/import_error.h"
#include "import/stardict_reader.h"

namespace velnor {
namespace {

using Path = std::filesystem::path;

// NAME of NAME.dict.dz, NAME.idx.gz, NAME.ifo ...
Path StemOf(const Path& file) {
  Path stem = file;
  // Two extensions go from a compressed name: "a.dict.dz" becomes "a.dict", then "a". A plain
  // "a.idx" loses just one.
  if (stem.extension() == ".dz" || stem.extension() == ".gz") stem.replace_extension();
  stem.replace_extension();
  return stem;
}

Path WithSuffix(const Path& stem, const char* suffix) {
  Path p = stem;
  // Appended rather than replaced, so a stem with a dot of its own survives: "eng.v2" gives
  // "eng.v2.ifo", not "eng.ifo".
  p += suffix;
  return p;
}

Path FindIn(const Path& folder) {
  Path found;
  int count = 0;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error), end;
  for (; !error && it != end; it.increment(error)) {
    const auto ext = it->path().extension();
    if (ext == ".ifo" || ext == ".index") {
      found = it->path();
      ++count;
    }
  }
  // Checked before the count: a listing that broke off early may have met one dictionary and
  // missed a second.
  if (error) throw ImportError(folder, "cannot be read: " + error.message());
  if (count == 1) return found;
  throw ImportError(folder, count == 0 ? "holds no StarDict .ifo and no dictd .index"
                                       : "holds more than one dictionary; name its .ifo or .index");
}

}  // namespace

ForeignDictionary ReadForeignDictionary(const Path& source, const ReadProgress& progress) {
  // Only a name that is missing "does not exist": a folder on the way that
  // cannot be searched, or a file standing as one, is said as what it is.
  files::Status status;
  if (const int error = files::ExamineTarget(source, status); error != 0) {
    if (error == ENOENT) throw ImportError(source, "does not exist");
    throw ImportError(source, std::string("cannot be examined: ") + std::strerror(error));
  }
  if (status.type == files::Status::Type::kFolder) return ReadForeignDictionary(FindIn(source), progress);
  std::error_code error;

  Path ifo = source.extension() == ".ifo" ? source : WithSuffix(StemOf(source), ".ifo");
  Path index = source.extension() == ".index" ? source : WithSuffix(StemOf(source), ".index");
  // An .index named outright skips this test, so it is read as dictd even beside an .ifo of the
  // same stem.
  if (source.extension() != ".index" && std::filesystem::exists(ifo, error))
    return {"StarDict", ReadStarDict(ifo, progress)};
  if (std::filesystem::exists(index, error)) return {"dictd", ReadDictd(index, progress)};
  throw ImportError(source, "is neither part of a StarDict dictionary (no " +
                                ifo.filename().string() + ") nor of a dictd one (no " +
                                index.filename().string() + ")");
}

}  // namespace velnor
