#include "support/dictionary_fixture.h"

#include "dictionary/dictionary_image.h"

namespace velnor::testing {

void WriteDictionary(const TempFolder& folder, const std::vector<TDicWord>& entries) {
  const DictionaryImage image = EncodeDictionary(entries);
  folder.Write("Data.Idx", image.index);
  folder.Write("Data.dat", image.data);
}

std::vector<TDicWord> ExampleEntries() {
  const char* words[] = {"a",     "aback", "abandon", "abase",
                         "abate", "abbey", "abbot",   "abbreviate"};
  std::vector<TDicWord> entries;
  for (int i = 0; i < 8; ++i) entries.push_back({words[i], "m" + std::to_string(i + 1)});
  return entries;
}

}  // namespace velnor::testing
