// The 35,186-entry English-Persian data set that lies beside the repository
// (../shared/data/en-fa/en-fa.tsv), built with --fit, every headword looked
// up, every meaning decoded and compared with its normalised source.
//
// The meanings that differ must do so for one of these reasons:
//   - shortened by --fit: the decoded meaning is the source cut before one of
//     its sense separators;
//   - joiner the code page cannot show: the difference is only ZWNJ/ZWJ, and
//     the source encodes to the very bytes stored (tah and zah have one code
//     for all their forms, so "خط‌کش" and "خطکش" are stored alike);
//   - order the bytes cannot tell: the decoded meaning encodes to the stored
//     bytes, but reads its left-to-right parts another way.
// And a lookup may land on another entry for one of these reasons:
//   - the lookup's normalisation changes the headword (it trims signs:
//     "'s Gravenhage" is looked up as "s gravenhage");
//   - another entry has the same lower-cased headword.
// Headwords with letters outside Windows-1252 cannot be built at all and are
// counted too.  The counts are printed; anything else fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_image.h"
#include "dictionary/dictionary_source.h"
#include "dictionary/dictionary_writer.h"
#include "dictionary/find_word.h"
#include "dictionary/word_text.h"
#include "support/temp_folder.h"
#include "text/iran_system_codec.h"
#include "text/windows_1252.h"

#ifndef VELNOR_SOURCE_DIR
#error "VELNOR_SOURCE_DIR must name the source tree"
#endif

namespace velnor {
namespace {

const std::filesystem::path kDataSet =
    std::filesystem::path(VELNOR_SOURCE_DIR) / ".." / "shared" / "data" / "en-fa" / "en-fa.tsv";

std::string WithoutJoiners(std::string text) {
  for (std::string_view joiner : {"\u200C", "\u200D"})
    for (auto at = text.find(joiner); at != std::string::npos; at = text.find(joiner, at))
      text.erase(at, joiner.size());
  return text;
}

// `decoded` is `full` cut before a sense separator (normalised: ";" or "،").
bool IsCutBeforeSeparator(const std::string& decoded, const std::string& full) {
  if (decoded.empty() || !full.starts_with(decoded)) return false;
  std::string_view rest = std::string_view(full).substr(decoded.size());
  while (rest.starts_with(' ')) rest.remove_prefix(1);
  return rest.starts_with(";") || rest.starts_with("\u060C");
}

class Tally {
 public:
  void Count(const std::string& category, const std::string& example) {
    auto& [count, first] = counts_[category];
    if (count++ == 0) first = example;
  }
  int Of(const std::string& category) const {
    const auto it = counts_.find(category);
    return it == counts_.end() ? 0 : it->second.first;
  }
  void Print(std::ostream& out) const {
    for (const auto& [category, c] : counts_)
      out << "  " << c.first << "\t" << category << "   (first: " << c.second << ")\n";
  }

 private:
  std::map<std::string, std::pair<int, std::string>> counts_;
};

const std::set<std::string> kExplained = {
    "headword outside Windows-1252 (not built)",
    "meaning shortened by --fit",
    "meaning differs only in a joiner the code page cannot show",
    "meaning reads its left-to-right parts another way",
    "lookup lands elsewhere: normalisation changes the headword",
    "lookup lands elsewhere: another entry has the same key",
};

TEST(EnFaDataSetTest, EveryHeadwordFindsItsMeaning) {
  // The data set lives beside the repository, not in it: a clone alone has
  // everything else.
  if (!std::filesystem::exists(kDataSet))
    GTEST_SKIP() << "needs the English-Persian data set at " << kDataSet.string()
                 << " (../shared/data/en-fa/en-fa.tsv beside the repository)";
  std::ifstream in(kDataSet, std::ios::binary);
  const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  const CompiledSource compiled = CompileDictionarySource(source, {.fit = true});
  Tally tally;
  std::set<std::size_t> shortened, unbuilt;
  for (const SourceDiagnostic& d : compiled.diagnostics) {
    if (d.problem == SourceProblem::kHeadwordNotEncodable) {
      unbuilt.insert(d.line);
      tally.Count("headword outside Windows-1252 (not built)", d.message);
    } else if (d.problem == SourceProblem::kMeaningShortened) {
      shortened.insert(d.line);
    } else {
      ADD_FAILURE() << "line " << d.line << ": " << d.message;
    }
  }
  testing::TempFolder folder;
  WriteDictionaryFiles(folder.path(), EncodeDictionary(compiled.entries));
  Dictionary dictionary;
  dictionary.OpenDictionary(folder.path());
  ASSERT_EQ(dictionary.FCount(), compiled.entries.size());

  std::map<std::string, int> keys;
  for (const TDicWord& e : compiled.entries) ++keys[LowerAscii(e.Word)];

  std::size_t line_number = 0, entries = 0;
  std::string_view rest = source;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (++line_number, unbuilt.count(line_number)) continue;
    const auto tab = line.find('\t');
    ASSERT_NE(tab, std::string_view::npos) << "line " << line_number;
    ++entries;
    const std::string headword = EncodeWindows1252(line.substr(0, tab));
    const std::string meaning(line.substr(tab + 1));
    const std::string example = std::string(line.substr(0, tab));

    const FoundWord found = FindWord(dictionary, headword);
    if (found.entry.Word != headword) {
      if (NormaliseWord(headword) != LowerAscii(headword)) {
        tally.Count("lookup lands elsewhere: normalisation changes the headword", example);
      } else if (keys[LowerAscii(headword)] > 1) {
        tally.Count("lookup lands elsewhere: another entry has the same key", example);
      } else {
        tally.Count("lookup misses its entry", example);
      }
      continue;
    }
    const std::string expected = NormalisePersian(meaning);
    const std::string decoded = DecodeIranSystem(found.entry.Meaning);
    if (decoded == expected) continue;
    if (shortened.count(line_number) && IsCutBeforeSeparator(decoded, expected)) {
      tally.Count("meaning shortened by --fit", example);
    } else if (WithoutJoiners(decoded) == WithoutJoiners(expected) &&
               EncodeIranSystem(expected) == found.entry.Meaning) {
      tally.Count("meaning differs only in a joiner the code page cannot show", example);
    } else if (EncodeIranSystem(decoded) == found.entry.Meaning &&
               EncodeIranSystem(expected) == found.entry.Meaning) {
      tally.Count("meaning reads its left-to-right parts another way", example);
    } else {
      tally.Count("meaning decodes wrongly", example + ": " + decoded);
    }
  }

  std::cout << kDataSet.filename().string() << ": " << line_number << " lines, " << entries
            << " entries built and looked up; differences by cause:\n";
  tally.Print(std::cout);
  EXPECT_EQ(entries, compiled.entries.size());
  EXPECT_EQ(shortened.size(), static_cast<std::size_t>(tally.Of("meaning shortened by --fit")))
      << "every shortened meaning is the source cut at a separator";
  for (const std::string bad : {"lookup misses its entry", "meaning decodes wrongly"})
    EXPECT_EQ(tally.Of(bad), 0) << bad;
}

}  // namespace
}  // namespace velnor
