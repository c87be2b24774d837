// Small dictionaries written to a temporary folder for tests.
#pragma once

#include <string>
#include <vector>

#include "dictionary/dic_word.h"
#include "support/temp_folder.h"

namespace velnor::testing {

// Writes Data.Idx and Data.dat for `entries`, in the given order.
void WriteDictionary(const TempFolder& folder, const std::vector<TDicWord>& entries);

// The eight headwords a, aback, abandon, abase, abate, abbey, abbot,
// abbreviate, each with the meaning "m<number>".
std::vector<TDicWord> ExampleEntries();

// `count` different lower-case words of 2 to 12 letters in dictionary order,
// each with a meaning of 20 to 120 bytes from 0x80 up; the same every run.
std::vector<TDicWord> GeneratedEntries(std::size_t count);

}  // namespace velnor::testing
