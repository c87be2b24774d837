#include "import/dictd_reader.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "import/data_window.h"
#include "import/gzip_file.h"
#include "import/import_error.h"
#include "import/senses.h"

namespace velnor {
namespace {

using Path = std::filesystem::path;

// dictd's numbers: base 64 digits A-Z a-z 0-9 + /, most significant first.
std::optional<std::uint64_t> Base64Number(std::string_view digits) {
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    int digit;
    if (c >= 'A' && c <= 'Z') digit = c - 'A';
    else if (c >= 'a' && c <= 'z') digit = c - 'a' + 26;
    else if (c >= '0' && c <= '9') digit = c - '0' + 52;
    else if (c == '+') digit = 62;
    else if (c == '/') digit = 63;
    else return std::nullopt;
    value = value * 64 + static_cast<std::uint64_t>(digit);
  }
  return value;
}

std::vector<std::string_view> Columns(std::string_view line) {
  std::vector<std::string_view> columns;
  for (;;) {
    const auto tab = line.find('\t');
    columns.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return columns;
    line.remove_prefix(tab + 1);
  }
}

bool IsDescription(std::string_view headword) {
  return headword.starts_with("00-database-") || headword.starts_with("00database");
}

// dictd's search key of a headword: letters and digits only, lower case
// ("Able-bodied" is indexed as "ablebodied").
std::string Folded(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') out += static_cast<char>(b + 32);
    else if ((b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b >= 0x80) out += c;
  }
  return out;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The first line of a definition is its headword line, the headword as
// written with its pronunciation; it names the entry when dictd's key is that
// headword folded, and the index's own headword names it otherwise.  The
// lines after it are the senses.  A definition of one line is all meaning.
// Made once per range of the .dict, however many index lines name it.
struct Definition {
  MeaningsByRange::Made meaning;
  std::string written;  // the headword of the headword line, or empty
  std::string folded;   // the same folded
};

Definition ReadDefinition(std::string_view text, MeaningsByRange& meanings, std::uint64_t offset,
                          std::uint64_t length) {
  const auto end = text.find('\n');
  const bool one_line = end == std::string_view::npos || Trimmed(text.substr(end + 1)).empty();
  Definition d{meanings.Get(offset, length, [&] {
                 return JoinSenses(WithoutPronunciation(one_line ? text : text.substr(end + 1)), kMaxMeaningBytes);
               }),
               {}, {}};
  if (one_line) return d;
  // The headword ends where its pronunciation begins.
  std::string_view line = text.substr(0, end);
  line = line.substr(0, std::min({line.find(" /"), line.find(" ["), line.find('\t')}));
  // A headword line longer than any headword names nothing.
  if (line.size() > 1024) return d;
  d.written = Trimmed(line);
  d.folded = Folded(d.written);
  return d;
}

}  // namespace

std::vector<ForeignEntry> ReadDictd(const Path& index, const ReadProgress& progress) {
  Path stem = index;
  stem.replace_extension();
  Path dict = stem;
  dict += ".dict";
  std::error_code error;
  if (!std::filesystem::exists(dict, error)) {
    dict += ".dz";
    if (!std::filesystem::exists(dict, error)) {
      Path plain = stem;
      plain += ".dict";
      throw ImportError(plain, "is missing (nor is there a .dict.dz beside the .index)");
    }
  }
  const std::string lines =
      ReadMaybeGzipFile(index, kMaxIndexFileBytes, "more than any dictionary's index");
  const std::string index_name = index.filename().string();

  struct Line {
    std::string_view headword, indexed;
    std::uint64_t offset, length;
    std::size_t number;
  };
  std::vector<Line> used;
  std::uint64_t need = 0;
  std::size_t number = 0;
  std::string_view rest = lines;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const auto columns = Columns(line);
    const std::string where = "line " + std::to_string(number);
    if (columns.size() < 3)
      throw ImportError(index, where + " has no offset and length (it needs three tab-separated columns)");
    const auto offset = Base64Number(columns[1]);
    const auto length = Base64Number(columns[2]);
    if (!offset || !length)
      throw ImportError(index, where + ": offset or length is not a base-64 number");
    // Ten base-64 digits stay below 2^60: the sum cannot wrap.
    if (*offset + *length > kMaxDictBytes)
      throw ImportError(index, where + " (\"" + std::string(columns[0]) + "\") points past the " +
                                   std::to_string(kMaxDictBytes >> 20) +
                                   " MiB of data any dictionary needs (offset " +
                                   std::to_string(*offset) + ", length " + std::to_string(*length) + ")");
    if (IsDescription(columns[0])) continue;
    if (used.size() >= kMaxForeignEntries)
      throw ImportError(index, "holds more than the " + std::to_string(kMaxForeignEntries) +
                                   " entries of any dictionary");
    const std::string_view indexed = columns.size() >= 4 && !columns[3].empty() ? columns[3] : columns[0];
    used.push_back({columns[0], indexed, *offset, *length, number});
    need = std::max(need, *offset + *length);
  }

  // The .dict is read once, in order of offset, and only as far as the
  // entries use it; each range is made into a definition once.
  std::vector<std::size_t> by_offset(used.size());
  for (std::size_t k = 0; k < used.size(); ++k) by_offset[k] = k;
  std::stable_sort(by_offset.begin(), by_offset.end(), [&](std::size_t a, std::size_t b) {
    return std::pair(used[a].offset, used[a].length) < std::pair(used[b].offset, used[b].length);
  });
  DataWindow data(dict);
  auto past_the_end = [&] {
    for (const Line& l : used)
      if (l.offset + l.length > data.seen())
        throw ImportError(index, "line " + std::to_string(l.number) + " (\"" + std::string(l.headword) +
                                     "\") points past the end of " + dict.filename().string() +
                                     " (offset " + std::to_string(l.offset) + ", length " +
                                     std::to_string(l.length) + ", file " +
                                     std::to_string(data.seen()) + " bytes)");
  };
  std::map<std::pair<std::uint64_t, std::uint64_t>, Definition> definitions;
  MeaningsByRange meanings(dict);
  for (std::size_t k = 0; k < by_offset.size(); ++k) {
    const Line& l = used[by_offset[k]];
    if (progress && k % kProgressEvery == 0) progress(k, 0);
    auto [it, inserted] = definitions.try_emplace({l.offset, l.length});
    if (!inserted) continue;
    const std::uint64_t wanted = std::min<std::uint64_t>(l.length, kMaxEntryDataBytes);
    const std::string_view text = data.Get(l.offset, wanted);
    if (text.size() < wanted) past_the_end();
    it->second = ReadDefinition(text, meanings, l.offset, l.length);
  }
  if (!data.Reaches(need)) past_the_end();

  std::vector<ForeignEntry> entries;
  entries.reserve(used.size());
  for (const Line& l : used) {
    const Definition& d = definitions.at({l.offset, l.length});
    const bool same = !d.written.empty() && d.folded == Folded(l.indexed);
    entries.push_back({same ? d.written : std::string(l.indexed), d.meaning.text,
                       index_name + " line " + std::to_string(l.number), d.meaning.cut});
  }
  return entries;
}

}  // namespace velnor
