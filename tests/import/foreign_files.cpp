/*
 * Builds small StarDict and dictd dictionaries in memory and writes them out for the importer to
 * read. The Make functions append each entry's text to one data string and record its offset and
 * length in the index as they go, in binary for StarDict and in base-64 digits for dictd. The
 * Write methods then choose file names and compression from the stored flags and return the path a
 * reader is opened with. Since the pieces are plain strings, a change made between the two steps
 * reaches the disk as it is.
 */
#include "foreign_files.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace velnor::testing {
namespace {

void Put(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Writes the lowest `bytes` bytes of value, highest first: 300 in four bytes is 00 00 01 2C.
void AppendBigEndian(std::string& out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string Gzip(const std::string& bytes) {
  z_stream s{};
  if (deflateInit2(&s, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  // The whole output has to fit, because deflate is called once with Z_FINISH and anything but
  // Z_STREAM_END is an error.
  std::string out(deflateBound(&s, bytes.size()) + 64, '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  s.avail_in = static_cast<uInt>(bytes.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  if (deflate(&s, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

std::string TypedField(char type, const std::string& bytes) {
  std::string field(1, type);
  // Text ends at its NUL and needs no size, so 'm' with "hi" takes four bytes; an upper-case type
  // with two bytes of data takes seven.
  if (type >= 'a' && type <= 'z') return field + bytes + '\0';
  AppendBigEndian(field, bytes.size(), 4);
  return field + bytes;
}

StarDictFiles MakeStarDict(const std::vector<StarDictEntry>& entries, const StarDictLayout& layout) {
  StarDictFiles files;
  files.layout = layout;
  for (const StarDictEntry& e : entries) {
    files.idx += e.word + '\0';
    // The data is appended only after this, so the size so far is the entry's offset: entries of 5
    // and 3 bytes get offsets 0 and 5.
    AppendBigEndian(files.idx, files.dict.size(), layout.offsets64 ? 8 : 4);
    AppendBigEndian(files.idx, e.data.size(), 4);
    files.dict += e.data;
  }
  for (const auto& [word, index] : layout.synonyms) {
    files.syn += word + '\0';
    AppendBigEndian(files.syn, index, 4);
  }
  // Built after the loop because idxfilesize is the length of the finished index; it stays the
  // uncompressed length when the index is written as .idx.gz.
  files.ifo = "StarDict's dict ifo file\nversion=3.0.0\nbookname=test\nwordcount=" +
              std::to_string(entries.size()) + "\nidxfilesize=" + std::to_string(files.idx.size()) +
              "\n";
  if (layout.offsets64) files.ifo += "idxoffsetbits=64\n";
  if (!layout.sametypesequence.empty())
    files.ifo += "sametypesequence=" + layout.sametypesequence + "\n";
  if (!layout.synonyms.empty())
    files.ifo += "synwordcount=" + std::to_string(layout.synonyms.size()) + "\n";
  return files;
}

std::filesystem::path StarDictFiles::Write(const std::filesystem::path& folder,
                                           const std::string& name) const {
  const auto base = folder / name;
  auto with = [&](const char* suffix) { return std::filesystem::path(base.string() + suffix); };
  Put(with(".ifo"), ifo);
  if (layout.gzip_idx) Put(with(".idx.gz"), Gzip(idx)); else Put(with(".idx"), idx);
  if (layout.dictzip) Put(with(".dict.dz"), Gzip(dict)); else Put(with(".dict"), dict);
  if (!layout.synonyms.empty()) Put(with(".syn"), syn);
  return with(".ifo");
}

std::string Base64Number(std::uint64_t value) {
  static const char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string digits;
  // The body runs once even for zero, which gives "A" and not an empty field. Digits come out
  // lowest first and are put in front, so 64 becomes "BA".
  do {
    digits.insert(digits.begin(), kDigits[value % 64]);
    value /= 64;
  } while (value > 0);
  return digits;
}

DictdFiles MakeDictd(const std::vector<std::pair<std::string, std::string>>& definitions,
                     bool dictzip) {
  DictdFiles files;
  files.dictzip = dictzip;
  auto add = [&](const std::string& headword, const std::string& text) {
    files.index += headword + '\t' + Base64Number(files.dict.size()) + '\t' +
                   Base64Number(text.size()) + '\n';
    files.dict += text;
  };
  add("00-database-short", "00-database-short\n    A test dictionary\n");
  // The entry above takes 40 bytes, so the first definition starts at offset 40, written "o" in
  // the index.
  for (const auto& [headword, text] : definitions) add(headword, text);
  return files;
}

std::filesystem::path DictdFiles::Write(const std::filesystem::path& folder,
                                        const std::string& name) const {
  const auto base = (folder / name).string();
  Put(base + ".index", index);
  if (dictzip) Put(base + ".dict.dz", Gzip(dict)); else Put(base + ".dict", dict);
  return base + ".index";
}

}  // namespace velnor::testing
