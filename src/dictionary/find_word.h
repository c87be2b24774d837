// Finding the entry for a word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/dic_word.h"
#include "dictionary/dictionary.h"

namespace velnor {

struct FoundWord {
  std::uint32_t index = 0;  // the entry found; 0 when the dictionary is empty
  std::string word;         // the normalised word of the last attempt
  TDicWord entry;           // entry `index` exactly as stored
};

// Normalises `word` and finds its entry by bisection over the sorted index.
// When the entry the bisection ends on does not agree with the word over
// their common length, the word loses its last byte and is looked up again,
// so a word missing from the dictionary lands on its longest known beginning.
// A word of one byte is never shortened.
FoundWord FindWord(const Dictionary& dictionary, std::string_view word);

// What the window and `velnor-dict lookup` do: a word that is a headword is
// found as FindWord finds it; a word that is not, but whose English base form
// is ("played", "studies", "went"), gives that base form's entry, with the
// base form as the normalised word; any other word goes to FindWord, which
// would otherwise land on a neighbour that merely begins the same way.
FoundWord FindWordOrBaseForm(const Dictionary& dictionary, std::string_view word);

}  // namespace velnor
