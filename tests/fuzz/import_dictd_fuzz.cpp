// Any bytes as a dictd dictionary, read and imported: an error that names a
// file, or entries each built or skipped once.
// Input: a byte of flags, then the parts (fuzz_files.h) .index and .dict.
// Flags: 2 the data is NAME.dict.dz, 8 it is gzip-compressed by the target
// (otherwise written as given).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_files.h"
#include "import/dictd_reader.h"
#include "import/import_error.h"

using velnor::fuzz::Folder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const unsigned flags = bytes[0];
  const auto parts = velnor::fuzz::Parts(std::string_view(reinterpret_cast<const char*>(bytes) + 1, size - 1));
  auto part = [&](std::size_t k) { return k < parts.size() ? parts[k] : std::string_view(); };

  std::error_code ec;
  for (const char* name : {"d.dict", "d.dict.dz"}) std::filesystem::remove(Folder() / name, ec);
  velnor::fuzz::WriteFile(Folder() / "d.index", part(0));
  velnor::fuzz::WriteFile(Folder() / (flags & 2 ? "d.dict.dz" : "d.dict"), part(1), (flags & 10) == 10);

  std::vector<velnor::ForeignEntry> entries;
  try {
    entries = velnor::ReadDictd(Folder() / "d.index");
  } catch (const velnor::ImportError& e) {
    if (e.file().empty()) std::abort();
    return 0;
  }
  velnor::fuzz::CheckImport(entries);
  return 0;
}
