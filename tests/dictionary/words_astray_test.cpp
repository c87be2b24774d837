// Words as readers select them: accents, hyphens, phrases in another form,
// contractions, curly quotes, text that is no English word, whole sentences,
// and how each entry found stands to the word asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "dictionary/find_word.h"
#include "dictionary/lookup_key.h"
#include "dictionary/word_text.h"
#include "dictionary/word_variants.h"
#include "support/dictionary_fixture.h"

namespace velnor {
namespace {

using testing::TempFolder;
using Forms = std::vector<std::string>;

TEST(LookupKeyTest, TurnsUnicodeIntoTheHeadwordsCodePage) {
  struct Case { std::string_view utf8; std::string_view key; };
  const Case cases[] = {
      {"house", "house"},
      {"caf\u00e9", "caf\xe9"},
      {"don\u2019t", "don't"},              // a browser's apostrophe
      {"\u201cquoted\u201d", "\"quoted\""},
      {"e\u2011mail", "e-mail"},            // non-breaking hyphen
      {"wait\u2026", "wait..."},
      {"give\u00a0up", "give up"},
      {"\u06a9\u062a\u0627\u0628", "\x1a\x1a\x1a\x1a"},  // Persian: no code page byte
      {"ok \u0391", "ok \x1a"},
      {"caf\xe9", "caf\xe9"},               // not UTF-8: Windows-1252 already
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LookupKey(c.utf8), c.key) << c.utf8;
}

TEST(LookupKeyTest, FoldsAccentsAndKnowsLatinLetters) {
  EXPECT_EQ(FoldLatinLetters("r\xe9sum\xe9"), "resume");
  EXPECT_EQ(FoldLatinLetters("na\xefve"), "naive");
  EXPECT_EQ(FoldLatinLetters("\x9cuvre stra\xdf" "e \xe6on"), "oeuvre strasse aeon");
  EXPECT_EQ(FoldLatinLetters("x\xd7y \xf7 \x80"), "x\xd7y \xf7 \x80") << "signs stay";
  struct Case { std::string_view bytes; bool latin; };
  const Case cases[] = {{"a", true},        {"12345", false}, {"\x1a\x1a", false},
                        {"\xe9", true},     {"3d", true},     {"#$%", false},
                        {"", false},        {"\xd7\xf7", false}, {"\x9a", true}};
  for (const Case& c : cases) EXPECT_EQ(HasLatinLetter(c.bytes), c.latin) << c.bytes;
}

TEST(WordVariantsTest, SpellingsPhrasesAndContractions) {
  EXPECT_EQ(SpellingVariants("e-mail"), (Forms{"e-mail", "email", "e mail"}));
  EXPECT_EQ(SpellingVariants("r\xe9sum\xe9"), (Forms{"r\xe9sum\xe9", "resume"}));
  EXPECT_EQ(SpellingVariants("house"), (Forms{"house"}));
  EXPECT_EQ(SpellingVariants("u.s"), (Forms{"u.s", "us"}));
  EXPECT_EQ(SpellingVariants("ph.d"), (Forms{"ph.d", "phd"}));
  EXPECT_EQ(SpellingVariants("www.example.com"), (Forms{"www.example.com"})) << "no abbreviation";
  EXPECT_EQ(SpellingVariants("mr"), (Forms{"mr"}));
  EXPECT_EQ(SpellingVariants("the last straw"), (Forms{"the last straw", "last straw"}));
  EXPECT_EQ(SpellingVariants("piece of cake"),
            (Forms{"piece of cake", "the piece of cake", "a piece of cake"}));
  EXPECT_EQ(SpellingVariants("an apple a day"), (Forms{"an apple a day", "apple a day"}));
  EXPECT_EQ(PhraseBaseForms("gave up").front(), "give up");
  EXPECT_EQ(PhraseBaseForms("looking after").front(), "look after");
  const Forms both = PhraseBaseForms("took books");
  EXPECT_NE(std::find(both.begin(), both.end(), "take book"), both.end());
  EXPECT_EQ(PhraseBaseForms("up down"), Forms{}) << "no word has a base form";
  EXPECT_EQ(PhraseBaseForms("played"), (Forms{"play", "playe"}));

  struct Case { std::string_view word; Forms bases; };
  const Case cases[] = {
      {"don't", {"do"}},      {"doesn't", {"does", "do", "doe"}}, {"won't", {"will"}},
      {"can't", {"can"}},     {"isn't", {"is", "be"}},     {"they're", {"they"}},
      {"i'm", {"i"}},         {"we've", {"we"}},           {"she'll", {"she"}},
      {"shan't", {"shall"}},  {"o'clock", {}},             {"house", {}},
      {"n't", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ContractionBases(c.word), c.bases) << c.word;
}

TEST(WordVariantsTest, LongSelectionsStandForTheirFirstWord) {
  struct Case { std::string_view text; std::string_view word; };
  const Case cases[] = {
      {"give up", "give up"},
      {"give \t\n  up", "give up"},
      {"in front of it", "in front of it"},
      {"Hello, this is a whole sentence.", "Hello"},
      {"(said) he quietly to them", "said"},
      {"once in a blue moon", "once"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WordOrShortPhrase(c.text), c.word) << c.text;
}

TEST(WordVariantsTest, IdiomsJoinedWordsCompoundsAndAbbreviations) {
  EXPECT_EQ(WordOrShortPhrase("once in a blue moon", kMostWordsInAnIdiom), "once in a blue moon");
  EXPECT_EQ(WordOrShortPhrase("a b c d e f g", kMostWordsInAnIdiom), "a");

  struct Joined { std::string_view word, first; };
  const Joined joined[] = {{"and/or", "and"},         {"program--to", "program"},
                           {"yes,no", "yes"},         {"black&white", "black"},
                           {"ac/dc", "ac"},           {"well-known", ""},
                           {"o'clock", ""},           {"house", ""},
                           {"e.g", ""},               {"", ""}};
  for (const Joined& c : joined) EXPECT_EQ(FirstOfJoinedWords(c.word), c.first) << c.word;

  struct Compound { std::string_view word; Forms parts; };
  const Compound compounds[] = {
      {"long-term", {"long", "term"}},
      {"twenty-seven", {"twenty", "seven"}},
      {"co-founder", {"founder", "co"}},
      {"anti-inflammatory", {"inflammatory", "anti"}},
      {"non-profit-making", {"profit-making", "profit", "making", "non"}},
      {"mother-in-law", {"in-law", "mother", "in", "law"}},
      {"25-year-old", {"year-old", "25", "year", "old"}},
      {"-ism", {}},
      {"house", {}},
  };
  for (const Compound& c : compounds) EXPECT_EQ(CompoundParts(c.word), c.parts) << c.word;

  EXPECT_EQ(HyphenatedBaseForms("x-rays"), (Forms{"x-ray"}));
  EXPECT_EQ(HyphenatedBaseForms("passers-by").front(), "passer-by");
  EXPECT_EQ(HyphenatedBaseForms("rays"), Forms{});

  for (std::string_view abbreviation : {"GPL", "NHS", "G20", "AB", "UNHCR", "A4"})
    EXPECT_TRUE(IsCapitalAbbreviation(abbreviation)) << abbreviation;
  for (std::string_view word : {"gpl", "Gpl", "A", "HOUSEBOAT", "U.S.", "AT&T", "42", ""})
    EXPECT_FALSE(IsCapitalAbbreviation(word)) << word;
}

// A dictionary of `headwords` (any order), each meaning "m".
void WriteHeadwords(const TempFolder& folder, std::vector<std::string> headwords) {
  std::sort(headwords.begin(), headwords.end(),
            [](const std::string& a, const std::string& b) { return LowerAscii(a) < LowerAscii(b); });
  std::vector<TDicWord> entries;
  for (const auto& h : headwords) entries.push_back({h, "m"});
  testing::WriteDictionary(folder, entries);
}

struct MatchCase {
  std::string_view typed;  // UTF-8, as selected
  std::string_view headword;
  MatchKind match;
};

// Each word finds `headword` (as stored, read whole) and says `match`.
void ExpectMatches(const Dictionary& dictionary, std::span<const MatchCase> cases) {
  for (const MatchCase& c : cases) {
    const FoundWord found = FindWordOrBaseForm(dictionary, LookupKey(c.typed));
    EXPECT_EQ(MatchKindName(found.match), MatchKindName(c.match)) << c.typed;
    EXPECT_EQ(found.entry.Word, c.headword) << c.typed;
    if (c.match == MatchKind::kNone) {
      EXPECT_EQ(found.index, 0u) << c.typed;
    } else {
      TDicWord stored;
      dictionary.ReadDicWord(found.index, stored);
      EXPECT_EQ(found.entry, stored) << c.typed;
    }
  }
}

// Words readers select that the lookup once answered with another word's
// entry: a name for a common word, a shortened word for a plural in -is or
// -us, a first word for a phrase.
TEST(LookupFaultsTest, EachWordFindsTheEntryAReaderMeans) {
  std::vector<std::string> headwords = {
      "a",      "Allie",   "ally",    "and",      "break the ice", "cry",   "cry out", "Di", "do", "eg",
      "Holmes", "holm",
      "die",    "dry",     "dry up",  "esteem",   "founder",  "Fri",     "fry",     "GP",
      "inflammatory", "Israeli", "Kennedy", "long", "low", "Lowe", "man", "Mann", "menu", "once",
      "once in a blue moon", "passer-by", "piece of cake", "program", "self", "star", "Starr",
      "taxi", "term", "the last straw", "us",
      "Ti",     "tie",     "try",     "try on",   "x-ray"};
  TempFolder folder;
  WriteHeadwords(folder, headwords);
  Dictionary dictionary;
  dictionary.OpenDictionary(folder.path());

  const MatchCase cases[] = {
      // A common word's base form before a name's or an abbreviation's.
      {"allies", "ally", MatchKind::kBaseForm},
      {"fries", "fry", MatchKind::kBaseForm},
      {"starring", "star", MatchKind::kBaseForm},
      {"manned", "man", MatchKind::kBaseForm},
      {"died", "die", MatchKind::kBaseForm},
      {"tied", "tie", MatchKind::kBaseForm},
      {"Kennedys", "Kennedy", MatchKind::kBaseForm},  // no common word to take
      {"Holmes's", "Holmes", MatchKind::kBaseForm},   // a possessor is the word itself
      {"lowes", "Lowe", MatchKind::kBaseForm},        // a plain -s or -es is a name's as often
      // The plural of a form in -ing without an entry: its verb.
      {"doings", "do", MatchKind::kBaseForm},
      // Plurals in -is and -us.
      {"taxis", "taxi", MatchKind::kBaseForm},
      {"menus", "menu", MatchKind::kBaseForm},
      {"Israelis", "Israeli", MatchKind::kBaseForm},
      // Phrasal verbs whose verb is two letters and a y.
      {"tried on", "try on", MatchKind::kBaseForm},
      {"cried out", "cry out", MatchKind::kBaseForm},
      {"dried up", "dry up", MatchKind::kBaseForm},
      // Hyphenated: the compound's own form, else a part.
      {"x-rays", "x-ray", MatchKind::kBaseForm},
      {"passers-by", "passer-by", MatchKind::kBaseForm},
      {"self-esteem", "self", MatchKind::kPart},
      {"long-term", "long", MatchKind::kPart},
      {"co-founder", "founder", MatchKind::kPart},
      {"anti-inflammatory", "inflammatory", MatchKind::kPart},
      // Words joined by punctuation: the first.
      {"and/or", "and", MatchKind::kExact},
      {"program--to", "program", MatchKind::kExact},
      {"program—to", "program", MatchKind::kPart},  // the dash is read as a hyphen
      // An abbreviation with full stops is the one without them.
      {"U.S.", "us", MatchKind::kExact},
      {"e.g.", "eg", MatchKind::kExact},
      // An abbreviation the dictionary lacks is no other entry.
      {"GPL", "", MatchKind::kNone},
      {"gpl", "GP", MatchKind::kNearest},
      // Idioms of up to six words.
      {"once in a blue moon", "once in a blue moon", MatchKind::kExact},
      {"Once in a blue moon.", "once in a blue moon", MatchKind::kExact},
      {"broke the ice", "break the ice", MatchKind::kBaseForm},
      // Idioms with or without their article.
      {"last straw", "the last straw", MatchKind::kExact},
      {"a piece of cake", "piece of cake", MatchKind::kExact},
      {"once in a while today", "once", MatchKind::kExact},
  };
  ExpectMatches(dictionary, cases);
}

class MatchKindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> headwords = {
        "a",      "a lot",   "ab",      "argue",    "argument", "by",     "can",
        "do",     "don",     "each",    "email",    "give",     "give up", "house",
        "look",   "look after", "me",   "nab",      "naive",    "play",   "rabbi",
        "resume", "up",      "well known", "will",  "won",      "zucchini", "o'clock"};
    WriteHeadwords(folder_, headwords);
    dictionary_.OpenDictionary(folder_.path());
  }
  TempFolder folder_;
  Dictionary dictionary_;
};

TEST_F(MatchKindTest, EachWordSaysHowItsEntryMatches) {
  const MatchCase cases[] = {
      {"House", "house", MatchKind::kExact},
      {"o'clock", "o'clock", MatchKind::kExact},
      {"r\u00e9sum\u00e9", "resume", MatchKind::kExact},
      {"na\u00efve", "naive", MatchKind::kExact},
      {"e-mail", "email", MatchKind::kExact},
      {"well-known", "well known", MatchKind::kExact},
      {"played", "play", MatchKind::kBaseForm},
      {"gave up", "give up", MatchKind::kBaseForm},
      {"Looking  after", "look after", MatchKind::kBaseForm},
      {"don't", "do", MatchKind::kBaseForm},
      {"don\u2019t", "do", MatchKind::kBaseForm},
      {"won't", "will", MatchKind::kBaseForm},
      {"can't", "can", MatchKind::kBaseForm},
      {"Argentina", "argue", MatchKind::kNearest},
      {"mexico", "me", MatchKind::kNearest},
      {"A lot of people came to the party.", "a", MatchKind::kExact},
      {"Houses were built along the river", "house", MatchKind::kBaseForm},
      {"12345", "", MatchKind::kNone},
      {"\u06a9\u062a\u0627\u0628", "", MatchKind::kNone},
      {"  ?! ", "", MatchKind::kNone},
  };
  ExpectMatches(dictionary_, cases);
}

TEST_F(MatchKindTest, TheLiteralSearchSaysExactOnlyForTheWordItself) {
  EXPECT_EQ(FindWord(dictionary_, "house").match, MatchKind::kExact);
  EXPECT_EQ(FindWord(dictionary_, "HOUSE.").match, MatchKind::kExact);
  EXPECT_EQ(FindWord(dictionary_, "houses").match, MatchKind::kNearest);
  EXPECT_EQ(FindWord(dictionary_, "don't").match, MatchKind::kNearest);
  EXPECT_EQ(FindWord(dictionary_, "don't").entry.Word, "don");
  Dictionary empty;
  EXPECT_EQ(FindWord(empty, "house").match, MatchKind::kNone);
  EXPECT_EQ(FindWordOrBaseForm(empty, "house").match, MatchKind::kNone);
}

}  // namespace
}  // namespace velnor
