/*
 * Looks words up with FindWord in small sorted dictionaries and checks the entry number, the form
 * of the word that was finally searched, and the entry as stored. The expected values follow one
 * path: the typed text is trimmed of outer signs and lower-cased, a search by halves ends on some
 * entry, and if that headword does not begin with the word, the word is shortened and searched
 * again. A word of one byte is not shortened further, so it keeps the entry it ended on, match or
 * not.
 */
#include "dictionary/find_word.h"

#include <gtest/gtest.h>

#include "support/dictionary_fixture.h"

namespace velnor {
namespace {

using testing::TempFolder;
using testing::WriteDictionary;

// Gives each test its own folder and dictionary, with nothing opened until Open is called.
class FindWordTest : public ::testing::Test {
 protected:
  // The entries must already be in the order the search expects, lower-cased.
  void Open(const std::vector<TDicWord>& entries) {
    WriteDictionary(folder_, entries);
    dictionary_.OpenDictionary(folder_.path());
  }
  // Declared before dictionary_ and so destroyed after it: the dictionary lets go of its files
  // before their folder goes.
  TempFolder folder_;
  Dictionary dictionary_;
};

TEST_F(FindWordTest, WorkedExample) {
  Open(testing::ExampleEntries());
  struct Case { std::string_view typed; std::uint32_t index; std::string_view word; };
  // "abx" begins no headword, so it is cut to "ab", which begins entry 2, "aback". "b" begins none
  // either, but at one byte it stays on entry 8, where the search ended.
  const Case cases[] = {
      {"Abbot.", 7, "abbot"},       {"  (Abate)  ", 5, "abate"},
      {"abbots", 7, "abbot"},       {"abx", 2, "ab"},
      {"abandonment", 3, "abandon"}, {"b", 8, "b"},
      {"ABBREVIATE", 8, "abbreviate"}, {"abbey's", 6, "abbey"},
  };
  for (const Case& c : cases) {
    const FoundWord found = FindWord(dictionary_, c.typed);
    EXPECT_EQ(found.index, c.index) << c.typed;
    EXPECT_EQ(found.word, c.word) << c.typed;
    TDicWord stored;
    dictionary_.ReadDicWord(c.index, stored);
    EXPECT_EQ(found.entry, stored) << "the entry is left as stored, not lower-cased";
  }
}

TEST_F(FindWordTest, AnEmptyWordIsSearchedLikeAnyOther) {
  Open(testing::ExampleEntries());
  const FoundWord found = FindWord(dictionary_, " ?! ");
  EXPECT_EQ(found.word, "");
  EXPECT_EQ(found.index, 1u) << "every headword sorts after it: probes 4, 2, then entry 1";
}

// The midpoints of three or more entries never reach entry 1; the search must
// still end there for the first headword and for words sorting before it.
TEST_F(FindWordTest, SearchMayEndOnEntryOne) {
  struct Case { std::vector<TDicWord> entries; std::string_view typed; std::uint32_t index; };
  // "apz" is cut to "ap", which begins "apple", so a shortened word can end on entry 1 as well.
  // "Apple" with a capital must be found the same way.
  const Case cases[] = {
      {testing::ExampleEntries(), "a", 1},
      {testing::ExampleEntries(), "A.", 1},
      {testing::ExampleEntries(), "0", 1},  // sorts before "a"; one byte, no retry
      {testing::ExampleEntries(), "ab", 2},
      {{{"Apple", ""}, {"banana", ""}, {"cherry", ""}}, "apple", 1},
      {{{"apple", ""}, {"banana", ""}, {"cherry", ""}}, "apples", 1},
      {{{"apple", ""}, {"banana", ""}, {"cherry", ""}}, "apz", 1},
      {{{"apple", ""}, {"banana", ""}, {"cherry", ""}}, "b", 2},
      {testing::GeneratedEntries(53000), "", 1},
  };
  for (const Case& c : cases) {
    // A folder and dictionary for each case keep anything remembered from one case from answering
    // the next.
    TempFolder folder;
    WriteDictionary(folder, c.entries);
    Dictionary dictionary;
    dictionary.OpenDictionary(folder.path());
    EXPECT_EQ(FindWord(dictionary, c.typed).index, c.index) << c.typed;
  }
  Open(testing::GeneratedEntries(53000));
  EXPECT_EQ(FindWord(dictionary_, testing::GeneratedEntries(53000)[0].Word).index, 1u);
}

TEST_F(FindWordTest, OneEntryAnswersEveryWord) {
  // The only entry is the answer even where nothing matches: "zzz" is cut down to "z" and stays
  // there.
  Open({{"solo", "m"}});
  for (const char* w : {"solo", "a", "zzz", ""}) EXPECT_EQ(FindWord(dictionary_, w).index, 1u) << w;
}

TEST_F(FindWordTest, TwoEntriesSplitAtTheFirstHeadword) {
  // "bat" decides between the two: words up to and including it end on entry 1, words after it on
  // entry 2.
  Open({{"bat", "1"}, {"cat", "2"}});
  EXPECT_EQ(FindWord(dictionary_, "bat").index, 1u);
  EXPECT_EQ(FindWord(dictionary_, "b").index, 1u);
  EXPECT_EQ(FindWord(dictionary_, "cat").index, 2u);
  EXPECT_EQ(FindWord(dictionary_, "bz").index, 1u) << "ends on cat, fails, retried as b";
  EXPECT_EQ(FindWord(dictionary_, "d").index, 2u) << "one byte: never retried";
}

TEST_F(FindWordTest, CapitalisedHeadwordsAreFoundWithoutRetry) {
  // Sorted by plain bytes, "Monday" would come before "apple", since capitals have lower codes.
  // This order only works if the search compares lower-cased headwords.
  Open({{"apple", ""}, {"Monday", "1"}, {"moon", ""}, {"zebra", ""}});
  for (const char* w : {"monday", "MONDAY", "Monday!"}) {
    const FoundWord found = FindWord(dictionary_, w);
    EXPECT_EQ(found.index, 2u) << w;
    EXPECT_EQ(found.word, "monday") << w;
    EXPECT_EQ(found.entry.Word, "Monday");
  }
}

TEST_F(FindWordTest, ShorteningDropsSignsItUncovers) {
  Open({{"ab", ""}, {"cat", "1"}, {"dog", ""}, {"eel", ""}});
  // The hyphen stands inside the typed word and survives the first normalisation; it becomes an
  // outer sign only once the "x" is dropped.
  const FoundWord found = FindWord(dictionary_, "cat-x");
  EXPECT_EQ(found.word, "cat") << "cat- normalises to cat";
  EXPECT_EQ(found.index, 2u);
}

TEST_F(FindWordTest, EmptyDictionaryReturnsNoEntryWithoutProbing) {
  Dictionary none;
  // Index 0 can stand for no entry because real entries start at 1. The word is still normalised,
  // although there is nothing to search.
  const FoundWord found = FindWord(none, "  Word. ");
  EXPECT_EQ(found.index, 0u);
  EXPECT_EQ(found.word, "word");
  EXPECT_EQ(found.entry, TDicWord{});
}

TEST_F(FindWordTest, VeryLongInputEndsOnItsLongestKnownBeginning) {
  Open(testing::ExampleEntries());
  // 100000 bytes have to go before a headword begins with what is left, so any cost per
  // shortening, in stack or in reads, is multiplied by that number here.
  const std::string typed = "abbot" + std::string(100000, 'q');
  const FoundWord found = FindWord(dictionary_, typed);
  EXPECT_EQ(found.index, 7u);
  EXPECT_EQ(found.word, "abbot");
}

TEST_F(FindWordTest, ReopeningForgetsTheHeadwordsOfTheFolderBefore) {
  Open(testing::ExampleEntries());
  EXPECT_EQ(FindWord(dictionary_, "abbot").index, 7u);
  EXPECT_EQ(FindWord(dictionary_, "abandon").index, 3u);
  // Same entry count, other headwords: nothing read before may answer now.
  TempFolder other;
  WriteDictionary(other, {{"a", ""},
                          {"bee", ""},
                          {"cherry", ""},
                          {"dog", ""},
                          {"eel", ""},
                          {"fox", ""},
                          {"gnu", ""},
                          {"hen", ""}});
  dictionary_.OpenDictionary(other.path());
  EXPECT_EQ(FindWord(dictionary_, "cherry").index, 3u);
  EXPECT_EQ(FindWord(dictionary_, "fox").index, 6u);
  // No headword here begins with "abbot" or "ab", so it is cut to "a". A remembered "abbot" from
  // the first folder would have stopped the shortening at once.
  EXPECT_EQ(FindWord(dictionary_, "abbot").word, "a");
}

TEST_F(FindWordTest, ManyLookupsAgreeWithLookupsOnAFreshDictionary) {
  const auto entries = testing::GeneratedEntries(500);
  Open(entries);
  // Compares a dictionary that has already answered many lookups with one opened just for this
  // word, so anything remembered wrongly shows as a difference.
  auto check = [&](const Dictionary& used, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; i += 11) {
      const std::string& w = entries[i].Word;
      // The three forms take different paths: an exact headword, one with two extra letters that
      // has to be shortened, and one that shares only its first letter and is likely to end far
      // away.
      for (const std::string& typed : {w, w + "xq", w.substr(0, 1) + "zzzz"}) {
        Dictionary fresh;
        fresh.OpenDictionary(folder_.path());
        const FoundWord expected = FindWord(fresh, typed);
        const FoundWord found = FindWord(used, typed);
        EXPECT_EQ(found.index, expected.index) << typed;
        EXPECT_EQ(found.word, expected.word) << typed;
        EXPECT_EQ(found.entry, expected.entry) << typed;
      }
    }
  };
  check(dictionary_, 0, 250);
  // The second half of the entries is looked up through the moved object. The files stay in
  // folder_, so the fresh dictionaries can still open them, and dictionary_ itself is not used
  // again.
  const Dictionary moved = std::move(dictionary_);  // keeps what it has read
  check(moved, 250, entries.size());
}

}  // namespace
}  // namespace velnor
