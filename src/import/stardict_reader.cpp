#include "import/stardict_reader.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>

#include "import/gzip_file.h"
#include "import/import_error.h"
#include "import/markup_text.h"
#include "import/senses.h"

namespace velnor {
namespace {

using Path = std::filesystem::path;

std::map<std::string, std::string> ReadIfo(const Path& ifo) {
  std::ifstream in(ifo, std::ios::binary);
  if (!in) throw ImportError(ifo, "cannot be opened");
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
  if (line != "StarDict's dict ifo file")
    throw ImportError(ifo, "not a StarDict .ifo file (its first line is not \"StarDict's dict ifo file\")");
  std::map<std::string, std::string> keys;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto eq = line.find('=');
    if (eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

std::uint64_t NumberOf(const std::map<std::string, std::string>& keys, const std::string& key,
                       const Path& ifo, bool required) {
  const auto it = keys.find(key);
  if (it == keys.end()) {
    if (required) throw ImportError(ifo, "has no " + key);
    return 0;
  }
  std::size_t used = 0;
  std::uint64_t value = 0;
  try {
    value = std::stoull(it->second, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != it->second.size())
    throw ImportError(ifo, key + " is not a number: " + it->second);
  return value;
}

// The first of NAME + each suffix that exists.
Path Sibling(const Path& ifo, std::initializer_list<const char*> suffixes, bool required) {
  Path stem = ifo;
  stem.replace_extension();
  for (const char* suffix : suffixes) {
    Path candidate = stem;
    candidate += suffix;
    if (std::filesystem::exists(candidate)) return candidate;
  }
  if (!required) return {};
  Path first = stem;
  first += *suffixes.begin();
  throw ImportError(first, "is missing (the .ifo names a dictionary without it)");
}

std::uint32_t BigEndian32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
         b[3];
}

struct IdxEntry {
  std::string word;
  std::uint64_t offset;
  std::uint32_t size;
};

std::vector<IdxEntry> ReadIdx(const Path& idx, std::uint64_t wordcount, std::uint64_t idxfilesize,
                              int offset_bytes, std::uint64_t dict_size) {
  const std::string bytes = ReadMaybeGzipFile(idx);
  if (bytes.size() != idxfilesize)
    throw ImportError(idx, "is " + std::to_string(bytes.size()) +
                               " bytes, but the .ifo's idxfilesize says " +
                               std::to_string(idxfilesize));
  std::vector<IdxEntry> entries;
  entries.reserve(wordcount);
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t number = entries.size() + 1;
    const auto nul = bytes.find('\0', at);
    if (nul == std::string::npos || nul + 1 + offset_bytes + 4 > bytes.size())
      throw ImportError(idx, "entry " + std::to_string(number) + " at byte " +
                                 std::to_string(at) + " is cut off");
    IdxEntry e{bytes.substr(at, nul - at), 0, 0};
    const char* p = bytes.data() + nul + 1;
    e.offset = BigEndian32(p);
    if (offset_bytes == 8) e.offset = (e.offset << 32) | BigEndian32(p + 4);
    e.size = BigEndian32(p + offset_bytes);
    if (e.offset > dict_size || e.size > dict_size - e.offset)
      throw ImportError(idx, "entry " + std::to_string(number) + " (\"" + e.word +
                                 "\") points past the end of the .dict (offset " +
                                 std::to_string(e.offset) + ", size " + std::to_string(e.size) +
                                 ", .dict " + std::to_string(dict_size) + " bytes)");
    entries.push_back(std::move(e));
    at = nul + 1 + offset_bytes + 4;
  }
  if (entries.size() != wordcount)
    throw ImportError(idx, "holds " + std::to_string(entries.size()) +
                               " entries, but the .ifo's wordcount says " +
                               std::to_string(wordcount));
  return entries;
}

bool IsTextType(char type) {
  return type == 'm' || type == 'l' || type == 'g' || type == 'x' || type == 'h' ||
         type == 'k' || type == 'w' || type == 't' || type == 'y' || type == 'n' || type == 'r';
}

// One field's text made plain, or nothing for the types that are not meaning.
std::string PlainField(char type, std::string_view data) {
  switch (type) {
    case 'm': case 'l': case 'w': return std::string(data);
    case 'x': case 'h': case 'g': case 'k': return PlainTextOfMarkup(data);
    default: return {};  // t, y: pronunciation; n, r and upper case: not text
  }
}

class DataParser {
 public:
  DataParser(const Path& dict, std::string_view sametypesequence)
      : dict_(dict), same_(sametypesequence) {}

  // The plain text of the fields of one entry's data.
  std::string Meaning(std::string_view data, std::size_t number) const {
    std::string text;
    auto add = [&](char type, std::string_view field) {
      std::string plain = PlainField(type, field);
      if (plain.empty()) return;
      if (!text.empty()) text += '\n';
      text += plain;
    };
    std::size_t at = 0;
    if (!same_.empty()) {
      for (std::size_t k = 0; k < same_.size(); ++k) {
        const char type = same_[k];
        const bool last = k + 1 == same_.size();
        add(type, Field(type, data, at, last, number));
      }
      return text;
    }
    while (at < data.size()) {
      const char type = data[at++];
      if (!IsTextType(type) && !(type >= 'A' && type <= 'Z'))
        throw ImportError(dict_, "entry " + std::to_string(number) + " has an unknown data type '" +
                                     std::string(1, type) + "'");
      add(type, Field(type, data, at, false, number));
    }
    return text;
  }

 private:
  // Lower-case types are text up to a NUL, upper-case ones a 32-bit size and
  // that many bytes; the last field of a sametypesequence has neither.
  std::string_view Field(char type, std::string_view data, std::size_t& at, bool last,
                         std::size_t number) const {
    if (at > data.size()) Damaged(number);
    if (last) {
      std::string_view field = data.substr(at);
      at = data.size();
      return field;
    }
    if (type >= 'a' && type <= 'z') {
      const auto nul = data.find('\0', at);
      if (nul == std::string_view::npos) {
        // The last field of an entry may lack its NUL.
        std::string_view field = data.substr(at);
        at = data.size();
        return field;
      }
      std::string_view field = data.substr(at, nul - at);
      at = nul + 1;
      return field;
    }
    if (at + 4 > data.size()) Damaged(number);
    const std::uint32_t size = BigEndian32(data.data() + at);
    at += 4;
    if (size > data.size() - at) Damaged(number);
    std::string_view field = data.substr(at, size);
    at += size;
    return field;
  }

  [[noreturn]] void Damaged(std::size_t number) const {
    throw ImportError(dict_, "the data of entry " + std::to_string(number) +
                                 " is cut off (a field runs past its size)");
  }

  Path dict_;
  std::string same_;
};

}  // namespace

std::vector<ForeignEntry> ReadStarDict(const Path& ifo, const ReadProgress& progress) {
  const auto keys = ReadIfo(ifo);
  const std::uint64_t wordcount = NumberOf(keys, "wordcount", ifo, true);
  const std::uint64_t idxfilesize = NumberOf(keys, "idxfilesize", ifo, true);
  const std::uint64_t offset_bits = keys.count("idxoffsetbits") ? NumberOf(keys, "idxoffsetbits", ifo, true) : 32;
  if (offset_bits != 32 && offset_bits != 64)
    throw ImportError(ifo, "idxoffsetbits is " + std::to_string(offset_bits) + "; only 32 and 64 exist");
  const auto same_it = keys.find("sametypesequence");
  const std::string same = same_it == keys.end() ? "" : same_it->second;

  const Path idx = Sibling(ifo, {".idx", ".idx.gz"}, true);
  const Path dict = Sibling(ifo, {".dict", ".dict.dz"}, true);
  const Path syn = Sibling(ifo, {".syn"}, false);

  const std::string data = ReadMaybeGzipFile(dict);
  const auto index = ReadIdx(idx, wordcount, idxfilesize, static_cast<int>(offset_bits / 8), data.size());
  const DataParser parser(dict, same);

  std::vector<ForeignEntry> entries;
  entries.reserve(index.size());
  const std::string idx_name = idx.filename().string();
  for (std::size_t i = 0; i < index.size(); ++i) {
    const IdxEntry& e = index[i];
    if (progress && i % kProgressEvery == 0) progress(i, index.size());
    entries.push_back({e.word, JoinSenses(parser.Meaning(std::string_view(data).substr(e.offset, e.size), i + 1)),
                       idx_name + " entry " + std::to_string(i + 1)});
  }
  if (syn.empty()) return entries;

  const std::string synonyms = ReadMaybeGzipFile(syn);
  const std::uint64_t synwordcount = NumberOf(keys, "synwordcount", ifo, false);
  const std::string syn_name = syn.filename().string();
  std::size_t at = 0, count = 0;
  while (at < synonyms.size()) {
    ++count;
    const auto nul = synonyms.find('\0', at);
    if (nul == std::string::npos || nul + 5 > synonyms.size())
      throw ImportError(syn, "synonym " + std::to_string(count) + " at byte " + std::to_string(at) + " is cut off");
    const std::uint32_t target = BigEndian32(synonyms.data() + nul + 1);
    if (target >= index.size())
      throw ImportError(syn, "synonym " + std::to_string(count) + " names entry " + std::to_string(target) +
                                 " of an .idx of " + std::to_string(index.size()));
    entries.push_back({synonyms.substr(at, nul - at), entries[target].meaning,
                       syn_name + " synonym " + std::to_string(count)});
    at = nul + 5;
  }
  if (keys.count("synwordcount") && count != synwordcount)
    throw ImportError(syn, "holds " + std::to_string(count) + " synonyms, but the .ifo's synwordcount says " +
                               std::to_string(synwordcount));
  return entries;
}

}  // namespace velnor
