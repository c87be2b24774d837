#include "import/import_dictionary.h"

#include <algorithm>
#include <map>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_source.h"
#include "dictionary/word_text.h"
#include "text/iran_system_codec.h"
#include "text/windows_1252.h"

namespace velnor {
namespace {

// The kinds of skipped entries, in the order the report lists them.
enum class Skip {
  kEmpty, kCommentSign, kHeadwordNotWindows1252, kHeadwordTooLong, kInvalidUtf8, kMeaningNotEncodable,
  kMeaningTooLong, kDuplicate, kOverTheLimit, kCount
};

const char* KindName(Skip kind) {
  switch (kind) {
    case Skip::kEmpty: return "empty headword or meaning";
    case Skip::kCommentSign: return "headword beginning with # (a comment in a source)";
    case Skip::kHeadwordNotWindows1252: return "headword not in Windows-1252";
    case Skip::kHeadwordTooLong: return "headword too long";
    case Skip::kInvalidUtf8: return "invalid UTF-8";
    case Skip::kMeaningNotEncodable: return "meaning with a character the code page lacks";
    case Skip::kMeaningTooLong: return "meaning too long (--fit shortens it)";
    case Skip::kDuplicate: return "duplicate headword (the first is kept)";
    case Skip::kOverTheLimit: return "over the 53000 entries a dictionary holds";
    case Skip::kCount: break;
  }
  return "";
}

Skip KindOf(SourceProblem problem) {
  switch (problem) {
    case SourceProblem::kHeadwordNotEncodable: return Skip::kHeadwordNotWindows1252;
    case SourceProblem::kHeadwordTooLong: return Skip::kHeadwordTooLong;
    case SourceProblem::kInvalidUtf8: return Skip::kInvalidUtf8;
    case SourceProblem::kMeaningNotEncodable: return Skip::kMeaningNotEncodable;
    case SourceProblem::kMeaningTooLong: return Skip::kMeaningTooLong;
    case SourceProblem::kDuplicateHeadword: return Skip::kDuplicate;
    default: return Skip::kEmpty;  // empty headword, and what cleaning rules out
  }
}

// Blanks at both ends go; tabs, line breaks and other control characters
// inside become spaces (a source line holds neither).
std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    out += control ? ' ' : c;
  }
  const auto first = out.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  out.erase(out.find_last_not_of(' ') + 1);
  out.erase(0, first);
  return out;
}

struct Problem {
  std::size_t entry;  // index into the foreign entries
  Skip kind;
  std::string message;
};

class Importer {
 public:
  Importer(const std::vector<ForeignEntry>& foreign, const ImportOptions& options)
      : foreign_(foreign), options_(options), reports_(static_cast<std::size_t>(Skip::kCount)) {}

  ImportResult Run();

 private:
  void Progress(std::string_view phase, std::size_t done, std::size_t total) const {
    if (options_.progress) options_.progress(phase, done, total);
  }
  void Note(const Problem& p) {
    SkipReport& r = reports_[static_cast<std::size_t>(p.kind)];
    ++r.count;
    if (r.examples.size() < kSkipExamples)
      r.examples.push_back(foreign_[p.entry].location + ": " + foreign_[p.entry].headword + ": " +
                           p.message);
  }

  const std::vector<ForeignEntry>& foreign_;
  const ImportOptions& options_;
  std::vector<SkipReport> reports_;
};

ImportResult Importer::Run() {
  ImportResult result;
  result.read = foreign_.size();

  // One source line per usable-looking entry; line k + 1 is entry lines[k].
  std::vector<Problem> problems;
  std::vector<std::size_t> lines;
  std::vector<std::string> headwords(foreign_.size()), meanings(foreign_.size());
  std::string source;
  for (std::size_t i = 0; i < foreign_.size(); ++i) {
    headwords[i] = OneLine(foreign_[i].headword);
    meanings[i] = OneLine(foreign_[i].meaning);
    if (headwords[i].empty() || meanings[i].empty()) {
      problems.push_back({i, Skip::kEmpty, headwords[i].empty() ? "no headword" : "no meaning"});
      continue;
    }
    if (headwords[i].starts_with('#')) {
      problems.push_back({i, Skip::kCommentSign, "a source line cannot begin with it"});
      continue;
    }
    lines.push_back(i);
    source += headwords[i];
    source += '\t';
    source += meanings[i];
    source += '\n';
  }

  Progress("encoding", 0, lines.size());
  CompiledSource compiled = CompileDictionarySource(
      source, {.fit = options_.fit, .keep_entries_past_limit = true});
  Progress("encoding", lines.size(), lines.size());
  // The builder names an earlier duplicate by its line; the report by where it stands.
  std::map<std::string, std::size_t> first_of_key;
  for (std::size_t k = 0; k < compiled.entries.size(); ++k)
    first_of_key.emplace(LowerAscii(compiled.entries[k].Word), lines[compiled.lines[k] - 1]);
  std::vector<bool> shortened(foreign_.size());
  for (const SourceDiagnostic& d : compiled.diagnostics) {
    if (d.problem == SourceProblem::kTooManyEntries) continue;  // the limit is applied below
    const std::size_t entry = lines[d.line - 1];
    if (d.problem == SourceProblem::kMeaningShortened) {
      shortened[entry] = true;
      continue;
    }
    if (d.problem == SourceProblem::kDuplicateHeadword) {
      const std::size_t first = first_of_key.at(LowerAscii(
          EncodeWindows1252(headwords[entry])));
      problems.push_back({entry, Skip::kDuplicate, "the same headword as " + foreign_[first].location});
      continue;
    }
    problems.push_back({entry, KindOf(d.problem), d.message});
  }
  std::stable_sort(problems.begin(), problems.end(),
                   [](const Problem& a, const Problem& b) { return a.entry < b.entry; });
  if (options_.strict && !problems.empty()) {
    const Problem& p = problems.front();
    throw UnusableEntry(foreign_[p.entry].location + ": \"" + foreign_[p.entry].headword +
                        "\": " + KindName(p.kind) + ": " + p.message);
  }
  for (CharacterSubstitution& s : compiled.substitutions) {
    for (auto& [line, headword] : s.examples) {
      headword = foreign_[lines[line - 1]].location + ": \"" + headword + "\"";
      line = 0;
    }
  }
  if (options_.strict && !compiled.substitutions.empty())
    throw UnusableEntry("meaning with a character the code page lacks: " +
                        DescribeSubstitution(compiled.substitutions.front()));
  result.substitutions = compiled.substitutions;
  std::vector<bool> skipped(foreign_.size());
  for (const Problem& p : problems) {
    skipped[p.entry] = true;
    Note(p);
  }

  // The usable entries, in lookup order, with the foreign entry of each.
  std::vector<std::size_t> usable;
  for (std::size_t k = 0; k < compiled.entries.size(); ++k)
    if (!skipped[lines[compiled.lines[k] - 1]]) usable.push_back(k);

  std::vector<bool> kept(compiled.entries.size(), true);
  if (usable.size() > Dictionary::kTableSize) {
    std::vector<std::size_t> by_preference = usable;
    auto words = [](const std::string& w) { return std::count(w.begin(), w.end(), ' '); };
    std::stable_sort(by_preference.begin(), by_preference.end(), [&](std::size_t a, std::size_t b) {
      const std::string& x = compiled.entries[a].Word;
      const std::string& y = compiled.entries[b].Word;
      const auto wx = words(x), wy = words(y);
      if (wx != wy) return wx < wy;
      if (x.size() != y.size()) return x.size() < y.size();
      return compiled.lines[a] < compiled.lines[b];
    });
    std::vector<std::size_t> left_out;
    for (std::size_t j = Dictionary::kTableSize; j < by_preference.size(); ++j) {
      kept[by_preference[j]] = false;
      left_out.push_back(lines[compiled.lines[by_preference[j]] - 1]);
    }
    std::sort(left_out.begin(), left_out.end());  // reported in the dictionary's order
    for (std::size_t entry : left_out) Note({entry, Skip::kOverTheLimit, "left out by the limit"});
  }

  std::vector<std::pair<std::size_t, std::size_t>> in_source_order;  // (entry, compiled index)
  for (std::size_t k : usable) {
    if (!kept[k]) continue;
    result.entries.push_back(compiled.entries[k]);
    in_source_order.emplace_back(lines[compiled.lines[k] - 1], k);
  }
  std::sort(in_source_order.begin(), in_source_order.end());
  for (const auto& [entry, k] : in_source_order) {
    result.source += headwords[entry];
    result.source += '\t';
    // A shortened meaning is written as it was stored, so the source builds
    // without --fit.
    result.source += shortened[entry] ? DecodeIranSystem(compiled.entries[k].Meaning) : meanings[entry];
    result.source += '\n';
    result.shortened += shortened[entry];
  }
  for (SkipReport& r : reports_) {
    if (r.count == 0) continue;
    r.kind = KindName(static_cast<Skip>(&r - reports_.data()));
    result.skipped.push_back(std::move(r));
  }
  return result;
}

}  // namespace

ImportResult ImportEntries(const std::vector<ForeignEntry>& foreign, const ImportOptions& options) {
  return Importer(foreign, options).Run();
}

}  // namespace velnor
