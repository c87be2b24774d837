// Opening a full-size dictionary, finding words in it and reading entries.
#include <benchmark/benchmark.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/find_word.h"
#include "support/dictionary_fixture.h"

namespace velnor {
namespace {

constexpr std::size_t kEntries = Dictionary::kTableSize;
constexpr std::size_t kSample = 1024;  // words per benchmark, taken in turn

// Written once to a temporary folder and opened, for all benchmarks.
struct FullDictionary {
  FullDictionary() : entries(testing::GeneratedEntries(kEntries)) {
    testing::WriteDictionary(folder, entries);
    dictionary.OpenDictionary(folder.path());
  }
  testing::TempFolder folder;
  std::vector<TDicWord> entries;
  Dictionary dictionary;
};

const FullDictionary& Full() {
  static const FullDictionary full;
  return full;
}

std::vector<std::string> StoredWords() {
  std::mt19937 rng(1);
  std::vector<std::string> words;
  for (std::size_t i = 0; i < kSample; ++i) words.push_back(Full().entries[rng() % kEntries].Word);
  return words;
}

// Twelve-letter words the dictionary does not hold: each lookup shortens
// the word again and again until some entry agrees with what is left.
std::vector<std::string> MissingTwelveLetterWords() {
  std::set<std::string> stored;
  for (const auto& e : Full().entries) stored.insert(e.Word);
  std::mt19937 rng(2);
  std::vector<std::string> words;
  while (words.size() < kSample) {
    std::string word(12, ' ');
    for (char& c : word) c = static_cast<char>('a' + rng() % 26);
    if (!stored.contains(word)) words.push_back(word);
  }
  return words;
}

void BM_OpenDictionary(benchmark::State& state) {
  const auto& folder = Full().folder.path();
  for (auto _ : state) {
    Dictionary dictionary;
    dictionary.OpenDictionary(folder);
    benchmark::DoNotOptimize(dictionary.FCount());
  }
}
BENCHMARK(BM_OpenDictionary)->Unit(benchmark::kMicrosecond);

void FindEach(benchmark::State& state, const std::vector<std::string>& words) {
  const Dictionary& dictionary = Full().dictionary;
  std::size_t i = 0;
  for (auto _ : state) {
    FoundWord found = FindWord(dictionary, words[i++ % words.size()]);
    benchmark::DoNotOptimize(found);
  }
}

void BM_FindWordFound(benchmark::State& state) { FindEach(state, StoredWords()); }
BENCHMARK(BM_FindWordFound)->Unit(benchmark::kMicrosecond);

void BM_FindWordMissingTwelveLetters(benchmark::State& state) {
  FindEach(state, MissingTwelveLetterWords());
}
BENCHMARK(BM_FindWordMissingTwelveLetters)->Unit(benchmark::kMicrosecond);

// The same lookups as the first ones after opening, before the dictionary
// remembers any headword: every probe reads Data.dat.
void FindEachFirst(benchmark::State& state, const std::vector<std::string>& words) {
  const auto& folder = Full().folder.path();
  Dictionary dictionary;
  std::size_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dictionary.OpenDictionary(folder);
    state.ResumeTiming();
    FoundWord found = FindWord(dictionary, words[i++ % words.size()]);
    benchmark::DoNotOptimize(found);
  }
}

void BM_FindWordFoundFirst(benchmark::State& state) { FindEachFirst(state, StoredWords()); }
BENCHMARK(BM_FindWordFoundFirst)->Unit(benchmark::kMicrosecond);

void BM_FindWordMissingTwelveLettersFirst(benchmark::State& state) {
  FindEachFirst(state, MissingTwelveLetterWords());
}
BENCHMARK(BM_FindWordMissingTwelveLettersFirst)->Unit(benchmark::kMicrosecond);

void BM_ReadDicWord(benchmark::State& state) {
  const Dictionary& dictionary = Full().dictionary;
  std::mt19937 rng(3);
  std::vector<std::uint32_t> numbers;
  for (std::size_t i = 0; i < kSample; ++i) numbers.push_back(1 + rng() % kEntries);
  TDicWord entry;
  std::size_t i = 0;
  for (auto _ : state) {
    dictionary.ReadDicWord(numbers[i++ % numbers.size()], entry);
    benchmark::DoNotOptimize(entry);
  }
}
BENCHMARK(BM_ReadDicWord)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velnor
