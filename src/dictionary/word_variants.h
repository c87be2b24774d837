// The other spellings and forms a word or short phrase may be looked up as
// when it is not a headword itself, most likely first.  All take and give
// normalised words (lower case, trimmed, Windows-1252).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velnor {

// A selection of more words than this is no phrase of the dictionary: its
// first word is looked up instead.
inline constexpr std::size_t kMostWordsInAPhrase = 4;

// `text` with each run of blanks inside it (tabs and line ends included) made
// one space; when that leaves more than kMostWordsInAPhrase words, only the
// first of them, without its surrounding signs ("Hello, world ..." -> "hello").
std::string WordOrShortPhrase(std::string_view text);

// `word` itself, then with its accented letters folded ("résumé" -> "resume"),
// then, for a hyphenated word, without its hyphens ("e-mail" -> "email") and
// with spaces for them ("well-known" -> "well known").  No repeats.
std::vector<std::string> SpellingVariants(std::string_view word);

// For a word, its English base forms; for a phrase, the phrase with one or
// more of its words reduced to a base form ("gave up" -> "give up", "looking
// after" -> "look after"), changes to the earlier words first.
std::vector<std::string> PhraseBaseForms(std::string_view phrase);

// For a contraction, the word it begins with and that word's base forms:
// "don't" -> do; "doesn't" -> does, do; "won't" -> will; "can't" -> can;
// "they're" -> they; "i'm" -> i.  Empty for any other word.
std::vector<std::string> ContractionBases(std::string_view word);

}  // namespace velnor
