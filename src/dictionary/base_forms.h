// The English base forms a word read in running text may stand for: "played"
// for "play", "studies" for "study", "went" for "go", "children" for "child".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velnor {

// The forms `word` (normalised: lower case, trimmed) may be an inflection of,
// most likely first: the irregular forms of the table, then the regular
// endings -'s, -s, -es, -ies, -ied, -ed, -d and -ing undone with English
// spelling (a doubled final consonant, a dropped e, y turned into i).  Words
// that only look inflected ("news", "during", "bus") and words with anything
// but the letters a-z (after a possessive 's) give none.  The word itself is
// never among them.
std::vector<std::string> EnglishBaseForms(std::string_view word);

}  // namespace velnor
