// dictd dictionaries: NAME.index with NAME.dict (or NAME.dict.dz).
#pragma once

#include <filesystem>
#include <vector>

#include "import/foreign_entry.h"

namespace velnor {

// Every entry of the dictionary whose .index is `index`, in its order, but
// the 00-database-* (and 00database*) entries that describe the dictionary.
// A definition's first line is its headword line: it goes, and the headword
// written there ("Able-bodied") names the entry when the .index's key is that
// headword folded ("ablebodied"); otherwise the .index's headword (its fourth
// column where present) names it.  Pronunciations in /.../ or [...] go; the
// other lines are the senses.  Throws ImportError naming the file for a
// missing or damaged file: a line without offset and length, a number that is
// not base 64, an entry outside the .dict, a broken gzip stream.
std::vector<ForeignEntry> ReadDictd(const std::filesystem::path& index,
                                    const ReadProgress& progress = {});

}  // namespace velnor
