// Another program's dictionary, in whichever of the formats it comes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "import/foreign_entry.h"

namespace velnor {

struct ForeignDictionary {
  std::string format;  // "StarDict" or "dictd"
  std::vector<ForeignEntry> entries;
};

// Reads the dictionary that `source` names: a StarDict .ifo, a dictd .index,
// any other file of either (.idx, .idx.gz, .dict, .dict.dz, .syn), or a
// folder holding exactly one .ifo or .index.  Throws ImportError naming the
// file when the format cannot be told or a file is missing or damaged.
ForeignDictionary ReadForeignDictionary(const std::filesystem::path& source,
                                        const ReadProgress& progress = {});

}  // namespace velnor
