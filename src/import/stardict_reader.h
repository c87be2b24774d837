// StarDict dictionaries: NAME.ifo with NAME.idx (or .idx.gz), NAME.dict (or
// .dict.dz) and an optional NAME.syn.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "import/foreign_entry.h"

namespace velnor {

// Every entry of the dictionary whose .ifo is `ifo`, in the order of its
// .idx, then every synonym of its .syn as an entry of its own with the
// meaning of the entry it names.  Meanings of the types m, l, x (XDXF), h
// (HTML), g (Pango), k and w become plain text; t and y (pronunciation) and
// the binary and resource types are dropped.  Throws ImportError naming the
// file for a missing or damaged file: a wrong idxfilesize or wordcount,
// 64-bit offsets that are not announced, an entry outside the .dict, a
// synonym naming no entry, a broken gzip stream.
std::vector<ForeignEntry> ReadStarDict(const std::filesystem::path& ifo,
                                       const ReadProgress& progress = {});

}  // namespace velnor
