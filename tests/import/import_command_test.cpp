// velnor-dict import run as a user runs it: what it builds is what lookup
// then finds, damaged sources leave OUTDIR alone, and a real dictionary that
// no one here wrote comes in whole.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>

#include "dictionary/dictionary.h"
#include "dictionary/find_word.h"
#include "dictionary/word_text.h"
#include "foreign_files.h"
#include "support/run_process.h"
#include "support/temp_folder.h"
#include "text/iran_system_codec.h"
#include "text/windows_1252.h"

#ifndef VELNOR_DICT_EXE
#error "VELNOR_DICT_EXE must name the velnor-dict executable"
#endif

namespace velnor {
namespace {

using testing::TempFolder;
using testing::TypedField;

using testing::Contents;
// Runs the built executable with `args` and hands it `input`. The tests judge a run by its exit
// status, output and error text: 0 for success, 1 for a source that is refused, damaged or absent,
// 2 for a misused command line.
testing::ProcessResult VelnorDict(const std::vector<std::string>& args, std::string_view input = {}) {
  return testing::RunProcess(VELNOR_DICT_EXE, args, input);
}

// Keeps empty parts, so text that ends in the separator yields a last empty part: "a\nb\n" gives
// "a", "b" and "". The line counts checked below are one higher than the number of lines for that
// reason.
std::vector<std::string> Split(std::string_view text, char at) {
  std::vector<std::string> parts;
  for (;;) {
    const auto end = text.find(at);
    parts.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

// The Arabic semicolon and a space, expected between two senses that the source had on separate
// lines, in separate paragraphs or under separate numbers.
const std::string kSep = "\u061B ";

struct Source {
  std::string what;
  // Writes the files into the given folder and returns the one to name on the command line. Being
  // a function, it lets each test write a fresh copy into its own temporary folder.
  std::function<std::filesystem::path(const std::filesystem::path&)> write;
  // The headword is the one the built dictionary must hold, which need not be the source's index
  // key: the dictd source indexes "go" and expects "Go". The order matters too, since lookup's
  // answers are compared by position.
  std::vector<std::pair<std::string, std::string>> expected;  // headword, meaning
};

std::vector<Source> Sources() {
  std::vector<Source> sources;
  // The simplest layout: one plain text field per entry. The newline in the first meaning must
  // come out as a sense separator, and the accented headword takes a byte above 0x7F once stored.
  sources.push_back({"StarDict m", [](const auto& folder) {
                       return testing::MakeStarDict({{"book", "کتاب\nدفتر"}, {"Caf\u00E9", "کافه"}, {"house", "خانه"}}, {})
                           .Write(folder, "a");
                     },
                     {{"book", "کتاب" + kSep + "دفتر"}, {"Caf\u00E9", "کافه"}, {"house", "خانه"}}});
  sources.push_back({"StarDict x/h/g typed, 64-bit, .idx.gz, .dict.dz, .syn", [](const auto& folder) {
                       // Synonyms point at entries by index from 0, so "home" with index 1 must
                       // get the meaning of "house". With an empty sametypesequence every field
                       // names its own type.
                       testing::StarDictLayout layout{.offsets64 = true, .gzip_idx = true, .dictzip = true,
                                                      .sametypesequence = "", .synonyms = {{"home", 1}}};
                       // The 't' field of "bird" and the 'P' field of "water" must leave no trace
                       // in the meaning, nor may the <k> element that only repeats the headword.
                       return testing::MakeStarDict(
                                  {{"bird", TypedField('t', "bɜːd") + TypedField('x', "<k>bird</k><def>پرنده</def>")},
                                   {"house", TypedField('h', "<p>خانه</p><p>سرا</p>")},
                                   {"water", TypedField('g', "<b>آب</b>") + TypedField('P', "png")}},
                                  layout)
                           .Write(folder, "b");
                     },
                     {{"bird", "پرنده"}, {"house", "خانه" + kSep + "سرا"}, {"water", "آب"},
                      {"home", "خانه" + kSep + "سرا"}}});
  sources.push_back({"dictd .dict.dz", [](const auto& folder) {
                       // The first line of each definition supplies the headword, without the
                       // pronunciation in slashes or brackets; the sense numbers "1. " and "2. "
                       // must go as well.
                       return testing::MakeDictd({{"go", "Go /ɡəʊ/\n1. رفتن\n2. شدن\n"},
                                                  {"ice cream", "Ice cream [aɪs]\nبستنی\n"}},
                                                 true)
                           .Write(folder, "c");
                     },
                     {{"Go", "رفتن" + kSep + "شدن"}, {"Ice cream", "بستنی"}}});
  return sources;
}

TEST(ImportCommandTest, WhatIsImportedIsWhatLookupFinds) {
  for (const Source& source : Sources()) {
    TempFolder work;
    const auto file = source.write(work.path());
    const auto out = work.path() / "out";
    const auto imported = VelnorDict({"import", file.string(), out.string()});
    ASSERT_EQ(imported.status, 0) << source.what << ": " << imported.err;
    // Synonyms count as built entries: the second source has three entries and one synonym, so its
    // report must say "4 built".
    EXPECT_NE(imported.err.find(std::to_string(source.expected.size()) + " built"), std::string::npos)
        << imported.err;

    std::string words;
    for (const auto& [headword, meaning] : source.expected) words += headword + "\n";
    const auto looked_up = VelnorDict({"lookup", "--dict", out.string(), "--tsv"}, words);
    ASSERT_EQ(looked_up.status, 0) << looked_up.err;
    const auto lines = Split(looked_up.out, '\n');
    // One answer line per word asked, plus the empty part after the last newline. Stopping here on
    // a mismatch keeps the indexing below within range.
    ASSERT_EQ(lines.size(), source.expected.size() + 1) << looked_up.out;
    for (std::size_t i = 0; i < source.expected.size(); ++i) {
      const auto columns = Split(lines[i], '\t');
      ASSERT_EQ(columns.size(), 6u) << lines[i];
      // The last column tells how the word was found. Requiring "exact" shows that the headword
      // itself was built, not that lookup settled for something else.
      EXPECT_EQ(columns[5], "exact") << lines[i];
      const auto& [headword, meaning] = source.expected[i];
      // Rebuilds the headword as the TSV shows it, where Windows-1252 bytes from 0x80 up become a
      // backslash, x and two hex digits: the last letter of "Café" is 0xE9, so the column reads
      // Caf\xe9.
      std::string stored;
      for (char c : EncodeWindows1252(headword)) {
        // Where char is signed, such a byte is negative and would never compare as 0x80 or more;
        // the cast makes the test hold on every platform.
        if (static_cast<unsigned char>(c) >= 0x80) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
          stored += hex;
        } else {
          stored += c;
        }
      }
      EXPECT_EQ(columns[2], stored) << source.what;
      EXPECT_EQ(columns[4], NormalisePersian(meaning)) << source.what << ": " << headword;
    }
  }
}

TEST(ImportCommandTest, ToTsvWritesASourceThatBuildsTheSameFiles) {
  for (const Source& source : Sources()) {
    TempFolder work;
    const auto file = source.write(work.path());
    // `direct` is built straight from the foreign source, `built` by way of the TSV. Both files
    // are compared byte for byte, so a lost entry, a changed order or an altered character on the
    // way through the TSV would show.
    const auto direct = work.path() / "direct", built = work.path() / "built";
    const auto tsv = work.path() / "x.tsv";
    ASSERT_EQ(VelnorDict({"import", file.string(), direct.string()}).status, 0);
    const auto to_tsv = VelnorDict({"import", "--to-tsv", tsv.string(), file.string()});
    ASSERT_EQ(to_tsv.status, 0) << to_tsv.err;
    ASSERT_EQ(VelnorDict({"build", tsv.string(), built.string()}).status, 0);
    for (const char* name : {"Data.Idx", "Data.dat"})
      EXPECT_EQ(Contents(direct / name), Contents(built / name)) << source.what << " " << name;
  }
}

TEST(ImportCommandTest, ADamagedSourceIsAnErrorAndLeavesOutdirAsItWas) {
  TempFolder work;
  const auto good = testing::MakeStarDict({{"book", "کتاب"}, {"house", "خانه"}}, {});
  const auto out = work.path() / "out";
  // A good import comes first so that OUTDIR holds real files; their bytes are what each failed
  // import afterwards must leave in place.
  ASSERT_EQ(VelnorDict({"import", good.Write(work.path(), "good").string(), out.string()}).status, 0);
  const std::string index = Contents(out / "Data.Idx"), data = Contents(out / "Data.dat");

  auto bad = good;
  // Only the count is made false; the index still holds two entries. The 11 is the length of
  // "wordcount=2", and the new text is equally long, so nothing after it moves.
  bad.ifo.replace(bad.ifo.find("wordcount=2"), 11, "wordcount=9");
  const auto file = bad.Write(work.path(), "bad");
  const auto result = VelnorDict({"import", file.string(), out.string()});
  EXPECT_EQ(result.status, 1);
  // The message must name the .idx, where the mismatch was found, although the command line named
  // the .ifo.
  EXPECT_NE(result.err.find((work.path() / "bad.idx").string() + ": holds 2 entries"), std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("nothing written"), std::string::npos) << result.err;
  EXPECT_EQ(Contents(out / "Data.Idx"), index);
  EXPECT_EQ(Contents(out / "Data.dat"), data);
  EXPECT_EQ(VelnorDict({"import", (work.path() / "none.ifo").string(), out.string()}).status, 1);
  EXPECT_EQ(Contents(out / "Data.Idx"), index);
}

TEST(ImportCommandTest, SkipsAreReportedAndStrictStops) {
  TempFolder work;
  // Two entries are usable and two are not: the capital omega has no place in Windows-1252, which
  // headwords need, and the snowman has none in the code page of the meanings.
  const auto file = testing::MakeStarDict(
      {{"book", "کتاب"}, {"\u03A9mega", "امگا"}, {"house", "خانه"}, {"snow", "برف \u2603"}}, {})
                        .Write(work.path(), "m");
  const auto out = work.path() / "out";
  const auto lenient = VelnorDict({"import", file.string(), out.string()});
  EXPECT_EQ(lenient.status, 0) << lenient.err;
  EXPECT_NE(lenient.err.find("4 read, 2 built, 2 skipped"), std::string::npos) << lenient.err;
  // Entries are numbered from 1, so the second of the four is "entry 2". Skips are grouped by
  // reason, each with its count and the entries concerned below it.
  EXPECT_NE(lenient.err.find("skipped 1: headword not in Windows-1252\n    m.idx entry 2: \u03A9mega"),
            std::string::npos) << lenient.err;
  EXPECT_NE(lenient.err.find("skipped 1: meaning with a character the code page lacks\n    m.idx entry 4: snow"),
            std::string::npos) << lenient.err;

  // A folder of its own, not yet created, so that its absence afterwards proves the strict run
  // wrote nothing.
  const auto strict_out = work.path() / "strict";
  const auto strict = VelnorDict({"import", "--strict", file.string(), strict_out.string()});
  EXPECT_EQ(strict.status, 1);
  EXPECT_NE(strict.err.find("m.idx entry 2: \"\u03A9mega\": headword not in Windows-1252"), std::string::npos)
      << strict.err;
  EXPECT_FALSE(std::filesystem::exists(strict_out));
}

TEST(ImportCommandTest, UsageErrors) {
  // In turn: no source, a source without OUTDIR, one name too many, and one name too many after
  // --to-tsv FILE. All must end with 2, which scripts can tell from the 1 of a bad source.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"import"}, {"import", "only-source"}, {"import", "a", "b", "c"},
        {"import", "--to-tsv", "x.tsv", "a", "b"}})
    EXPECT_EQ(VelnorDict(args).status, 2) << args.size();
  EXPECT_NE(
      VelnorDict({"--help"})
          .out.find(
              "import [--fit] [--strict] [--keep-first] (SOURCE OUTDIR | --to-tsv FILE SOURCE)"),
      std::string::npos);
}

// More usable entries than a dictionary holds: an error saying how many would
// be left out, as build refuses such a source, unless --keep-first is given.
TEST(ImportCommandTest, MoreThanADictionaryHoldsIsRefusedUnlessKeepFirst) {
  TempFolder work;
  // 53000 single words fill a dictionary exactly, and two phrases make 53002. One phrase stands
  // eleventh, so plainly cutting the list after 53000 entries would lose w52999; finding that word
  // later shows that the phrases were dropped instead.
  std::vector<testing::StarDictEntry> entries;
  for (int i = 0; i < 53000; ++i) {
    char word[16];
    std::snprintf(word, sizeof word, "w%05d", i);
    entries.push_back({word, "م"});
  }
  // Phrases go first when something must.
  entries.insert(entries.begin() + 10, {"left out one", "م"});
  entries.push_back({"left out two", "م"});
  const auto file = testing::MakeStarDict(entries, {}).Write(work.path(), "big");
  const auto out = work.path() / "out";
  // Fills OUTDIR from a small source, so that the refusals below have something they could wrongly
  // overwrite.
  ASSERT_EQ(VelnorDict({"import", Sources()[0].write(work.path()).string(), out.string()}).status,
            0);
  const std::string index = Contents(out / "Data.Idx");
  const auto tsv = work.path() / "big.tsv";

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"import", file.string(), out.string()},
        {"import", "--strict", file.string(), out.string()},
        {"import", "--to-tsv", tsv.string(), file.string()}}) {
    const auto refused = VelnorDict(args);
    EXPECT_EQ(refused.status, 1) << args[1];
    EXPECT_NE(
        refused.err.find(file.string() + ": 2 usable entries past the 53000 a dictionary "
                                         "holds would be left out; nothing written (--keep-first"),
        std::string::npos)
        << refused.err;
  }
  EXPECT_EQ(Contents(out / "Data.Idx"), index);
  EXPECT_FALSE(std::filesystem::exists(tsv));

  const auto kept = VelnorDict({"import", "--keep-first", file.string(), out.string()});
  ASSERT_EQ(kept.status, 0) << kept.err;
  // Entries left out for want of room are reported as skipped: 53000 built and 2 skipped make the
  // 53002 read.
  EXPECT_NE(kept.err.find("53002 read, 53000 built, 2 skipped; written to"), std::string::npos)
      << kept.err;
  const auto looked_up =
      VelnorDict({"lookup", "--dict", out.string(), "--tsv"}, "w00000\nw52999\nleft out one\n");
  const auto lines = Split(looked_up.out, '\n');
  ASSERT_EQ(lines.size(), 4u) << looked_up.out;
  EXPECT_EQ(Split(lines[0], '\t').back(), "exact");
  EXPECT_EQ(Split(lines[1], '\t').back(), "exact");
  // A word that is absent still gets its answer line, which is why four parts are expected above,
  // but not marked "exact".
  EXPECT_NE(Split(lines[2], '\t').back(), "exact") << lines[2];
  ASSERT_EQ(VelnorDict({"import", "--keep-first", "--to-tsv", tsv.string(), file.string()}).status,
            0);
  // 53000 lines and the empty part after the last newline, so the TSV holds just the kept entries,
  // one to a line.
  EXPECT_EQ(Split(Contents(tsv), '\n').size(), 53001u);
}

// The English-Arabic FreeDict dictionary, dictd format, from Debian.
const std::filesystem::path kFreedict = "/usr/share/dictd/freedict-eng-ara";

// The test's own reading of the dictd files: the first definition indexed
// under `key`, its headword line dropped and its numbered lines joined.
std::string FreedictMeaning(const std::string& dict, const std::string& index, const std::string& key) {
  // Most significant digit first, each worth its place in the alphabet: "BA" is 1 * 64 + 0 = 64.
  auto number = [](std::string_view digits) {
    std::uint64_t value = 0;
    const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (char c : digits) value = value * 64 + alphabet.find(c);
    return value;
  };
  for (const std::string& line : Split(index, '\n')) {
    const auto columns = Split(line, '\t');
    // Index lines hold key, offset and size between tabs. The column count also passes over the
    // empty part after the last newline, which has no offset to read.
    if (columns.size() < 3 || columns[0] != key) continue;
    const std::string text = dict.substr(number(columns[1]), number(columns[2]));
    std::string joined;
    const auto lines = Split(text, '\n');
    for (std::size_t i = 1; i < lines.size(); ++i) {
      std::string sense = lines[i];
      const auto dot = sense.find(". ");
      // Cuts a number only when everything before the first ". " is digits: "12. x" becomes "x",
      // while "e.g. x" stays whole. Without dot > 0, a line that starts with ". " would count as
      // numbered.
      if (dot != std::string::npos && dot > 0 && sense.find_first_not_of("0123456789") == dot)
        sense = sense.substr(dot + 2);
      // Skipped before joining, so that blank lines and the part after the last newline add no
      // stray separator.
      if (sense.empty()) continue;
      joined += (joined.empty() ? "" : kSep) + sense;
    }
    return joined;
  }
  return {};
}

// Reads a .dict.dz through zlib alone, since dictzip files are valid gzip. The expected meanings
// thus owe nothing to the importer's own inflating.
std::string Gunzip(const std::filesystem::path& file) {
#ifdef _WIN32
  gzFile in = gzopen_w(file.c_str(), "rb");  // a wide name
#else
  gzFile in = gzopen(file.c_str(), "rb");
#endif
  std::string out;
  char buffer[1 << 16];
  // gzread returns the bytes it produced, 0 at the end and a negative number on an error; the loop
  // ends on either of the last two.
  int n;
  while ((n = gzread(in, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
  gzclose(in);
  return out;
}

TEST(ImportCommandTest, TheFreeDictEnglishArabicDictionaryComesInWhole) {
  const auto index_file = kFreedict.string() + ".index";
  if (!std::filesystem::exists(index_file))
    GTEST_SKIP() << "needs the Debian package dict-freedict-eng-ara (" << index_file << ")";
  TempFolder work;
  const auto out = work.path() / "ara";
  const auto refused = VelnorDict({"import", index_file, out.string()});
  EXPECT_EQ(refused.status, 1);
  // 34301 past the 53000 means 87301 usable entries of the 87424 read, so 123 are unusable in
  // themselves. The counts are exact and hold for one content of the package.
  EXPECT_NE(refused.err.find(": 34301 usable entries past the 53000"), std::string::npos)
      << refused.err;
  const auto imported = VelnorDict({"import", "--keep-first", index_file, out.string()});
  ASSERT_EQ(imported.status, 0) << imported.err;
  std::cerr << imported.err;
  EXPECT_NE(imported.err.find("(dictd): 87424 read, 53000 built"), std::string::npos) << imported.err;

  const std::string dict = Gunzip(kFreedict.string() + ".dict.dz");
  const std::string index = Contents(index_file);
  Dictionary dictionary;
  dictionary.OpenDictionary(out);
  int compared = 0;
  for (const char* word : {"house", "water", "book", "go", "about", "good", "man", "day", "school",
                           "tree", "city", "work", "friend", "sun", "eat", "bread", "night", "child"}) {
    const std::string expected = FreedictMeaning(dict, index, word);
    // An empty result means the key is not in the index; going on would compare the import with
    // nothing.
    ASSERT_FALSE(expected.empty()) << word;
    const FoundWord found = FindWordOrBaseForm(dictionary, word);
    // The search may answer with a base form, so the entry found is checked to be the word itself,
    // in lower case because headwords may be capitalised.
    EXPECT_EQ(LowerAscii(found.entry.Word), word);
    EXPECT_EQ(DecodeIranSystem(found.entry.Meaning), NormalisePersian(expected)) << word;
    ++compared;
  }
  EXPECT_EQ(compared, 18);
}

}  // namespace
}  // namespace velnor
