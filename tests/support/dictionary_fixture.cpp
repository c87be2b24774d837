/*
 * Encodes word lists into the index and data files of a dictionary, and makes the lists to feed
 * it: a small fixed one and a pseudo-random one of a chosen size.
 */
#include "support/dictionary_fixture.h"

#include <random>
#include <set>

#include "dictionary/dictionary_image.h"

namespace velnor::testing {

void WriteDictionary(const TempFolder& folder, const std::vector<TDicWord>& entries) {
  const DictionaryImage image = EncodeDictionary(entries);
  folder.Write("Data.Idx", image.index);
  folder.Write("Data.dat", image.data);
}

std::vector<TDicWord> ExampleEntries() {
  const char* words[] = {"a", "aback", "abandon", "abase", "abate", "abbey", "abbot", "abbreviate"};
  std::vector<TDicWord> entries;
  for (int i = 0; i < 8; ++i) entries.push_back({words[i], "m" + std::to_string(i + 1)});
  return entries;
}

std::vector<TDicWord> GeneratedEntries(std::size_t count) {
  // The standard fixes the output of mt19937 for a given seed. Plain remainders keep it portable,
  // which the library's distributions would not.
  std::mt19937 rng(53000);
  std::set<std::string> words;
  // The set drops duplicates and sorts, so the loop counts different words only.
  while (words.size() < count) {
    std::string word(2 + rng() % 11, ' ');
    for (char& c : word) c = static_cast<char>('a' + rng() % 26);
    words.insert(word);
  }
  std::vector<TDicWord> entries;
  entries.reserve(count);
  for (const auto& word : words) {
    std::string meaning(20 + rng() % 101, ' ');
    for (char& c : meaning) c = static_cast<char>(0x80 + rng() % 0x80);
    entries.push_back({word, meaning});
  }
  return entries;
}

}  // namespace velnor::testing
