/*
 * Reads a StarDict dictionary, checking its files against one another on the way. The .ifo's keys
 * give the expected counts, the offset width and the field layout. The .idx becomes a list of
 * words with byte ranges, and those ranges are fetched from the .dict, split into fields, made
 * plain and joined into one line. Meanings are made in order of offset but handed out in .idx
 * order, so the first pass must finish before the second starts. Synonyms come last, since each
 * takes the meaning of an entry already built.
 */
#include "import/stardict_reader.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "import/data_window.h"
#include "import/gzip_file.h"
#include "import/import_error.h"
#include "import/markup_text.h"
#include "import/senses.h"

namespace velnor {
namespace {

using Path = std::filesystem::path;

// Collects the KEY=VALUE lines after the fixed first line. The split is at the first '=', so a
// value may contain more of them; a line without one is ignored, and a repeated key keeps its last
// value.
std::map<std::string, std::string> ReadIfo(const Path& ifo) {
  const std::string text = ReadMaybeGzipFile(ifo, 1u << 20, "an .ifo is a few lines");
  std::string_view rest = text;
  auto next_line = [&] {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  };
  std::string_view line = next_line();
  // A UTF-8 byte order mark would make the comparison with the fixed first line fail.
  if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
  if (line != "StarDict's dict ifo file")
    throw ImportError(ifo, "not a StarDict .ifo file (its first line is not \"StarDict's dict ifo file\")");
  std::map<std::string, std::string> keys;
  while (!rest.empty()) {
    line = next_line();
    const auto eq = line.find('=');
    if (eq != std::string_view::npos) keys[std::string(line.substr(0, eq))] = line.substr(eq + 1);
  }
  return keys;
}

// An absent key gives 0 when it is not required, but a key that is present must be all digits
// either way: an empty value, a sign or a blank is refused.
std::uint64_t NumberOf(const std::map<std::string, std::string>& keys, const std::string& key,
                       const Path& ifo, bool required) {
  const auto it = keys.find(key);
  if (it == keys.end()) {
    if (required) throw ImportError(ifo, "has no " + key);
    return 0;
  }
  const std::string& digits = it->second;
  std::uint64_t value = 0;
  bool ok = !digits.empty() && digits.size() <= 19;  // 19 digits never overflow
  for (char c : digits) ok = ok && c >= '0' && c <= '9';
  if (!ok) throw ImportError(ifo, key + " is not a number: " + digits);
  for (char c : digits) value = value * 10 + static_cast<std::uint64_t>(c - '0');
  return value;
}

// The first of NAME + each suffix that exists.
Path Sibling(const Path& ifo, std::initializer_list<const char*> suffixes, bool required) {
  Path stem = ifo;
  stem.replace_extension();
  // Only the last extension was dropped, and += adds no path separator, so "x.en.ifo" leads to
  // "x.en.idx". The order of the suffixes is the order of preference.
  for (const char* suffix : suffixes) {
    Path candidate = stem;
    candidate += suffix;
    std::error_code error;
    // The error_code overload does not throw for a path that cannot be examined; such a candidate
    // counts as absent.
    if (std::filesystem::exists(candidate, error)) return candidate;
  }
  if (!required) return {};
  Path first = stem;
  first += *suffixes.begin();
  throw ImportError(first, "is missing (the .ifo names a dictionary without it)");
}

std::uint32_t BigEndian32(const char* p) {
  // Read as unsigned bytes, since a plain char of 0x80 or more could sign-extend into the higher
  // bits. The bytes 00 00 01 02 give 258.
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
         b[3];
}

struct IdxEntry {
  std::string word;
  std::uint64_t offset;
  std::uint32_t size;
  // Where its data ends; a 64-bit offset near the top cannot wrap round.
  std::uint64_t end() const { return offset > UINT64_MAX - size ? UINT64_MAX : offset + size; }
};

// Each entry is the word, a NUL, an offset of `offset_bytes` bytes and a 4-byte size. With 32-bit
// offsets "cat" takes 3 + 1 + 4 + 4 = 12 bytes, so the next entry starts 12 bytes further on. The
// entries keep the file's order, which synonyms rely on to name them by position.
std::vector<IdxEntry> ReadIdx(const Path& idx, std::uint64_t wordcount, std::uint64_t idxfilesize,
                              int offset_bytes) {
  const std::string bytes = ReadMaybeGzipFile(idx, idxfilesize, "the .ifo's idxfilesize");
  if (bytes.size() != idxfilesize)
    throw ImportError(idx, "is " + std::to_string(bytes.size()) +
                               " bytes, but the .ifo's idxfilesize says " +
                               std::to_string(idxfilesize));
  std::vector<IdxEntry> entries;
  // Each entry takes at least its NUL, offset and size.
  entries.reserve(std::min<std::uint64_t>(wordcount, bytes.size() / (5 + offset_bytes)));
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
    // The first four bytes are the high half of a 64-bit offset; the size comes after all eight.
    if (offset_bytes == 8) e.offset = (e.offset << 32) | BigEndian32(p + 4);
    e.size = BigEndian32(p + offset_bytes);
    entries.push_back(std::move(e));
    at = nul + 1 + offset_bytes + 4;
  }
  if (entries.size() != wordcount)
    throw ImportError(idx, "holds " + std::to_string(entries.size()) +
                               " entries, but the .ifo's wordcount says " +
                               std::to_string(wordcount));
  return entries;
}

// An ImportError for the first entry (in the .idx's order) whose data runs
// past `end`, which is `what`.
void ThrowIfPast(const Path& idx, const std::vector<IdxEntry>& index, std::uint64_t end,
                 std::string_view what) {
  // Returns normally when no entry runs past `end`, so a caller cannot take the throw for granted.
  for (std::size_t i = 0; i < index.size(); ++i) {
    const IdxEntry& e = index[i];
    if (e.end() > end)
      throw ImportError(idx, "entry " + std::to_string(i + 1) + " (\"" + e.word + "\") points past " +
                                 std::string(what) + " (offset " + std::to_string(e.offset) +
                                 ", size " + std::to_string(e.size) + ")");
  }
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

// Splits one entry's data into typed fields and gathers their plain text, one field after another
// with a line break between. With a sametypesequence the types come from the .ifo and the data
// holds none; without one, a type byte precedes each field.
class DataParser {
 public:
  DataParser(const Path& dict, std::string_view sametypesequence)
      : dict_(dict), same_(sametypesequence) {}

  // The plain text of the fields of one entry's data; `cut` when the data is
  // only the beginning of the entry's (a field may then run past it).
  std::string Meaning(std::string_view data, std::size_t number, bool cut) const {
    // Field reads this flag rather than taking it as an argument, so one parser must not serve two
    // calls at the same time.
    cut_ = cut;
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
        // Field moves `at` past what it took. If the data ends before the sequence does, the
        // lower-case fields left over come back empty and add nothing.
        add(type, Field(type, data, at, last, number));
      }
      return text;
    }
    while (at < data.size()) {
      const char type = data[at++];
      // Upper-case types pass here although their content is dropped, because their size prefix
      // still tells how far to skip.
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
    if (at + 4 > data.size()) {
      // Data that was shortened on purpose may end inside the size; only a complete entry is
      // damaged by that.
      if (!cut_) Damaged(number);
      at = data.size();
      return {};
    }
    const std::uint32_t size = BigEndian32(data.data() + at);
    at += 4;
    // `at` is at most data.size() here, so the subtraction cannot wrap, whatever size the file
    // states. In cut data the field is shortened to the bytes at hand.
    if (size > data.size() - at && !cut_) Damaged(number);
    std::string_view field = data.substr(at, std::min<std::size_t>(size, data.size() - at));
    at += field.size();
    return field;
  }

  [[noreturn]] void Damaged(std::size_t number) const {
    throw ImportError(dict_, "the data of entry " + std::to_string(number) +
                                 " is cut off (a field runs past its size)");
  }

  Path dict_;
  std::string same_;
  mutable bool cut_ = false;
};

}  // namespace

// The limits on wordcount and idxfilesize are checked before the .idx is read, so that the numbers
// in an .ifo cannot by themselves cause a huge read.
std::vector<ForeignEntry> ReadStarDict(const Path& ifo, const ReadProgress& progress) {
  const auto keys = ReadIfo(ifo);
  const std::uint64_t wordcount = NumberOf(keys, "wordcount", ifo, true);
  const std::uint64_t idxfilesize = NumberOf(keys, "idxfilesize", ifo, true);
  // Without the key offsets are 32 bits wide. The key is looked up first because NumberOf would
  // give 0 for a missing one, which the next check refuses.
  const std::uint64_t offset_bits = keys.count("idxoffsetbits") ? NumberOf(keys, "idxoffsetbits", ifo, true) : 32;
  if (offset_bits != 32 && offset_bits != 64)
    throw ImportError(ifo, "idxoffsetbits is " + std::to_string(offset_bits) + "; only 32 and 64 exist");
  if (wordcount > kMaxForeignEntries)
    throw ImportError(ifo, "wordcount is " + std::to_string(wordcount) + "; no dictionary has more than " +
                               std::to_string(kMaxForeignEntries) + " entries");
  if (idxfilesize > kMaxIndexFileBytes)
    throw ImportError(ifo, "idxfilesize is " + std::to_string(idxfilesize) +
                               "; no dictionary's index is larger than " +
                               std::to_string(kMaxIndexFileBytes >> 20) + " MiB");
  const auto same_it = keys.find("sametypesequence");
  const std::string same = same_it == keys.end() ? "" : same_it->second;

  const Path idx = Sibling(ifo, {".idx", ".idx.gz"}, true);
  const Path dict = Sibling(ifo, {".dict", ".dict.dz"}, true);
  const Path syn = Sibling(ifo, {".syn"}, false);

  const auto index = ReadIdx(idx, wordcount, idxfilesize, static_cast<int>(offset_bits / 8));
  // The furthest byte that an entry claims, tested against the limit now and against the real end
  // of the .dict after the loop.
  std::uint64_t need = 0;
  for (const IdxEntry& e : index) need = std::max(need, e.end());
  // `need` is the largest end, so at least one entry is past the limit and ThrowIfPast does throw.
  if (need > kMaxDictBytes)
    ThrowIfPast(idx, index, kMaxDictBytes,
                "the " + std::to_string(kMaxDictBytes >> 20) + " MiB of data any dictionary needs");

  // The .dict is read once, in order of offset, each range of it made into
  // a meaning once however many entries name it; data past what a meaning
  // can use is not read as markup.
  const DataParser parser(dict, same);
  // Positions are sorted instead of the entries, because the .idx order is still needed for the
  // result, the error messages and the synonyms.
  std::vector<std::size_t> by_offset(index.size());
  for (std::size_t i = 0; i < index.size(); ++i) by_offset[i] = i;
  std::stable_sort(by_offset.begin(), by_offset.end(), [&](std::size_t a, std::size_t b) {
    // Comparing size after offset puts entries of the same range side by side, so the loop below
    // finds repeats by looking only at the previous one. The stable sort keeps the first of them
    // in .idx order in front, and its number is the one an error gives.
    return std::pair(index[a].offset, index[a].size) < std::pair(index[b].offset, index[b].size);
  });
  DataWindow data(dict);
  MeaningsByRange meanings(dict);
  auto past_the_end = [&] {
    ThrowIfPast(idx, index, data.seen(),
                "the end of " + dict.filename().string() + " (" + std::to_string(data.seen()) + " bytes)");
  };
  for (std::size_t k = 0; k < by_offset.size(); ++k) {
    const std::size_t i = by_offset[k];
    const IdxEntry& e = index[i];
    // Comes before the check for repeats, so that entries sharing a range still count as progress.
    if (progress && k % kProgressEvery == 0) progress(k, index.size());
    if (k > 0 && e.offset == index[by_offset[k - 1]].offset && e.size == index[by_offset[k - 1]].size)
      continue;
    const std::uint64_t used = std::min<std::uint64_t>(e.size, kMaxEntryDataBytes);
    const std::string_view bytes = data.Get(e.offset, used);
    // Fewer bytes than asked for means the .dict ended. The error names the first offending entry
    // in .idx order, which need not be this one.
    if (bytes.size() < used) past_the_end();
    // `used < e.size` tells the parser that a field may be broken off by the shortening and is not
    // damage.
    meanings.Get(e.offset, e.size, [&] { return JoinSenses(parser.Meaning(bytes, i + 1, used < e.size), kMaxMeaningBytes); });
  }
  // Entries longer than kMaxEntryDataBytes were fetched only in part, so the loop alone does not
  // show that their ends lie inside the .dict.
  if (!data.Reaches(need)) past_the_end();

  std::vector<ForeignEntry> entries;
  entries.reserve(index.size());
  const std::string idx_name = idx.filename().string();
  for (std::size_t i = 0; i < index.size(); ++i) {
    const IdxEntry& e = index[i];
    // The loop above has been through every range, so the function passed here is only a filler
    // for the argument.
    const auto& made = meanings.Get(e.offset, e.size, [] { return std::string(); });
    entries.push_back({e.word, made.text, idx_name + " entry " + std::to_string(i + 1), made.cut});
  }
  if (syn.empty()) return entries;

  const std::uint64_t synwordcount = NumberOf(keys, "synwordcount", ifo, false);
  const std::string synonyms = ReadMaybeGzipFile(syn, kMaxIndexFileBytes, "what any dictionary's synonyms need");
  const std::string syn_name = syn.filename().string();
  std::size_t at = 0, count = 0;
  while (at < synonyms.size()) {
    ++count;
    const auto nul = synonyms.find('\0', at);
    // The NUL and a 4-byte entry number follow the word: "cats" takes 4 + 1 + 4 = 9 bytes.
    if (nul == std::string::npos || nul + 5 > synonyms.size())
      throw ImportError(syn, "synonym " + std::to_string(count) + " at byte " + std::to_string(at) + " is cut off");
    const std::uint32_t target = BigEndian32(synonyms.data() + nul + 1);
    // Entry numbers count from 0, so one equal to index.size() is already outside. The bound is
    // index.size() and not entries.size(), which grows in this loop and would let a synonym name
    // an earlier synonym.
    if (target >= index.size())
      throw ImportError(syn, "synonym " + std::to_string(count) + " names entry " + std::to_string(target) +
                                 " of an .idx of " + std::to_string(index.size()));
    // Tested before each addition, so .idx entries and synonyms together stay within the limit.
    if (entries.size() >= kMaxForeignEntries)
      throw ImportError(syn, "holds more synonyms than any dictionary: with the " + std::to_string(index.size()) +
                                 " entries of the .idx, over " + std::to_string(kMaxForeignEntries));
    entries.push_back({synonyms.substr(at, nul - at), entries[target].text,
                       syn_name + " synonym " + std::to_string(count), entries[target].cut});
    at = nul + 5;
  }
  // Compared only when the key is there, as a missing synwordcount reads as 0 and would not match
  // a .syn that holds synonyms.
  if (keys.count("synwordcount") && count != synwordcount)
    throw ImportError(syn, "holds " + std::to_string(count) + " synonyms, but the .ifo's synwordcount says " +
                               std::to_string(synwordcount));
  return entries;
}

}  // namespace velnor
