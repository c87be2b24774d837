#include "dictionary/word_variants.h"

#include <algorithm>

#include "dictionary/base_forms.h"
#include "dictionary/lookup_key.h"
#include "dictionary/word_text.h"

namespace velnor {
namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

void AddOnce(std::vector<std::string>& out, std::string form) {
  if (!form.empty() && std::find(out.begin(), out.end(), form) == out.end())
    out.push_back(std::move(form));
}

std::string Replaced(std::string_view s, char from, std::string_view to) {
  std::string out;
  for (char c : s) {
    if (c == from)
      out += to;
    else
      out += c;
  }
  return out;
}

// "u.s", "e.g", "ph.d": letters, each one or two followed by a full stop (the
// last one's trimmed with the word's signs).
bool IsDottedAbbreviation(std::string_view word) {
  std::size_t letters = 0, dots = 0;
  for (char c : word) {
    if (c == '.') {
      if (letters == 0 || letters > 2) return false;
      letters = 0;
      ++dots;
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      ++letters;
    } else {
      return false;
    }
  }
  return dots > 0 && letters >= 1 && letters <= 2;
}

// Phrases with more combinations than this are not worth the lookups.
constexpr std::size_t kMostPhraseForms = 64;

}  // namespace

std::string WordOrShortPhrase(std::string_view text, std::size_t most_words) {
  const std::vector<std::string_view> words = SplitWords(text);
  if (words.size() > most_words) return std::string(TrimSigns(words.front()));
  std::string joined;
  for (std::string_view w : words) {
    if (!joined.empty()) joined += ' ';
    joined += w;
  }
  return joined;
}

std::string FirstOfJoinedWords(std::string_view word) {
  // Signs that join two words into one selection; a hyphen joins a compound,
  // unless doubled as a dash.
  static constexpr std::string_view kJoiners = "/\\|,;:()[]{}\"+&=*!?<>~`^%$#@";
  std::size_t at = word.find_first_of(kJoiners);
  at = std::min(at, word.find("--"));
  if (at == std::string_view::npos) return {};
  std::string first(TrimSigns(TrimBlanks(word.substr(0, at))));
  return first == word ? std::string() : first;
}

std::vector<std::string> CompoundParts(std::string_view word) {
  // Prefixes written with a hyphen that are no word a reader would look up.
  static constexpr std::string_view kPrefixes[] = {
      "anti", "bi", "co", "counter", "de", "ex", "extra", "hyper", "inter", "intra", "micro",
      "mid", "mini", "multi", "neo", "non", "post", "pre", "pro", "pseudo", "re", "semi",
      "sub", "super", "trans", "ultra", "un", "vice"};
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= word.size(); ++i) {
    if (i < word.size() && word[i] != '-') continue;
    if (i > start) parts.push_back(word.substr(start, i - start));
    start = i + 1;
  }
  std::vector<std::string> out;
  if (parts.size() < 2) return out;
  const bool prefixed =
      std::find(std::begin(kPrefixes), std::end(kPrefixes), parts.front()) != std::end(kPrefixes);
  if (prefixed) {
    const std::size_t rest = parts.front().size() + 1;
    AddOnce(out, std::string(TrimSigns(word.substr(std::min(rest, word.size())))));
  }
  // Of three parts or more, a compound's tail first ("25-year-old" -> year-old).
  std::size_t tail = parts.front().size() + 1;
  for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
    AddOnce(out, std::string(TrimSigns(word.substr(std::min(tail, word.size())))));
    tail += parts[i].size() + 1;
  }
  for (std::size_t i = prefixed ? 1 : 0; i < parts.size(); ++i)
    AddOnce(out, std::string(TrimSigns(parts[i])));
  if (prefixed) AddOnce(out, std::string(parts.front()));
  return out;
}

bool IsCapitalAbbreviation(std::string_view text) {
  if (text.size() < 2 || text.size() > 5) return false;
  std::size_t letters = 0;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') ++letters;
    else if (c < '0' || c > '9') return false;
  }
  return letters >= 1;
}

std::vector<std::string> SpellingVariants(std::string_view word) {
  std::vector<std::string> out;
  for (std::string spelling : {std::string(word), FoldLatinLetters(word)}) {
    const bool hyphenated = spelling.find('-') != std::string::npos;
    AddOnce(out, spelling);
    if (IsDottedAbbreviation(spelling)) AddOnce(out, Replaced(spelling, '.', ""));  // "u.s" -> "us"
    if (!hyphenated) continue;
    AddOnce(out, Replaced(spelling, '-', ""));
    AddOnce(out, Replaced(spelling, '-', " "));
  }
  // An idiom is selected with or without its article: "last straw" for "the
  // last straw", "the piece of cake" for "piece of cake".
  if (word.find(' ') != std::string_view::npos) {
    static constexpr std::string_view kArticles[] = {"the ", "a ", "an "};
    const std::size_t spellings = out.size();
    for (std::size_t i = 0; i < spellings; ++i) {
      const std::string spelling = out[i];
      const auto article = std::find_if(std::begin(kArticles), std::end(kArticles),
                                        [&](std::string_view a) { return spelling.starts_with(a); });
      if (article != std::end(kArticles)) {
        AddOnce(out, spelling.substr(article->size()));
      } else {
        AddOnce(out, "the " + spelling);
        AddOnce(out, "a " + spelling);
      }
    }
  }
  return out;
}

std::vector<std::string> PhraseBaseForms(std::string_view phrase) {
  const std::vector<std::string_view> words = SplitWords(phrase);
  if (words.size() <= 1) return EnglishBaseForms(phrase);
  // Each word with its own forms after it; combinations counted like an
  // odometer whose first wheel turns fastest, so the earlier words change
  // first ("gave up" -> "give up").
  std::vector<std::vector<std::string>> choices;
  std::size_t combinations = 1;
  for (std::string_view w : words) {
    std::vector<std::string> forms{std::string(w)};
    for (std::string& base : EnglishBaseForms(w)) forms.push_back(std::move(base));
    combinations *= forms.size();
    choices.push_back(std::move(forms));
  }
  std::vector<std::string> out;
  if (combinations > kMostPhraseForms) combinations = kMostPhraseForms;
  std::vector<std::size_t> pick(words.size(), 0);
  for (std::size_t n = 0; n < combinations; ++n) {
    std::string form;
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (i > 0) form += ' ';
      form += choices[i][pick[i]];
    }
    if (n > 0) AddOnce(out, std::move(form));
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (++pick[i] < choices[i].size()) break;
      pick[i] = 0;
    }
  }
  return out;
}

std::vector<std::string> HyphenatedBaseForms(std::string_view word) {
  std::vector<std::string> out;
  if (word.find('-') == std::string_view::npos || word.find(' ') != std::string_view::npos) return out;
  for (const std::string& base : PhraseBaseForms(Replaced(word, '-', " ")))
    AddOnce(out, Replaced(base, ' ', "-"));
  return out;
}

std::vector<std::string> ContractionBases(std::string_view word) {
  struct Irregular { std::string_view contraction, first_word; };
  static constexpr Irregular kIrregular[] = {
      {"won't", "will"}, {"can't", "can"}, {"shan't", "shall"}, {"ain't", "be"},
      {"cannot", "can"},
  };
  std::vector<std::string> out;
  for (const Irregular& c : kIrregular)
    if (word == c.contraction) out.emplace_back(c.first_word);
  if (out.empty()) {
    static constexpr std::string_view kEndings[] = {"n't", "'re", "'ve", "'ll", "'d", "'m"};
    for (std::string_view ending : kEndings) {
      if (word.size() > ending.size() && word.ends_with(ending)) {
        out.emplace_back(word.substr(0, word.size() - ending.size()));
        break;
      }
    }
  }
  if (!out.empty())
    for (std::string& base : EnglishBaseForms(out.front())) AddOnce(out, std::move(base));
  return out;
}

}  // namespace velnor
