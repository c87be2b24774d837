// StarDict and dictd dictionaries written by the tests, byte by byte as those
// formats lay them out, so the importer reads files no code of its own made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace velnor::testing {

// gzip of `bytes` (one member), as gzip and dictzip write it.
std::string Gzip(const std::string& bytes);

struct StarDictEntry {
  std::string word;
  std::string data;  // the entry's bytes in the .dict, fields already laid out
};

struct StarDictLayout {
  bool offsets64 = false;
  bool gzip_idx = false;  // NAME.idx.gz
  bool dictzip = false;   // NAME.dict.dz
  std::string sametypesequence = "m";  // empty: every field carries its type
  std::vector<std::pair<std::string, std::uint32_t>> synonyms = {};  // word, entry index
};

// The pieces of a StarDict dictionary; Write() puts them in `folder` as
// NAME.ifo and its companions and returns the .ifo.  Tests may damage any
// piece before writing it.
struct StarDictFiles {
  std::string ifo, idx, dict, syn;
  StarDictLayout layout;

  std::filesystem::path Write(const std::filesystem::path& folder, const std::string& name) const;
};
StarDictFiles MakeStarDict(const std::vector<StarDictEntry>& entries, const StarDictLayout& layout);

// A field of a typed entry (no sametypesequence): the type, then a lower-case
// type's text and NUL, or an upper-case type's 32-bit size and bytes.
std::string TypedField(char type, const std::string& bytes);

// The pieces of a dictd dictionary: NAME.index and NAME.dict (or .dict.dz).
struct DictdFiles {
  std::string index, dict;
  bool dictzip = false;

  std::filesystem::path Write(const std::filesystem::path& folder, const std::string& name) const;
};
// Each definition is stored as given, the 00-database-short entry first.
DictdFiles MakeDictd(const std::vector<std::pair<std::string, std::string>>& definitions,
                     bool dictzip);

// dictd's base-64 numbers.
std::string Base64Number(std::uint64_t value);

}  // namespace velnor::testing
