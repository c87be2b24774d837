#include "import/foreign_dictionary.h"

#include "import/dictd_reader.h"
#include "import/import_error.h"
#include "import/stardict_reader.h"

namespace velnor {
namespace {

using Path = std::filesystem::path;

// NAME of NAME.dict.dz, NAME.idx.gz, NAME.ifo ...
Path StemOf(const Path& file) {
  Path stem = file;
  if (stem.extension() == ".dz" || stem.extension() == ".gz") stem.replace_extension();
  stem.replace_extension();
  return stem;
}

Path WithSuffix(const Path& stem, const char* suffix) {
  Path p = stem;
  p += suffix;
  return p;
}

Path FindIn(const Path& folder) {
  Path found;
  int count = 0;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    const auto ext = item.path().extension();
    if (ext == ".ifo" || ext == ".index") {
      found = item.path();
      ++count;
    }
  }
  if (count == 1) return found;
  throw ImportError(folder, count == 0 ? "holds no StarDict .ifo and no dictd .index"
                                       : "holds more than one dictionary; name its .ifo or .index");
}

}  // namespace

ForeignDictionary ReadForeignDictionary(const Path& source, const ReadProgress& progress) {
  std::error_code error;
  if (std::filesystem::is_directory(source, error)) return ReadForeignDictionary(FindIn(source), progress);
  if (!std::filesystem::exists(source, error)) throw ImportError(source, "does not exist");

  Path ifo = source.extension() == ".ifo" ? source : WithSuffix(StemOf(source), ".ifo");
  Path index = source.extension() == ".index" ? source : WithSuffix(StemOf(source), ".index");
  if (source.extension() != ".index" && std::filesystem::exists(ifo))
    return {"StarDict", ReadStarDict(ifo, progress)};
  if (std::filesystem::exists(index)) return {"dictd", ReadDictd(index, progress)};
  throw ImportError(source, "is neither part of a StarDict dictionary (no " +
                                ifo.filename().string() + ") nor of a dictd one (no " +
                                index.filename().string() + ")");
}

}  // namespace velnor
