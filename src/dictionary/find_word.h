// Finding the entry for a word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/dic_word.h"
#include "dictionary/dictionary.h"

namespace velnor {

// How the entry found stands to the word looked up.
enum class MatchKind : std::uint8_t {
  kExact,     // the word's own entry, or that of a spelling of it ("email" for "e-mail")
  kBaseForm,  // the entry of its base form ("play" for "played", "do" for "don't")
  kNearest,   // only the shortening search agreed: another word that begins the same
  kNone,      // nothing: no Latin letter, an abbreviation the dictionary lacks, no entries
  kPart,      // a part of a hyphenated compound the dictionary lacks ("long" for "long-term")
};

// "exact", "base form", "nearest", "none", "part".
std::string_view MatchKindName(MatchKind kind);

struct FoundWord {
  std::uint32_t index = 0;  // the entry found; 0 when nothing is
  std::string word;         // the normalised word of the last attempt
  TDicWord entry;           // entry `index` exactly as stored
  MatchKind match = MatchKind::kNone;
};

// Normalises `word` and finds its entry by bisection over the sorted index.
// When the entry the bisection ends on does not agree with the word over
// their common length, the word loses its last byte and is looked up again,
// so a word missing from the dictionary lands on its longest known beginning.
// A word of one byte is never shortened.  The match is kExact when the entry
// found is the word's own, kNearest otherwise.
FoundWord FindWord(const Dictionary& dictionary, std::string_view word);

// What the window and `velnor-dict lookup` do with a word (Windows-1252, as
// LookupKey gives it), in this order:
//   - a word without a Latin letter ("12345", Persian) finds nothing (kNone);
//   - a selection of up to six words that is an idiom, or an idiom in another
//     form ("broke the ice"), gives its entry; else a selection of more than
//     four words stands for its first word;
//   - the word, or a spelling of it (accents folded, hyphen dropped or made a
//     space), that is a headword gives its entry (kExact);
//   - else its English base form ("played", "went"), each word of a phrase
//     reduced ("gave up" -> "give up"), then a contraction's first word or
//     its base ("don't" -> "do", "won't" -> "will") (kBaseForm); for a
//     verb's -ed or -ing and a plural in -ies, a base form stored in lower
//     case comes before one stored with capitals, a name or an abbreviation
//     ("allies" -> ally, not Allie; "starring" -> star, not Starr);
//   - else, for words joined by punctuation ("and/or", "program--to"), the
//     first word, looked up as a word of its own;
//   - else, for a hyphenated compound, one of its parts (kPart), as
//     CompoundParts orders them;
//   - else nothing for an abbreviation in capitals ("GPL": kNone);
//   - else FindWord's shortening search (kNearest, or kExact when it ends on
//     the word itself).
// The normalised word is that of the entry found, as the word box shows it.
FoundWord FindWordOrBaseForm(const Dictionary& dictionary, std::string_view word);

}  // namespace velnor
