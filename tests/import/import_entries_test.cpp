// From foreign entries to the builder's entries: what is skipped and why,
// --strict, --fit and the limit of a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_source.h"
#include "import/import_dictionary.h"
#include "text/iran_system_codec.h"
#include "text/windows_1252.h"

namespace velnor {
namespace {

// Gives the entry at index i the location "t.idx entry i+1", the form in which skips and strict
// errors are expected to name it. Each text is held by its own shared pointer.
std::vector<ForeignEntry> Numbered(std::vector<std::pair<std::string, std::string>> pairs) {
  std::vector<ForeignEntry> entries;
  for (std::size_t i = 0; i < pairs.size(); ++i)
    entries.push_back({pairs[i].first, std::make_shared<const std::string>(pairs[i].second),
                       "t.idx entry " + std::to_string(i + 1)});
  return entries;
}

// Joins the senses with the separator the import uses and puts none before the first. 30 senses
// are more than a meaning can store, which the tests of length and --fit rely on.
std::string LongMeaning(int senses) {
  std::string meaning;
  for (int i = 0; i < senses; ++i) meaning += (i ? "\u061B " : "") + std::string("خانهٔ بزرگ روستایی");
  return meaning;
}

// The order is part of the tests: they name entries by position, such as 4 for "House", which
// repeats entry 1. Of the 14 entries 3 are built and 11 skipped: 2 empty, 2 for the headword's
// characters, 4 for the meaning's, and one each for length, a duplicate and the leading #.
const std::vector<ForeignEntry> kMessy = Numbered({
    {"house", "خانه"},
    {"\u03A9mega", "امگا"},        // headword outside Windows-1252
    {"snow", "برف \u2603"},        // a snowman: no code, no stand-in
    {"House", "منزل"},             // duplicate after lower-casing
    {"empty", "  "},
    {"", "بی‌نام"},
    {"long", LongMeaning(30)},
    {"caf\u00E9", "کافه"},
    {"tab\tbed", "تخت\tخواب"},     // tabs inside become spaces
    {"Ωx", "ی"},                   // a second of a kind
    {"ice", "یخ \u2603"},
    {"ice2", "یخ \u2603"},
    {"ice3", "یخ \u2603"},
    {"#tag", "برچسب"},             // would be a comment line of the source
});

// Makes the reports findable by kind. It keeps one for each kind, which is enough as long as the
// import reports a kind once.
std::map<std::string, SkipReport> ByKind(const ImportResult& r) {
  std::map<std::string, SkipReport> kinds;
  for (const SkipReport& s : r.skipped) kinds[s.kind] = s;
  return kinds;
}

TEST(ImportEntriesTest, UnusableEntriesAreSkippedAndReportedByKind) {
  const ImportResult r = ImportEntries(kMessy, {});
  EXPECT_EQ(r.read, kMessy.size());
  std::vector<std::string> built;
  for (const TDicWord& e : r.entries) built.push_back(e.Word);
  // The entries come sorted by headword, not in the order read, and in Windows-1252, where é is
  // the single byte E9.
  EXPECT_EQ(built, (std::vector<std::string>{"caf\xE9", "house", "tab bed"}));

  struct Expected { std::string kind; std::size_t count; std::string first_example; };
  // Each text is only the beginning of the first example, as starts_with below shows: where a
  // reason follows, its exact wording is left open.
  const Expected expected[] = {
      {"empty headword or meaning", 2, "t.idx entry 5: empty: no meaning"},
      {"headword not in Windows-1252", 2, "t.idx entry 2: \u03A9mega: headword: "},
      {"meaning with a character the code page lacks", 4, "t.idx entry 3: snow: meaning: "},
      {"meaning too long (--fit shortens it)", 1, "t.idx entry 7: long: "},
      {"duplicate headword (the first is kept)", 1,
       "t.idx entry 4: House: the same headword as t.idx entry 1"},
      {"headword beginning with # (a comment in a source)", 1, "t.idx entry 14: #tag: "},
  };
  const auto kinds = ByKind(r);
  EXPECT_EQ(kinds.size(), std::size(expected));
  for (const Expected& e : expected) {
    // Must be an ASSERT, because at() below would throw for a kind that is absent.
    ASSERT_TRUE(kinds.count(e.kind)) << e.kind;
    const SkipReport& s = kinds.at(e.kind);
    EXPECT_EQ(s.count, e.count) << e.kind;
    // The count is complete but the examples stop at kSkipExamples, so the four snowmen are
    // counted as 4 with fewer shown.
    EXPECT_EQ(s.examples.size(), std::min(e.count, kSkipExamples)) << e.kind;
    EXPECT_TRUE(s.examples.at(0).starts_with(e.first_example)) << s.examples.at(0);
  }
  // The source holds what was built, in the dictionary's order, and builds alike.
  EXPECT_EQ(r.source, "house\tخانه\ncaf\u00E9\tکافه\ntab bed\tتخت خواب\n");
  // The source keeps the order of the input, "house" before "café", while r.entries are sorted.
  // Compiling sorts again, so the two lists can be equal.
  const CompiledSource again = CompileDictionarySource(r.source);
  EXPECT_FALSE(again.HasErrors());
  EXPECT_EQ(again.entries, r.entries);
}

TEST(ImportEntriesTest, StrictStopsAtTheFirstUnusableEntryWithItsLocation) {
  struct Case { std::vector<ForeignEntry> entries; std::string says; };
  // kMessy has problems of several kinds, but strict must report entry 2, the earliest. The other
  // three put a sound entry first, so the location must come from the bad one.
  const Case cases[] = {
      {kMessy, "t.idx entry 2: \"\u03A9mega\": headword not in Windows-1252"},
      {Numbered({{"a", "الف"}, {"b", ""}}), "t.idx entry 2: \"b\": empty headword or meaning"},
      {Numbered({{"a", "الف"}, {"A", "آ"}}), "t.idx entry 2: \"A\": duplicate headword"},
      {Numbered({{"a", "الف"}, {"long", LongMeaning(30)}}), "t.idx entry 2: \"long\": meaning too long"},
  };
  for (const Case& c : cases) {
    try {
      ImportEntries(c.entries, {.strict = true});
      // Reached only if nothing was thrown.
      ADD_FAILURE() << c.says << ": no error";
    } catch (const UnusableEntry& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with(c.says)) << e.what();
    }
  }
  // Strict must still accept a list in which nothing is wrong.
  EXPECT_EQ(ImportEntries(Numbered({{"a", "الف"}, {"b", "ب"}}), {.strict = true}).entries.size(), 2u);
}

TEST(ImportEntriesTest, StandInsAreReportedWhereTheEntriesStandAndStrictRefusesThem) {
  // Entry 1 has ؛, entry 2 has nothing to replace, and entry 3 has أ, ؛, « and ». That makes four
  // distinct characters, with ؛ counted for two entries.
  const auto entries = Numbered({{"a", "یک؛ دو"}, {"b", "خوب"}, {"c", "تأیید؛ «قبول»"}});
  const ImportResult r = ImportEntries(entries, {});
  EXPECT_EQ(r.entries.size(), 3u) << "stand-ins are kept, only reported";
  std::map<char32_t, std::pair<std::size_t, std::string>> seen;
  for (const CharacterSubstitution& s : r.substitutions)
    seen[s.character] = {s.entries, s.examples.empty() ? "" : s.examples.front().second};
  // The size is checked before the lookups below, because operator[] adds a character that is not
  // there.
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[U'؛'], (std::pair<std::size_t, std::string>{2, "t.idx entry 1: \"a\""}));
  EXPECT_EQ(seen[U'أ'], (std::pair<std::size_t, std::string>{1, "t.idx entry 3: \"c\""}));
  EXPECT_EQ(seen[U'«'].first, 1u);
  try {
    ImportEntries(entries, {.strict = true});
    ADD_FAILURE() << "strict import took a stand-in";
  } catch (const UnusableEntry& e) {
    EXPECT_NE(std::string(e.what()).find("t.idx entry 3: \"c\""), std::string::npos) << e.what();
  }
  EXPECT_TRUE(ImportEntries(Numbered({{"b", "خوب، بد"}}), {.strict = true}).substitutions.empty());
}

TEST(ImportEntriesTest, FitShortensAtASenseBoundaryAndTheSourceBuildsWithoutIt) {
  const ImportResult r = ImportEntries(Numbered({{"long", LongMeaning(30)}}), {.fit = true});
  ASSERT_EQ(r.entries.size(), 1u);
  EXPECT_EQ(r.shortened, 1u);
  EXPECT_TRUE(r.skipped.empty());
  EXPECT_LE(r.entries[0].Meaning.size(), kMaxTextBytes);
  const std::string decoded = DecodeIranSystem(r.entries[0].Meaning);
  const std::string whole = NormalisePersian(LongMeaning(30));
  EXPECT_TRUE(whole.starts_with(decoded)) << "cut, not changed";
  // Normalising turns the separator into a plain ;. Finding it right after the kept part shows
  // that the cut fell between two senses, and also that something was cut: at the end of the whole
  // text this would be an empty string.
  EXPECT_EQ(whole.substr(decoded.size(), 1), ";") << "at a sense boundary";
  // The source holds the meaning as shortened, so building it needs no --fit.
  const CompiledSource again = CompileDictionarySource(r.source);
  EXPECT_FALSE(again.HasErrors());
  EXPECT_EQ(again.entries, r.entries);
}

// Adds the full counts and not the examples, which are capped.
std::size_t SkippedCount(const ImportResult& r) {
  std::size_t n = 0;
  for (const SkipReport& s : r.skipped) n += s.count;
  return n;
}

// An entry with more than one problem is skipped once, for its first: what
// was built and what was skipped add up to what was read.
TEST(ImportEntriesTest, EachEntryIsBuiltOrSkippedOnce) {
  struct Case { std::string headword, meaning, kind; };
  // The first four have a headword that cannot be used and a meaning that cannot either. The kind
  // expected is the headword's, so the headword is judged first.
  const Case cases[] = {
      {"\u03A9mega", "برف \u2603", "headword not in Windows-1252"},
      {std::string(300, 'a'), "برف \u2603", "headword too long"},
      {"#snow", "برف \u2603", "headword beginning with # (a comment in a source)"},
      {"\u03A9", "\u200B", "headword not in Windows-1252"},
      {"", "", "empty headword or meaning"},
  };
  std::vector<std::pair<std::string, std::string>> pairs = {{"good", "خوب"}};
  for (const Case& c : cases) pairs.push_back({c.headword, c.meaning});
  // With --fit too, because shortening must not count an entry a second time.
  for (bool fit : {false, true}) {
    const ImportResult r = ImportEntries(Numbered(pairs), {.fit = fit});
    EXPECT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries.size() + SkippedCount(r), r.read);
    std::map<std::string, std::size_t> expected;
    // Two of the cases share the kind "headword not in Windows-1252", so the five cases give four
    // kinds, and 1 built plus 5 skipped make the 6 read.
    for (const Case& c : cases) ++expected[c.kind];
    std::map<std::string, std::size_t> got;
    for (const SkipReport& k : r.skipped) got[k.kind] = k.count;
    EXPECT_EQ(got, expected);
  }
}

// A meaning of nothing the code page stores (format characters, joiners,
// marks) would be stored empty: it is skipped as what it is.
TEST(ImportEntriesTest, AMeaningThatStoresNothingIsSkipped) {
  // Neither of the first two texts is empty as read, so they need a kind apart from "empty
  // headword or meaning". The third shows that the import goes on after them.
  const ImportResult r = ImportEntries(
      Numbered({{"bom", "\uFEFF"}, {"marks", "\u200B\u200C\u200D\u200E\u200F\u202B"}, {"a", "الف"}}), {});
  ASSERT_EQ(r.entries.size(), 1u);
  const auto kinds = ByKind(r);
  ASSERT_TRUE(kinds.count("meaning of characters that are not stored")) << r.skipped.at(0).kind;
  EXPECT_EQ(kinds.at("meaning of characters that are not stored").count, 2u);
}

// A meaning a reader cut at its bound is too long, whatever its beginning
// encodes to, and never keeps the entries after it from being built; --fit
// keeps its senses up to the last separator that fits.
TEST(ImportEntriesTest, ACutMeaningIsTooLongAndTheEntriesAfterItAreBuilt) {
  std::vector<ForeignEntry> entries = Numbered({{"a", "الف"}, {"huge", "خانه"}, {"b", "ب"}});
  // A reader sets this for a meaning it stopped reading; here it is set by hand. The short text
  // would fit as it stands, so only the flag can make the entry too long.
  entries[1].cut = true;
  // The 40 x after the last separator stand for a sense of which the end may be absent. --fit must
  // drop them although they would fit, leaving the two senses before them.
  entries[1].text = std::make_shared<const std::string>("خانه\u061B بزرگ\u061B " + std::string(40, 'x'));
  const ImportResult plain = ImportEntries(entries, {});
  EXPECT_EQ(plain.entries.size(), 2u);
  ASSERT_EQ(plain.skipped.size(), 1u);
  EXPECT_EQ(plain.skipped[0].kind, "meaning too long (--fit shortens it)");
  const ImportResult fitted = ImportEntries(entries, {.fit = true});
  ASSERT_EQ(fitted.entries.size(), 3u);
  EXPECT_EQ(fitted.shortened, 1u);
  // The entries are sorted, so "huge" comes after "a" and "b".
  EXPECT_EQ(fitted.entries[2].Word, "huge");
  EXPECT_EQ(DecodeIranSystem(fitted.entries[2].Meaning), NormalisePersian("خانه\u061B بزرگ"));
}

// More usable entries than a table holds: single words before phrases, then
// shorter before longer, then the dictionary's order.
TEST(ImportEntriesTest, OverTheLimitTheLongestAndPhrasesAreLeftOut) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::uint32_t i = 0; pairs.size() < Dictionary::kTableSize; ++i) {
    std::string word;
    // Writes i in base 26, the lowest digit first and always four letters: 0 is "aaaa", 1 is
    // "baaa", 26 is "abaa". 26^4 is 456,976, so the 53,000 words are distinct and none is lost as
    // a duplicate.
    for (std::uint32_t n = i; word.size() < 4; n /= 26) word += static_cast<char>('a' + n % 26);
    pairs.push_back({word, "م"});
  }
  // Each insertion is further on than the one before, so it does not move the earlier ones: they
  // stay at entries 101, 201 and 301, as the examples below say.
  pairs.insert(pairs.begin() + 100, {"ice cream", "بستنی"});
  pairs.insert(pairs.begin() + 200, {"longerword", "م"});
  pairs.insert(pairs.begin() + 300, {"longerwore", "م"});
  // The shortest word comes last, so it can survive only if length counts before position. This
  // makes 53,004 entries, 4 more than fit.
  pairs.push_back({"zz", "م"});
  const ImportResult r = ImportEntries(Numbered(pairs), {});
  ASSERT_EQ(r.entries.size(), Dictionary::kTableSize);
  const auto kinds = ByKind(r);
  const SkipReport& over = kinds.at("over the 53000 entries a dictionary holds");
  EXPECT_EQ(over.count, 4u);
  // The fourth one left out is a word of four letters; it is in the count but past the number of
  // examples shown.
  EXPECT_EQ(over.examples, (std::vector<std::string>{
                               "t.idx entry 101: ice cream: left out by the limit",
                               "t.idx entry 201: longerword: left out by the limit",
                               "t.idx entry 301: longerwore: left out by the limit"}));
  std::vector<std::string> words;
  for (const TDicWord& e : r.entries) words.push_back(e.Word);
  // binary_search needs the sorted order in which the import returns its entries.
  EXPECT_TRUE(std::binary_search(words.begin(), words.end(), "zz")) << "short words stay";
  // The last pair is "zz", so the one before it is the last generated word, "lkad". The words of
  // four letters tie on length, and the latest of them makes room.
  EXPECT_FALSE(std::binary_search(words.begin(), words.end(), pairs[pairs.size() - 2].first))
      << "of equal length, the last in the dictionary's order goes";
}

}  // namespace
}  // namespace velnor
