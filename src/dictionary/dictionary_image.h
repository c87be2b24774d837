// The bytes of Data.Idx and Data.dat for a list of entries.
#pragma once

#include <string>
#include <vector>

#include "dictionary/dic_word.h"

namespace velnor {

struct DictionaryImage {
  std::string index;  // Data.Idx
  std::string data;   // Data.dat
};

// Lays the entries out in the given order, texts back to back.  The caller
// sorts them and keeps each text within 255 bytes; longer ones are a logic
// error and throw std::length_error, as does a Data.dat past 2 GiB.
DictionaryImage EncodeDictionary(const std::vector<TDicWord>& entries);

}  // namespace velnor
