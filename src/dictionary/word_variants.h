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

// Idioms run longer ("once in a blue moon"): a selection of up to this many
// words is tried whole, as a headword or its base form, before its first word.
inline constexpr std::size_t kMostWordsInAnIdiom = 6;

// `text` with each run of blanks inside it (tabs and line ends included) made
// one space; when that leaves more than `most_words` words, only the first of
// them, without its surrounding signs ("Hello, world ..." -> "hello").
std::string WordOrShortPhrase(std::string_view text, std::size_t most_words = kMostWordsInAPhrase);

// For words joined by punctuation other than a hyphen or an apostrophe
// ("and/or", "program--to", "yes,no"), the first of them; "" for any other
// text.  Normalised words in and out.
std::string FirstOfJoinedWords(std::string_view word);

// The parts of a hyphenated compound the dictionary lacks, to show one of
// them in its place: after a prefix that is no word of its own the rest of the
// word first ("co-founder" -> founder; "anti-inflammatory" -> inflammatory),
// then, of three parts or more, its tails ("25-year-old" -> year-old), then its
// parts in order ("long-term" -> long, term).  Empty for a word without a
// hyphen between letters.
std::vector<std::string> CompoundParts(std::string_view word);

// An abbreviation in capitals ("GPL", "NHS", "G20"): two to five letters or
// digits, a letter at least, every letter a capital.  The shortening
// search would only find an unrelated entry for one the dictionary lacks.
bool IsCapitalAbbreviation(std::string_view text);

// `word` itself, then with its accented letters folded ("résumé" -> "resume"),
// then, for a hyphenated word, without its hyphens ("e-mail" -> "email") and
// with spaces for them ("well-known" -> "well known"), an abbreviation with
// full stops without them ("U.S." -> "us", "e.g." -> "eg"); for a phrase, each of
// these without its leading article, or with "the" and "a" before it ("the
// last straw" -> "last straw", "piece of cake" -> "the piece of cake", "a
// piece of cake").  No repeats.
std::vector<std::string> SpellingVariants(std::string_view word);

// For a word, its English base forms; for a phrase, the phrase with one or
// more of its words reduced to a base form ("gave up" -> "give up", "looking
// after" -> "look after"), changes to the earlier words first.
std::vector<std::string> PhraseBaseForms(std::string_view phrase);

// For a hyphenated word, the word with its parts reduced to base forms as a
// phrase's words are, hyphens kept ("x-rays" -> "x-ray", "passers-by" ->
// "passer-by").  Empty for a word without a hyphen.
std::vector<std::string> HyphenatedBaseForms(std::string_view word);

// For a contraction, the word it begins with and that word's base forms:
// "don't" -> do; "doesn't" -> does, do; "won't" -> will; "can't" -> can;
// "they're" -> they; "i'm" -> i.  Empty for any other word.
std::vector<std::string> ContractionBases(std::string_view word);

}  // namespace velnor
