#include "import/import_dictionary.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_source.h"
#include "dictionary/word_text.h"
#include "import/senses.h"
#include "text/iran_system_codec.h"
#include "text/windows_1252.h"

namespace velnor {
namespace {

// The kinds of skipped entries, in the order the report lists them.
enum class Skip {
  kEmpty, kCommentSign, kHeadwordNotWindows1252, kHeadwordTooLong, kInvalidUtf8, kMeaningNotEncodable,
  kMeaningTooLong, kMeaningStoresNothing, kDuplicate, kOverTheLimit, kCount
};

const char* KindName(Skip kind) {
  switch (kind) {
    case Skip::kEmpty: return "empty headword or meaning";
    case Skip::kMeaningStoresNothing: return "meaning of characters that are not stored";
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
    case SourceProblem::kMeaningStoresNothing: return Skip::kMeaningStoresNothing;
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
  // Shared by the entries of one meaning: a dictionary may name one unusable
  // meaning a million times.
  std::shared_ptr<const std::string> message;
};

std::shared_ptr<const std::string> Message(std::string text) {
  return std::make_shared<const std::string>(std::move(text));
}

// A usable entry: its encoded texts and where it came from.
struct Usable {
  TDicWord stored;
  std::size_t entry;
  std::string key;  // the lookup's key: the headword with A-Z lowered
};

// A meaning as encoded for one room: entries that share a meaning and a
// headword length share the work.
struct EncodedMeaning {
  std::optional<std::string> stored;
  bool shortened = false;
  // Whether the text holds a character written as a stand-in.
  bool has_stand_in = false;
  Skip kind = Skip::kEmpty;
  std::shared_ptr<const std::string> message;
};

// The meaning of a cut text: with --fit, its senses up to the last
// separator (the rest may be cut anywhere); without, nothing.
std::optional<std::string_view> UsablePartOfCut(std::string_view meaning, bool fit) {
  if (!fit) return std::nullopt;
  const auto at = meaning.rfind(kSenseSeparator);
  if (at == std::string_view::npos) return std::nullopt;
  return meaning.substr(0, at);
}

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
                           *p.message);
  }
  // The meaning of entry `i` encoded for a headword of `headword_bytes`.
  const EncodedMeaning& Encode(std::size_t i, std::size_t headword_bytes);
  // The meaning of entry `i` as a source line holds it.
  const std::string& SourceMeaning(std::size_t i);

  const std::vector<ForeignEntry>& foreign_;
  const ImportOptions& options_;
  std::vector<SkipReport> reports_;
  std::map<std::pair<const std::string*, std::size_t>, EncodedMeaning> encoded_;
  std::map<const std::string*, std::string> one_line_;
  SubstitutionTally substitutions_;
};

const std::string& Importer::SourceMeaning(std::size_t i) {
  static const std::string kNone;
  const std::string* text = foreign_[i].text.get();
  if (!text) return kNone;
  auto [it, inserted] = one_line_.try_emplace(text);
  if (inserted) it->second = OneLine(*text);
  return it->second;
}

const EncodedMeaning& Importer::Encode(std::size_t i, std::size_t headword_bytes) {
  const ForeignEntry& e = foreign_[i];
  auto [it, inserted] = encoded_.try_emplace({e.text.get(), headword_bytes});
  EncodedMeaning& m = it->second;
  if (!inserted) return m;
  std::string_view meaning = SourceMeaning(i);
  if (meaning.empty()) {
    m.kind = Skip::kEmpty;
    m.message = Message("no meaning");
    return m;
  }
  if (e.cut) {
    const auto part = UsablePartOfCut(meaning, options_.fit);
    if (!part) {
      m.kind = Skip::kMeaningTooLong;
      m.message = Message("meaning is over " + std::to_string(kMaxMeaningBytes) +
                          " bytes, far more than an entry holds" +
                          (options_.fit ? " and has no sense separator to shorten it at" : " (--fit shortens it)"));
      return m;
    }
    meaning = *part;
    m.shortened = true;
  }
  std::vector<SourceDiagnostic> diagnostics;
  m.stored = CompileMeaning(meaning, headword_bytes, {.fit = options_.fit}, diagnostics);
  for (const SourceDiagnostic& d : diagnostics) {
    if (d.problem == SourceProblem::kMeaningShortened) {
      m.shortened = true;
    } else if (IsError(d.problem) && !m.message) {
      m.kind = KindOf(d.problem);
      m.message = Message(d.message);
    }
  }
  if (!m.stored && !m.message) m.message = Message("cannot be stored");
  // Scanned once per distinct text: many entries may share one meaning.
  if (m.stored) {
    SubstitutionTally tally;
    tally.Note(0, "", meaning);
    m.has_stand_in = !tally.Summary().empty();
  }
  return m;
}

ImportResult Importer::Run() {
  ImportResult result;
  result.read = foreign_.size();

  // Each entry on its own: one that cannot be stored is skipped for its first
  // problem, and never keeps the others from being read.
  std::vector<Problem> problems;
  std::vector<Usable> usable;
  std::vector<bool> shortened(foreign_.size());
  for (std::size_t i = 0; i < foreign_.size(); ++i) {
    if (i % kProgressEvery == 0) Progress("encoding", i, foreign_.size());
    const std::string headword = OneLine(foreign_[i].headword);
    if (headword.empty()) {
      problems.push_back({i, Skip::kEmpty, Message("no headword")});
      continue;
    }
    if (headword.starts_with('#')) {
      problems.push_back({i, Skip::kCommentSign, Message("a source line cannot begin with it")});
      continue;
    }
    std::vector<SourceDiagnostic> diagnostics;
    std::optional<TDicWord> word = CompileEntry(headword, "", {}, diagnostics);
    if (!word) {
      const SourceDiagnostic& d = diagnostics.front();
      problems.push_back({i, KindOf(d.problem), Message(d.message)});
      continue;
    }
    const EncodedMeaning& meaning = Encode(i, word->Word.size());
    if (!meaning.stored) {
      problems.push_back({i, meaning.kind, meaning.message});
      continue;
    }
    word->Meaning = *meaning.stored;
    shortened[i] = meaning.shortened;
    if (meaning.has_stand_in) substitutions_.Note(i + 1, headword, SourceMeaning(i));
    std::string key = LowerAscii(word->Word);
    usable.push_back({std::move(*word), i, std::move(key)});
  }
  Progress("encoding", foreign_.size(), foreign_.size());

  // In lookup order; of entries with one key, the first read is kept.
  std::stable_sort(usable.begin(), usable.end(),
                   [](const Usable& a, const Usable& b) { return a.key < b.key; });
  std::vector<Usable> distinct;
  distinct.reserve(usable.size());
  for (std::size_t k = 0; k < usable.size(); ++k) {
    if (!distinct.empty() && distinct.back().key == usable[k].key) {
      problems.push_back({usable[k].entry, Skip::kDuplicate,
                          Message("the same headword as " + foreign_[distinct.back().entry].location)});
      continue;
    }
    distinct.push_back(std::move(usable[k]));
  }
  usable = {};

  std::stable_sort(problems.begin(), problems.end(),
                   [](const Problem& a, const Problem& b) { return a.entry < b.entry; });
  if (options_.strict && !problems.empty()) {
    const Problem& p = problems.front();
    throw UnusableEntry(foreign_[p.entry].location + ": \"" + foreign_[p.entry].headword +
                        "\": " + KindName(p.kind) + ": " + *p.message);
  }
  for (const Problem& p : problems) Note(p);

  // The examples name where each entry stands in the dictionary read.
  std::vector<CharacterSubstitution> substitutions = substitutions_.Summary();
  for (CharacterSubstitution& s : substitutions) {
    for (auto& [line, headword] : s.examples) {
      headword = foreign_[line - 1].location + ": \"" + headword + "\"";
      line = 0;
    }
  }
  if (options_.strict && !substitutions.empty())
    throw UnusableEntry("meaning with a character the code page lacks: " +
                        DescribeSubstitution(substitutions.front()));
  result.substitutions = std::move(substitutions);

  std::vector<bool> kept(distinct.size(), true);
  if (distinct.size() > Dictionary::kTableSize) {
    std::vector<std::size_t> by_preference(distinct.size());
    for (std::size_t k = 0; k < distinct.size(); ++k) by_preference[k] = k;
    auto words = [](const std::string& w) { return std::count(w.begin(), w.end(), ' '); };
    std::stable_sort(by_preference.begin(), by_preference.end(), [&](std::size_t a, std::size_t b) {
      const std::string& x = distinct[a].stored.Word;
      const std::string& y = distinct[b].stored.Word;
      const auto wx = words(x), wy = words(y);
      if (wx != wy) return wx < wy;
      if (x.size() != y.size()) return x.size() < y.size();
      return distinct[a].entry < distinct[b].entry;
    });
    std::vector<std::size_t> left_out;
    for (std::size_t j = Dictionary::kTableSize; j < by_preference.size(); ++j) {
      kept[by_preference[j]] = false;
      left_out.push_back(distinct[by_preference[j]].entry);
    }
    std::sort(left_out.begin(), left_out.end());  // reported in the dictionary's order
    const auto left_out_message = Message("left out by the limit");
    for (std::size_t entry : left_out) Note({entry, Skip::kOverTheLimit, left_out_message});
  }

  std::vector<std::pair<std::size_t, std::size_t>> in_source_order;  // (entry, index in distinct)
  for (std::size_t k = 0; k < distinct.size(); ++k) {
    if (!kept[k]) continue;
    in_source_order.emplace_back(distinct[k].entry, k);
  }
  std::sort(in_source_order.begin(), in_source_order.end());
  for (const auto& [entry, k] : in_source_order) {
    result.source += OneLine(foreign_[entry].headword);
    result.source += '\t';
    // A shortened meaning is written as it was stored, so the source builds
    // without --fit.
    result.source += shortened[entry] ? DecodeIranSystem(distinct[k].stored.Meaning) : SourceMeaning(entry);
    result.source += '\n';
    result.shortened += shortened[entry];
  }
  for (std::size_t k = 0; k < distinct.size(); ++k)
    if (kept[k]) result.entries.push_back(std::move(distinct[k].stored));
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
