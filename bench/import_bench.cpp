// velnor-dict import's work on a generated 50,000-entry StarDict dictionary
// (.idx, .dict.dz, HTML meanings of two to four senses): reading, checking
// and encoding every entry, and writing Data.Idx and Data.dat.  Target: the
// whole under 2 s.
#include <benchmark/benchmark.h>

#include <random>
#include <set>

#include "dictionary/dictionary_image.h"
#include "dictionary/dictionary_writer.h"
#include "foreign_files.h"
#include "import/foreign_dictionary.h"
#include "import/import_dictionary.h"
#include "support/temp_folder.h"

namespace velnor {
namespace {

constexpr std::size_t kEntries = 50000;

std::vector<testing::StarDictEntry> Generated() {
  const char* persian[] = {"خانه", "کتاب", "آب", "درخت", "شهر", "روز", "شب", "دوست", "کار",
                           "نان", "بزرگ", "کوچک", "رفتن", "دیدن", "گفتن", "زیبا", "راه", "دل"};
  // The seed is fixed, so every run imports the same words and meanings.
  std::mt19937 rng(50000);
  // The set drops repeated words, so the loop runs until there are exactly kEntries different
  // headwords. It also hands them out in byte order.
  std::set<std::string> words;
  while (words.size() < kEntries) {
    // Lengths run from 3 to 12 letters; the spaces are only filler, overwritten below.
    std::string word(3 + rng() % 10, ' ');
    for (char& c : word) c = static_cast<char>('a' + rng() % 26);
    words.insert(word);
  }
  std::vector<testing::StarDictEntry> entries;
  for (const std::string& word : words) {
    std::string html = "<b>" + word + "</b><ol>";
    // The number of senses, 2 to 4, is drawn once before the loop; each sense then gets 1 to 3
    // words.
    for (unsigned s = 0, senses = 2 + rng() % 3; s < senses; ++s) {
      html += "<li>";
      for (unsigned w = 0, n = 1 + rng() % 3; w < n; ++w)
        html += std::string(w ? " " : "") + persian[rng() % std::size(persian)];
      html += "</li>";
    }
    entries.push_back({word, html + "</ol>"});
  }
  return entries;
}

void BM_ImportStarDict50000(benchmark::State& state) {
  testing::TempFolder folder;
  // The source files are written before the timed loop, so neither generating nor compressing them
  // counts.
  const auto ifo = testing::MakeStarDict(Generated(), {.dictzip = true, .sametypesequence = "h"})
                       .Write(folder.path(), "generated");
  std::size_t built = 0;
  for (auto _ : state) {
    const ForeignDictionary foreign = ReadForeignDictionary(ifo);
    const ImportResult result = ImportEntries(foreign.entries, {});
    WriteDictionaryFiles(folder.path() / "out", EncodeDictionary(result.entries));
    // Reported as a counter, so a run whose import kept fewer than kEntries entries shows it
    // beside its time.
    built = result.entries.size();
  }
  state.counters["entries"] = static_cast<double>(built);
}
// A fixed three passes, instead of as many as the library would choose to fill its minimum time.
BENCHMARK(BM_ImportStarDict50000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace velnor
