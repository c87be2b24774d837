#include "dictionary/dictionary_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "support/hex_bytes.h"
#include "text/iran_system_codec.h"

namespace velnor {
namespace {

using testing::Bytes;
using testing::Hex;

std::vector<std::string> Words(const CompiledSource& compiled) {
  std::vector<std::string> words;
  for (const TDicWord& e : compiled.entries) words.push_back(e.Word);
  return words;
}

// `count` senses of "کتاب خوب" (8 bytes once encoded) joined by "؛ " (2 bytes).
std::string Senses(int count) {
  std::string meaning;
  for (int i = 0; i < count; ++i) meaning += (i ? "؛ " : "") + std::string("کتاب خوب");
  return meaning;
}

TEST(DictionarySourceTest, CompilesHeadwordsAndMeaningsToStoredBytes) {
  const CompiledSource compiled = CompileDictionarySource("book\tکتاب\ncafé\tکافه\n");
  ASSERT_FALSE(compiled.HasErrors());
  ASSERT_EQ(compiled.entries.size(), 2u);
  EXPECT_EQ(compiled.entries[0].Word, "book");
  EXPECT_EQ(Hex(compiled.entries[0].Meaning), "92 91 97 EE");
  EXPECT_EQ(Hex(compiled.entries[1].Word), "63 61 66 E9") << "Windows-1252";
  EXPECT_EQ(Hex(compiled.entries[1].Meaning), "F9 EA 91 EE");
}

TEST(DictionarySourceTest, CommentsBlankLinesAndLineEndsAreSkippedButCounted) {
  const CompiledSource compiled = CompileDictionarySource(
      "\xEF\xBB\xBF# starter dictionary\r\n"
      "\n"
      "  \t \n"
      "water\tآب\r\n"
      "#tree\tدرخت\n"
      "year\tسال");  // no line break at the end
  ASSERT_FALSE(compiled.HasErrors());
  EXPECT_EQ(Words(compiled), (std::vector<std::string>{"water", "year"}));
  EXPECT_EQ(compiled.lines, (std::vector<std::size_t>{4, 6}));
  EXPECT_EQ(Hex(compiled.entries[0].Meaning), "92 8D") << "the CR is not part of the meaning";
}

TEST(DictionarySourceTest, EveryProblemIsReportedWithItsLine) {
  struct Case {
    std::string line;
    SourceProblem problem;
  };
  const std::vector<Case> cases = {
      {"bad\t\xD8\xA8\xC3(", SourceProblem::kInvalidUtf8},
      {"no tab here", SourceProblem::kMissingTab},
      {"two\ttabs\there", SourceProblem::kExtraTab},
      {"\tبی‌واژه", SourceProblem::kEmptyHeadword},
      {"bell\x07\tزنگ", SourceProblem::kControlCharacter},
      {"Āmal\tامل", SourceProblem::kHeadwordNotEncodable},
      {std::string(256, 'a') + "\tالف", SourceProblem::kHeadwordTooLong},
      {"coffee\tقهوه (café)", SourceProblem::kMeaningNotEncodable},
      {"long\t" + Senses(40), SourceProblem::kMeaningTooLong},
  };
  std::string source = "good\tخوب\n";
  for (const Case& c : cases) source += c.line + "\n";
  source += "fine\tخوب\n";

  const CompiledSource compiled = CompileDictionarySource(source);
  EXPECT_TRUE(compiled.HasErrors());
  ASSERT_EQ(compiled.diagnostics.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(compiled.diagnostics[i].line, i + 2) << compiled.diagnostics[i].message;
    EXPECT_EQ(compiled.diagnostics[i].problem, cases[i].problem) << compiled.diagnostics[i].message;
    EXPECT_TRUE(IsError(cases[i].problem));
  }
  EXPECT_EQ(Words(compiled), (std::vector<std::string>{"fine", "good"}));
  EXPECT_EQ(compiled.diagnostics[7].message,
            "meaning: U+00E9 'é' at character 10 has no Iran System code");
}

TEST(DictionarySourceTest, BothFieldsOfALineAreChecked) {
  const CompiledSource compiled = CompileDictionarySource("Āmal\tcafé\n");
  ASSERT_EQ(compiled.diagnostics.size(), 2u);
  EXPECT_EQ(compiled.diagnostics[0].problem, SourceProblem::kHeadwordNotEncodable);
  EXPECT_EQ(compiled.diagnostics[1].problem, SourceProblem::kMeaningNotEncodable);
}

TEST(DictionarySourceTest, SortsByLowerCasedBytesKeepingSourceOrderForEqualKeys) {
  const CompiledSource compiled = CompileDictionarySource(
      "zebra\tگورخر\n"
      "Apple\tسیب یک\n"
      "apple\tسیب دو\n"
      "\xC3\x84pfel\tسیب‌ها\n"  // Äpfel: byte C4 sorts after every ASCII letter
      "a-b\tالف\n"
      "a b\tالف\n"
      "_under\tزیر\n"
      "ab\tاب\n");
  ASSERT_FALSE(compiled.HasErrors());
  EXPECT_EQ(Words(compiled), (std::vector<std::string>{"_under", "a b", "a-b", "ab", "Apple",
                                                       "apple", "zebra", "\xC4pfel"}));
  EXPECT_EQ(compiled.lines, (std::vector<std::size_t>{7, 6, 5, 8, 2, 3, 1, 4}));
  // The later of two equal headwords is worth a warning, not an error.
  ASSERT_EQ(compiled.diagnostics.size(), 1u);
  EXPECT_EQ(compiled.diagnostics[0].line, 3u);
  EXPECT_EQ(compiled.diagnostics[0].problem, SourceProblem::kDuplicateHeadword);
}

TEST(DictionarySourceTest, FitShortensAtTheLastSenseSeparatorThatFits) {
  // 25 senses take 25 * 8 + 24 * 2 = 248 bytes, 26 take 258.
  const std::string source = "line one\t" + Senses(40) + "\n";
  const CompiledSource strict = CompileDictionarySource(source);
  ASSERT_EQ(strict.diagnostics.size(), 1u);
  EXPECT_EQ(strict.diagnostics[0].problem, SourceProblem::kMeaningTooLong);
  EXPECT_TRUE(strict.entries.empty());

  const CompiledSource fitted = CompileDictionarySource(source, {.fit = true});
  EXPECT_FALSE(fitted.HasErrors());
  ASSERT_EQ(fitted.diagnostics.size(), 1u);
  EXPECT_EQ(fitted.diagnostics[0].problem, SourceProblem::kMeaningShortened);
  ASSERT_EQ(fitted.entries.size(), 1u);
  EXPECT_EQ(fitted.entries[0].Meaning.size(), 248u);
  EXPECT_EQ(fitted.entries[0].Meaning, EncodeIranSystem(Senses(25)));
}

TEST(DictionarySourceTest, FitCutsAtArabicCommasTooAndLeavesRoomForTheHeadword) {
  // An entry holds 300 bytes: beside a 60-byte headword a meaning gets 240.
  std::string meaning;
  for (int i = 0; i < 40; ++i) meaning += (i ? "، " : "") + std::string("کتاب خوب");
  const std::string headword(60, 'h');
  const CompiledSource fitted = CompileDictionarySource(headword + "\t" + meaning, {.fit = true});
  ASSERT_EQ(fitted.entries.size(), 1u);
  std::string expected;  // 24 senses: 24 * 8 + 23 * 2 = 238 bytes
  for (int i = 0; i < 24; ++i) expected += (i ? "، " : "") + std::string("کتاب خوب");
  EXPECT_EQ(fitted.entries[0].Meaning, EncodeIranSystem(expected));
}

TEST(DictionarySourceTest, FitFailsWhenNoSeparatorLeavesEnoughRoom) {
  const std::string one_sense(300, 'x');
  const CompiledSource fitted =
      CompileDictionarySource("x\t" + one_sense + "؛ " + one_sense, {.fit = true});
  ASSERT_EQ(fitted.diagnostics.size(), 1u);
  EXPECT_EQ(fitted.diagnostics[0].problem, SourceProblem::kMeaningTooLong);
}

TEST(DictionarySourceTest, MoreEntriesThanADictionaryHoldsIsAnError) {
  std::string source;
  for (std::uint32_t i = 0; i <= Dictionary::kTableSize; ++i)
    source += "w" + std::to_string(i) + "\tو\n";
  const CompiledSource compiled = CompileDictionarySource(source);
  ASSERT_EQ(compiled.diagnostics.size(), 1u);
  EXPECT_EQ(compiled.diagnostics[0].problem, SourceProblem::kTooManyEntries);
  EXPECT_EQ(compiled.diagnostics[0].line, Dictionary::kTableSize + 1);
}

}  // namespace
}  // namespace velnor
