#include "import/dictd_reader.h"

#include <algorithm>
#include <cstdint>
#include <optional>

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

struct Definition {
  std::string headword;
  std::string meaning;
};

// The first line of a definition is its headword line, the headword as
// written with its pronunciation; it names the entry when dictd's key is that
// headword folded, and the index's own headword names it otherwise.  The
// lines after it are the senses.  A definition of one line is all meaning.
Definition ReadDefinition(std::string_view text, std::string_view indexed) {
  const auto end = text.find('\n');
  if (end == std::string_view::npos || Trimmed(text.substr(end + 1)).empty())
    return {std::string(indexed), JoinSenses(WithoutPronunciation(text))};
  // The headword ends where its pronunciation begins.
  std::string_view line = text.substr(0, end);
  line = line.substr(0, std::min({line.find(" /"), line.find(" ["), line.find('\t')}));
  const std::string written(Trimmed(line));
  const bool same = !written.empty() && Folded(written) == Folded(indexed);
  return {same ? written : std::string(indexed), JoinSenses(WithoutPronunciation(text.substr(end + 1)))};
}

}  // namespace

std::vector<ForeignEntry> ReadDictd(const Path& index, const ReadProgress& progress) {
  Path stem = index;
  stem.replace_extension();
  Path dict = stem;
  dict += ".dict";
  if (!std::filesystem::exists(dict)) {
    dict += ".dz";
    if (!std::filesystem::exists(dict)) {
      Path plain = stem;
      plain += ".dict";
      throw ImportError(plain, "is missing (nor is there a .dict.dz beside the .index)");
    }
  }
  const std::string lines = ReadMaybeGzipFile(index);
  const std::string data = ReadMaybeGzipFile(dict);
  const std::string index_name = index.filename().string();

  std::vector<ForeignEntry> entries;
  std::size_t number = 0;
  std::string_view rest = lines;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    ++number;
    if (progress && number % kProgressEvery == 0) progress(entries.size(), 0);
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
    if (*offset > data.size() || *length > data.size() - *offset)
      throw ImportError(index, where + " (\"" + std::string(columns[0]) +
                                   "\") points past the end of " + dict.filename().string() +
                                   " (offset " + std::to_string(*offset) + ", length " +
                                   std::to_string(*length) + ", file " +
                                   std::to_string(data.size()) + " bytes)");
    if (IsDescription(columns[0])) continue;
    const std::string_view indexed = columns.size() >= 4 && !columns[3].empty() ? columns[3] : columns[0];
    Definition definition = ReadDefinition(std::string_view(data).substr(*offset, *length), indexed);
    entries.push_back({std::move(definition.headword), std::move(definition.meaning),
                       index_name + " " + where});
  }
  return entries;
}

}  // namespace velnor
