#include "dictionary/dictionary_source.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/line_splitter.h"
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

TEST(DictionarySourceTest, CharactersWrittenAsAStandInAreCountedPerCharacter) {
  const CompiledSource compiled = CompileDictionarySource(
      "a\tیک؛ دو؛ سه\n"
      "b\tتأیید\n"
      "c\t«مؤدب» و «تأیید»\n"
      "d\tکتاب\n"
      "e\tبد؛ بدتر\n"
      "f\tخوب؛ بد\n"
      "g\tخیلی؛ کم\n"
      "no tab؛\n");
  ASSERT_TRUE(compiled.HasErrors()) << "the line without a tab";
  struct Expected { char32_t c; std::string stand_in; std::size_t entries; std::vector<std::size_t> lines; };
  const Expected expected[] = {
      {U'«', "\"", 1, {3}},
      {U'»', "\"", 1, {3}},
      {U'؛', ";", 4, {1, 5, 6}},
      {U'أ', "ا", 2, {2, 3}},
      {U'ؤ', "و", 1, {3}},
  };
  ASSERT_EQ(compiled.substitutions.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const CharacterSubstitution& s = compiled.substitutions[i];
    EXPECT_EQ(s.character, expected[i].c) << i;
    EXPECT_EQ(s.stand_in, expected[i].stand_in) << i;
    EXPECT_EQ(s.entries, expected[i].entries) << "one count an entry, however often: " << i;
    std::vector<std::size_t> lines;
    for (const auto& [line, headword] : s.examples) lines.push_back(line);
    EXPECT_EQ(lines, expected[i].lines) << i;
  }
  EXPECT_EQ(DescribeSubstitution(compiled.substitutions[2]),
            "U+061B '؛' is written as ';' in 4 entries (line 1 \"a\", line 5 \"e\", line 6 \"f\", ...)");
  EXPECT_TRUE(CompileDictionarySource("d\tکتاب\ne\tیک، دو\n").substitutions.empty());
}

TEST(DictionarySourceTest, VowelMarksAreReportedAsLeftOut) {
  const CompiledSource compiled = CompileDictionarySource("er\tاِ، اوم\nye\tشما; -ِ\nzed\tزِد\n");
  ASSERT_FALSE(compiled.HasErrors());
  ASSERT_EQ(compiled.substitutions.size(), 1u);
  EXPECT_EQ(DescribeSubstitution(compiled.substitutions[0]),
            "U+0650 '\u0650' is left out in 3 entries (line 1 \"er\", line 2 \"ye\", line 3 \"zed\")");
  EXPECT_EQ(Hex(compiled.entries[2].Meaning), Hex(CompileDictionarySource("zed\tزد\n").entries[0].Meaning));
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
      {"hollow\t\uFEFF\u200B\u200C\u200D\u200E\u200F\u202B", SourceProblem::kMeaningStoresNothing},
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
  for (std::uint32_t i = 0; i <= Dictionary::kTableSize + 4; ++i)
    source += "w" + std::to_string(i) + "\tو\n";
  const CompiledSource compiled = CompileDictionarySource(source);
  ASSERT_EQ(compiled.diagnostics.size(), 1u);
  EXPECT_EQ(compiled.diagnostics[0].problem, SourceProblem::kTooManyEntries);
  EXPECT_EQ(compiled.diagnostics[0].line, Dictionary::kTableSize + 1);
  EXPECT_NE(compiled.diagnostics[0].message.find("of 53005"), std::string::npos)
      << compiled.diagnostics[0].message;
}

// What --fit keeps, found the slow way: every separator from the last, each
// beginning encoded in turn.
std::string FitByTryingEveryCut(std::string_view meaning, std::size_t limit) {
  std::vector<std::size_t> cuts;
  for (std::string_view separator : {"\u061B", "\u060C"})
    for (auto at = meaning.find(separator); at != std::string_view::npos;
         at = meaning.find(separator, at + 1))
      cuts.push_back(at);
  std::sort(cuts.rbegin(), cuts.rend());
  for (std::size_t cut : cuts) {
    std::string_view kept = meaning.substr(0, cut);
    while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
    if (kept.empty()) continue;
    std::string encoded = EncodeIranSystem(kept);
    if (encoded.size() <= limit) return encoded;
  }
  return "(none fits)";
}

TEST(DictionarySourceTest, FitKeepsWhatTryingEveryCutWouldKeep) {
  const std::vector<std::string> words = {"کتاب", "خوب", "لا", "Windows", "(الف)", "سلام دوست", "ی"};
  std::mt19937 rng(7);
  for (int round = 0; round < 60; ++round) {
    std::string meaning = round % 5 == 0 ? "؛ " : "";
    const int senses = 1 + static_cast<int>(rng() % 120);
    for (int i = 0; i < senses; ++i) {
      if (i > 0) meaning += rng() % 3 ? "؛ " : "، ";
      for (unsigned w = 0, n = 1 + rng() % 4; w < n; ++w)
        meaning += (w ? " " : "") + words[rng() % words.size()];
    }
    const std::string headword(1 + rng() % 120, 'h');
    const std::size_t limit = std::min<std::size_t>(255, 300 - headword.size());
    const CompiledSource fitted = CompileDictionarySource(headword + "\t" + meaning, {.fit = true});
    const std::string expected =
        EncodeIranSystem(meaning).size() <= limit ? EncodeIranSystem(meaning)
                                                  : FitByTryingEveryCut(meaning, limit);
    if (expected == "(none fits)") {
      EXPECT_TRUE(fitted.entries.empty()) << meaning;
    } else {
      ASSERT_EQ(fitted.entries.size(), 1u) << meaning;
      EXPECT_EQ(fitted.entries[0].Meaning, expected) << meaning;
    }
  }
}

TEST(DictionarySourceTest, BareCarriageReturnsEndLines) {
  const CompiledSource compiled =
      CompileDictionarySource("# made on an old system\rbook\tکتاب\rcar\tماشین\r");
  ASSERT_FALSE(compiled.HasErrors());
  EXPECT_EQ(Words(compiled), (std::vector<std::string>{"book", "car"}));
  EXPECT_EQ(compiled.lines, (std::vector<std::size_t>{2, 3}));
}

TEST(DictionarySourceTest, ABlankHeadwordWithAnEmptyMeaningIsIgnoredWithAWarning) {
  const CompiledSource compiled = CompileDictionarySource("a\tالف\n  \t\n\t \nb\tب\n");
  EXPECT_FALSE(compiled.HasErrors());
  EXPECT_EQ(Words(compiled), (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(compiled.diagnostics.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(compiled.diagnostics[i].line, i + 2);
    EXPECT_EQ(compiled.diagnostics[i].problem, SourceProblem::kBlankEntryIgnored);
  }
}

TEST(DictionarySourceTest, ALineLongerThanAnyEntryNeedsEndsTheSourceWithAnError) {
  const std::string long_line(kMaxLineBytes + 1, 'x');
  const CompiledSource compiled =
      CompileDictionarySource("a\tالف\n" + long_line + "\nb\tب\n");
  ASSERT_EQ(compiled.diagnostics.size(), 1u);
  EXPECT_EQ(compiled.diagnostics[0].line, 2u);
  EXPECT_EQ(compiled.diagnostics[0].problem, SourceProblem::kLineTooLong);
  EXPECT_EQ(Words(compiled), std::vector<std::string>{"a"}) << "nothing after it is read";

  const std::string just_fits = "c\t" + std::string(kMaxLineBytes - 2, ' ');
  for (const SourceDiagnostic& d : CompileDictionarySource(just_fits).diagnostics)
    EXPECT_NE(d.problem, SourceProblem::kLineTooLong) << "a line of exactly the bound is read";

#ifndef _WIN32  // Windows has no endless file like /dev/zero
  const int fd = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const CompiledSource endless = CompileDictionarySourceFile(fd);
  ::close(fd);
  ASSERT_EQ(endless.diagnostics.size(), 1u);
  EXPECT_EQ(endless.diagnostics[0].problem, SourceProblem::kLineTooLong);
#endif
}

}  // namespace
}  // namespace velnor
