#include "dictionary/base_forms.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dictionary/find_word.h"
#include "dictionary/word_text.h"
#include "support/dictionary_fixture.h"

namespace velnor {
namespace {

using testing::TempFolder;
using testing::WriteDictionary;
using Forms = std::vector<std::string>;

TEST(EnglishBaseFormsTest, UndoesEndingsWithTheirSpellingRules) {
  struct Case { std::string_view word; Forms forms; };
  const Case cases[] = {
      {"played", {"play", "playe"}},
      {"plays", {"play"}},
      {"studies", {"studie", "study"}},
      {"studied", {"studie", "study"}},
      {"stopped", {"stopp", "stop"}},
      {"running", {"runn", "run"}},
      {"calling", {"call", "cal"}},
      {"hoping", {"hope", "hop"}},
      {"eating", {"eat", "eate"}},
      {"boxes", {"boxe", "box"}},
      {"quizzes", {"quizze", "quizz", "quiz"}},
      {"loved", {"love", "lov"}},
      {"went", {"go"}},
      {"goes", {"go", "goe"}},
      {"mice", {"mouse"}},
      {"left", {"leave"}},
      {"knives", {"knife", "knive", "kniv"}},
      {"children's", {"children", "child"}},
      {"boy's", {"boy"}},
      {"boatmen", {"boatman"}},
      {"makings", {"making", "make", "mak"}},
      {"chairwomen", {"chairwoman"}},
  };
  for (const Case& c : cases) EXPECT_EQ(EnglishBaseForms(c.word), c.forms) << c.word;
}

TEST(EnglishBaseFormsTest, WordsThatOnlyLookInflectedGiveNone) {
  for (std::string_view word : {"bus", "news", "during", "this", "glass", "thing", "series",
                                "status", "red", "sing", "evening", "s", "ed", "ing",
                                "x-rays", "o'clock", "caf\xe9s", "omen", "semen", ""})
    EXPECT_EQ(EnglishBaseForms(word), Forms{}) << word;
}

// Headwords given in any order; written sorted as the builder sorts them.
void WriteSorted(const TempFolder& folder, std::vector<std::string> headwords) {
  std::sort(headwords.begin(), headwords.end(),
            [](const std::string& a, const std::string& b) { return LowerAscii(a) < LowerAscii(b); });
  std::vector<TDicWord> entries;
  for (const auto& h : headwords) entries.push_back({h, "meaning of " + h});
  WriteDictionary(folder, entries);
}

class FindWordOrBaseFormTest : public ::testing::Test {
 protected:
  void Open(const std::vector<std::string>& headwords) {
    WriteSorted(folder_, headwords);
    dictionary_.OpenDictionary(folder_.path());
  }
  TempFolder folder_;
  Dictionary dictionary_;
};

TEST_F(FindWordOrBaseFormTest, InflectedWordsShowTheirBaseForm) {
  Open({"a", "agree", "book", "bookshelf", "box", "bus", "call", "child", "die", "during",
        "glass", "go", "hop", "hope", "knife", "left", "leave", "make", "new", "news", "play",
        "player", "run", "stop", "studio", "study", "thing", "this", "tie", "watch"});
  struct Case { std::string_view typed; std::string_view headword; };
  const Case cases[] = {
      {"played", "play"},     {"Playing", "play"},    {"plays.", "play"},
      {"books", "book"},      {"studies", "study"},   {"studied", "study"},
      {"went", "go"},         {"goes", "go"},         {"children", "child"},
      {"children's", "child"}, {"running", "run"},    {"stopped", "stop"},
      {"calling", "call"},    {"making", "make"},     {"hoping", "hope"},
      {"hopping", "hop"},     {"hoped", "hope"},      {"boxes", "box"},
      {"watches", "watch"},   {"agreed", "agree"},    {"dying", "die"},
      {"died", "die"},        {"ties", "tie"},        {"tied", "tie"},
      {"knives", "knife"},    {"leaving", "leave"},
      // Headwords are shown as they are, however inflected they look.
      {"left", "left"},       {"bus", "bus"},         {"news", "news"},
      {"during", "during"},   {"glass", "glass"},     {"thing", "thing"},
      {"this", "this"},       {"player", "player"},   {"A", "a"},
  };
  for (const Case& c : cases) {
    const FoundWord found = FindWordOrBaseForm(dictionary_, c.typed);
    EXPECT_EQ(found.entry.Word, c.headword) << c.typed;
    EXPECT_EQ(found.word, c.headword) << c.typed << ": the word box shows the headword found";
    TDicWord stored;
    dictionary_.ReadDicWord(found.index, stored);
    EXPECT_EQ(found.entry, stored) << c.typed;
  }
}

// Without a base form that is a headword, the search is the plain one: no
// ending is cut from words that only look inflected, even where the cut word
// is a headword.
TEST_F(FindWordOrBaseFormTest, WithoutABaseFormTheSearchIsThePlainOne) {
  Open({"a", "bu", "dur", "dure", "glas", "ne", "new", "newspaper", "th", "thi", "thin",
        "zebra", "xylophone", "books"});
  for (std::string_view typed : {"bus", "news", "during", "glass", "thing", "this",
                                 "xylophones", "xyz", "bookshelf", "nothing"}) {
    const FoundWord plain = FindWord(dictionary_, typed);
    const FoundWord found = FindWordOrBaseForm(dictionary_, typed);
    EXPECT_EQ(found.index, plain.index) << typed;
    EXPECT_EQ(found.word, plain.word) << typed;
    EXPECT_EQ(found.entry, plain.entry) << typed;
  }
  EXPECT_EQ(FindWordOrBaseForm(dictionary_, "news").entry.Word, "newspaper")
      << "as the plain search lands, not on the cut word new";
  EXPECT_EQ(FindWordOrBaseForm(dictionary_, "zebras").entry.Word, "zebra");
}

TEST_F(FindWordOrBaseFormTest, HeadwordsAndTheWorkedExampleAreUnchanged) {
  const auto entries = testing::GeneratedEntries(2000);
  WriteDictionary(folder_, entries);
  dictionary_.OpenDictionary(folder_.path());
  for (std::size_t i = 0; i < entries.size(); i += 7) {
    const FoundWord found = FindWordOrBaseForm(dictionary_, entries[i].Word);
    EXPECT_EQ(found.index, i + 1) << entries[i].Word;
    EXPECT_EQ(found.word, entries[i].Word);
  }
  TempFolder example;
  WriteDictionary(example, testing::ExampleEntries());
  Dictionary d;
  d.OpenDictionary(example.path());
  for (std::string_view typed : {"Abbot.", "  (Abate)  ", "abbots", "abx", "abandonment", "b",
                                 "ABBREVIATE", "abbey's", "abandoned"}) {
    const FoundWord plain = FindWord(d, typed);
    const FoundWord found = FindWordOrBaseForm(d, typed);
    EXPECT_EQ(found.index, plain.index) << typed;
    EXPECT_EQ(found.word, plain.word) << typed;
  }
}

TEST(FindWordOrBaseFormEmptyTest, AnEmptyDictionaryFindsNothing) {
  Dictionary none;
  const FoundWord found = FindWordOrBaseForm(none, "Played");
  EXPECT_EQ(found.index, 0u);
  EXPECT_EQ(found.word, "played");
}

}  // namespace
}  // namespace velnor
