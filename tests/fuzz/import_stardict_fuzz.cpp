// Any bytes as a StarDict dictionary, read and imported: an error that names
// a file, or entries each built or skipped once.
// Input: a byte of flags, then the parts (fuzz_files.h) .ifo lines, .idx,
// .dict and .syn.  Flags: 1 the index is NAME.idx.gz, 2 the data NAME.dict.dz,
// 4 a .syn is written, 8 the .gz and .dz are gzip-compressed by the target
// (otherwise written as given), 16 the target writes the .ifo's wordcount and
// idxfilesize from the .idx before the given lines (which may override them).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_files.h"
#include "import/import_error.h"
#include "import/stardict_reader.h"

namespace {

using velnor::fuzz::Folder;

// How many entries a plain reading of the .idx finds.
std::size_t CountEntries(std::string_view idx, std::size_t number_bytes) {
  std::size_t count = 0;
  while (!idx.empty()) {
    const auto nul = idx.find('\0');
    if (nul == std::string_view::npos || idx.size() - nul - 1 < number_bytes) break;
    idx.remove_prefix(nul + 1 + number_bytes);
    ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const unsigned flags = bytes[0];
  const auto parts = velnor::fuzz::Parts(std::string_view(reinterpret_cast<const char*>(bytes) + 1, size - 1));
  auto part = [&](std::size_t k) { return k < parts.size() ? parts[k] : std::string_view(); };
  const std::string_view lines = part(0), idx = part(1), dict = part(2), syn = part(3);

  std::error_code ec;
  for (const char* name : {"d.idx", "d.idx.gz", "d.dict", "d.dict.dz", "d.syn"})
    std::filesystem::remove(Folder() / name, ec);
  std::string ifo = "StarDict's dict ifo file\nversion=3.0.0\n";
  if (flags & 16) {
    const bool wide = lines.find("idxoffsetbits=64") != std::string_view::npos;
    ifo += "wordcount=" + std::to_string(CountEntries(idx, wide ? 12 : 8)) + "\n";
    ifo += "idxfilesize=" + std::to_string(idx.size()) + "\n";
  }
  ifo += lines;
  const bool compress = flags & 8;
  velnor::fuzz::WriteFile(Folder() / "d.ifo", ifo);
  velnor::fuzz::WriteFile(Folder() / (flags & 1 ? "d.idx.gz" : "d.idx"), idx, compress && (flags & 1));
  velnor::fuzz::WriteFile(Folder() / (flags & 2 ? "d.dict.dz" : "d.dict"), dict, compress && (flags & 2));
  if (flags & 4) velnor::fuzz::WriteFile(Folder() / "d.syn", syn);

  std::vector<velnor::ForeignEntry> entries;
  try {
    entries = velnor::ReadStarDict(Folder() / "d.ifo");
  } catch (const velnor::ImportError& e) {
    if (e.file().empty()) std::abort();
    return 0;
  }
  velnor::fuzz::CheckImport(entries);
  return 0;
}
