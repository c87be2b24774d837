#include "dictionary/base_forms.h"

#include <algorithm>

#include "dictionary/irregular_forms.h"

namespace velnor {
namespace {

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }
bool IsConsonant(char c) { return c >= 'a' && c <= 'z' && !IsVowel(c); }

bool AllLetters(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A stem left by cutting an ending must still look like a word: two letters
// or more, one of them a vowel or y ("thing" does not leave "th").
bool PlausibleStem(std::string_view stem) {
  return stem.size() >= 2 &&
         std::any_of(stem.begin(), stem.end(), [](char c) { return IsVowel(c) || c == 'y'; });
}

// consonant-vowel-consonant at the end, where a base that ends in e lost it
// ("hop" of "hoping" is "hope"; "hopping" doubles the p instead).  w, x and y
// are never doubled, so they do not count.
bool EndsShortSyllable(std::string_view stem) {
  const std::size_t n = stem.size();
  if (n < 2) return false;
  const char last = stem[n - 1];
  if (!IsConsonant(last) || last == 'w' || last == 'x' || last == 'y') return false;
  if (!IsVowel(stem[n - 2])) return false;
  return n == 2 || IsConsonant(stem[n - 3]);
}

bool EndsDoubledConsonant(std::string_view stem) {
  const std::size_t n = stem.size();
  return n >= 3 && stem[n - 1] == stem[n - 2] && IsConsonant(stem[n - 1]);
}

class Candidates {
 public:
  explicit Candidates(std::string_view word) : word_(word) {}
  void Add(std::string_view form) {
    if (form.empty() || form == word_) return;
    if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) forms_.emplace_back(form);
  }
  std::vector<std::string> Take() { return std::move(forms_); }

 private:
  std::string_view word_;
  std::vector<std::string> forms_;
};

// The bases of a stem left by -ed or -ing: "play", "stop" of "stopp",
// "make" of "mak", "hope" before "hop" of "hop".
void AddVerbStem(Candidates& out, std::string_view stem) {
  if (!PlausibleStem(stem)) return;
  const std::string with_e = std::string(stem) + 'e';
  if (EndsDoubledConsonant(stem)) {
    out.Add(stem);  // "call" of "calling"
    out.Add(stem.substr(0, stem.size() - 1));
  } else if (EndsShortSyllable(stem)) {
    out.Add(with_e);
    out.Add(stem);
  } else {
    out.Add(stem);
    out.Add(with_e);
  }
}

void AddRegularForms(Candidates& out, std::string_view w) {
  const auto cut = [&](std::size_t n) { return w.substr(0, w.size() - n); };
  // The y a base ends in counts as its vowel: "fries" and "tried" come from
  // "fry" and "try", though "fr" and "tr" would be no stem.
  const std::string y_base = w.size() > 3 ? std::string(cut(3)) + 'y' : std::string();
  if (w.ends_with("ies") && PlausibleStem(y_base)) {
    out.Add(cut(1));  // "ties" -> "tie"
    out.Add(y_base);
  } else if (w.ends_with("es") && !w.ends_with("ss")) {
    if (PlausibleStem(cut(1))) out.Add(cut(1));  // "horses" -> "horse"
    if (PlausibleStem(cut(2))) out.Add(cut(2));  // "boxes" -> "box"
    if (EndsDoubledConsonant(cut(2))) out.Add(cut(3));  // "quizzes" -> "quiz"
  } else if (w.ends_with('s') && !w.ends_with("ss")) {
    // "taxis", "menus", "Israelis": a stem in i or u of three letters or more,
    // so that "his" and "bus" keep their s.
    const bool i_or_u = w.ends_with("is") || w.ends_with("us");
    if (PlausibleStem(cut(1)) && (!i_or_u || cut(1).size() >= 3)) out.Add(cut(1));
  }
  // "boatmen", "chairwomen": a compound of man or woman, whose plural the
  // table cannot list one by one.
  if (w.size() > 5 && w.ends_with("men")) out.Add(std::string(cut(3)) + "man");
  if (w.ends_with("ied") && PlausibleStem(y_base)) {
    out.Add(cut(1));  // "tied" -> "tie"
    out.Add(y_base);
  } else if (w.ends_with("ed")) {
    AddVerbStem(out, cut(2));  // covers -d too: "loved" -> "love"
  }
  if (w.ends_with("ing")) AddVerbStem(out, cut(3));
  // "doings", "makings": the plural of a form in -ing, whose verb is the
  // entry when the form in -ing has none.
  if (w.ends_with("ings")) AddVerbStem(out, cut(4));
}

}  // namespace

std::vector<std::string> EnglishBaseForms(std::string_view word) {
  Candidates out(word);
  std::string_view w = word;
  if (w.ends_with("'s") && w.size() > 2) {
    w.remove_suffix(2);  // "children's": the possessor, then its own bases
    out.Add(w);
  }
  if (!AllLetters(w)) return out.Take();
  for (std::string_view base : IrregularBaseForms(w)) out.Add(base);
  if (!LooksInflectedButIsNot(w)) AddRegularForms(out, w);
  return out.Take();
}

}  // namespace velnor
