#include "dictionary/find_word.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "dictionary/base_forms.h"
#include "dictionary/lookup_key.h"
#include "dictionary/word_text.h"
#include "dictionary/word_variants.h"

namespace velnor {
namespace {

// The retries of one lookup probe mostly the same entries; each entry's
// lower-cased headword is read from disk once per lookup.
class ProbeCache {
 public:
  explicit ProbeCache(const Dictionary& dictionary) : dictionary_(dictionary) {}

  const std::string& LoweredHeadword(std::uint32_t n) {
    for (const auto& [number, word] : probes_)
      if (number == n) return word;
    std::string word;
    dictionary_.ReadHeadword(n, word);
    for (char& c : word) c = LowerAsciiChar(c);
    probes_.emplace_back(n, std::move(word));
    return probes_.back().second;
  }

 private:
  const Dictionary& dictionary_;
  std::vector<std::pair<std::uint32_t, std::string>> probes_;
};

// Unsigned byte order, a string that begins another sorting first.
int CompareBytes(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Ends on the entry equal to `s` that a probe meets, else on the first entry
// after `s`.  The midpoints never reach entry 1 once there are three or more
// entries, so when the lower bound never moved, entry 1 is asked too: a word
// at or before the first headword ends there, as it does with two entries.
std::uint32_t Bisect(ProbeCache& probes, std::uint32_t count, std::string_view s) {
  std::uint32_t low = 1, high = count;
  const auto end_on = [&](std::uint32_t n) -> std::uint32_t {
    if (low == 1 && n == 2 && CompareBytes(probes.LoweredHeadword(1), s) >= 0) return 1;
    return n;
  };
  for (;;) {
    const auto mid = static_cast<std::uint32_t>((std::uint64_t{low} + high) / 2);
    const int order = CompareBytes(probes.LoweredHeadword(mid), s);
    if (order == 0) return mid;
    if (order < 0) {
      low = mid;
    } else {
      if (low == mid) return mid;
      high = mid;
    }
    if (high - low < 2) return end_on(high);
  }
}

// `lowered_headword` and `s` are both lower-cased already.
bool AgreesOnCommonLength(std::string_view lowered_headword, std::string_view s) {
  const std::size_t n = std::min(lowered_headword.size(), s.size());
  return lowered_headword.substr(0, n) == s.substr(0, n);
}

// Normalises `s` minus its last byte in place.  `s` is normalised already, so
// it needs no lower-casing, and trimming touches only the bytes it removes:
// a retry costs no more than the bytes it drops, however long the word.
void DropLastByteAndRenormalise(std::string& s) {
  s.pop_back();
  const std::string_view kept = TrimSigns(TrimBlanks(s));
  const std::size_t front = static_cast<std::size_t>(kept.data() - s.data());
  s.resize(front + kept.size());
  if (front > 0) s.erase(0, front);
}

// The entry whose lower-cased headword is `s`, or 0.
std::uint32_t FindHeadword(ProbeCache& probes, std::uint32_t count, std::string_view s) {
  const std::uint32_t n = Bisect(probes, count, s);
  return probes.LoweredHeadword(n) == s ? n : 0;
}

bool HasCapital(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

struct Hit {
  std::uint32_t index = 0;  // 0: none
  std::string word;         // the headword found, normalised
  MatchKind match = MatchKind::kNone;
};

// A verb's -ed or -ing, or a plural in -ies: forms whose base is a common word
// more often than a name ("starring": star, not Starr; "allies": ally, not
// Allie).  A plain -s or -es is as often a name's ("Coles", "Lowes").
bool EndsInAVerbOrYEnding(std::string_view spelling) {
  while (!spelling.empty()) {
    const std::size_t space = spelling.find(' ');
    const std::string_view word = spelling.substr(0, space);
    if (word.ends_with("ed") || word.ends_with("ing") || word.ends_with("ies")) return true;
    if (space == std::string_view::npos) break;
    spelling.remove_prefix(space + 1);
  }
  return false;
}

// The entry of `normalised` or of a spelling of it (kExact), else of a base
// form (kBaseForm).  For a verb's ending or -ies, a base stored in lower case
// comes before one stored with capitals, so that such a word does not take a
// name's entry while a common word is there to take.
Hit ExactOrBaseForm(const Dictionary& dictionary, ProbeCache& probes, std::string_view normalised) {
  const std::uint32_t count = dictionary.FCount();
  const std::vector<std::string> spellings = SpellingVariants(normalised);
  for (const std::string& spelling : spellings)
    if (const std::uint32_t n = FindHeadword(probes, count, spelling)) return {n, spelling, MatchKind::kExact};
  Hit capitalised;
  std::string stored;
  for (const std::string& spelling : spellings) {
    std::vector<std::string> bases = PhraseBaseForms(spelling);
    for (std::string& base : HyphenatedBaseForms(spelling)) bases.push_back(std::move(base));
    for (std::string& base : ContractionBases(spelling)) bases.push_back(std::move(base));
    // The possessor of a possessive is the word itself, a name's too ("Holmes's").
    const std::string_view possessor =
        spelling.ends_with("'s") ? std::string_view(spelling).substr(0, spelling.size() - 2) : std::string_view();
    const bool common_word_first = EndsInAVerbOrYEnding(spelling);
    for (std::string& base : bases) {
      const std::uint32_t n = FindHeadword(probes, count, base);
      if (n == 0) continue;
      dictionary.ReadHeadword(n, stored);
      if (!common_word_first || !HasCapital(stored) || base == possessor)
        return {n, std::move(base), MatchKind::kBaseForm};
      if (capitalised.index == 0) capitalised = {n, std::move(base), MatchKind::kBaseForm};
    }
  }
  return capitalised;
}

}  // namespace

std::string_view MatchKindName(MatchKind kind) {
  switch (kind) {
    case MatchKind::kExact: return "exact";
    case MatchKind::kBaseForm: return "base form";
    case MatchKind::kNearest: return "nearest";
    case MatchKind::kPart: return "part";
    case MatchKind::kNone: break;
  }
  return "none";
}

FoundWord FindWordOrBaseForm(const Dictionary& dictionary, std::string_view word) {
  const std::uint32_t count = dictionary.FCount();
  const std::string selection = WordOrShortPhrase(word);  // as written, capitals kept
  const std::string normalised = NormaliseWord(selection);
  if (count == 0 || !HasLatinLetter(normalised)) return FoundWord{0, normalised, {}, MatchKind::kNone};

  ProbeCache probes(dictionary);
  const auto found = [&](Hit hit) {
    FoundWord result{hit.index, std::move(hit.word), {}, hit.match};
    dictionary.ReadDicWord(hit.index, result.entry);
    return result;
  };
  const std::string idiom = NormaliseWord(WordOrShortPhrase(word, kMostWordsInAnIdiom));
  if (idiom != normalised)
    if (Hit hit = ExactOrBaseForm(dictionary, probes, idiom); hit.index) return found(std::move(hit));
  if (Hit hit = ExactOrBaseForm(dictionary, probes, normalised); hit.index) return found(std::move(hit));
  if (const std::string first = FirstOfJoinedWords(TrimSigns(TrimBlanks(selection))); !first.empty())
    return FindWordOrBaseForm(dictionary, first);
  for (const std::string& part : CompoundParts(normalised)) {
    if (Hit hit = ExactOrBaseForm(dictionary, probes, part); hit.index) {
      hit.match = MatchKind::kPart;
      return found(std::move(hit));
    }
  }
  if (IsCapitalAbbreviation(TrimSigns(TrimBlanks(selection))))
    return FoundWord{0, normalised, {}, MatchKind::kNone};
  return FindWord(dictionary, normalised);
}

FoundWord FindWord(const Dictionary& dictionary, std::string_view word) {
  FoundWord found;
  found.word = NormaliseWord(word);
  const std::uint32_t count = dictionary.FCount();
  if (count == 0) return found;

  ProbeCache probes(dictionary);
  const std::string asked = found.word;
  for (;;) {
    found.index = Bisect(probes, count, found.word);
    if (found.word.size() <= 1 ||
        AgreesOnCommonLength(probes.LoweredHeadword(found.index), found.word))
      break;
    DropLastByteAndRenormalise(found.word);
  }
  found.match =
      probes.LoweredHeadword(found.index) == asked ? MatchKind::kExact : MatchKind::kNearest;
  dictionary.ReadDicWord(found.index, found.entry);
  return found;
}

}  // namespace velnor
