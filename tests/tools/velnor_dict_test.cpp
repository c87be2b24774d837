// velnor-dict build, export and the Unicode columns of lookup and entry, run
// as a user runs them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "dictionary/file_system.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

#ifndef VELNOR_DICT_EXE
#error "VELNOR_DICT_EXE must name the velnor-dict executable"
#endif

namespace velnor {
namespace {

using testing::TempFolder;

using Result = testing::ProcessResult;

using testing::Contents;
class VelnorDictTest : public ::testing::Test {
 protected:
  Result Run(const std::vector<std::string>& args) {
    return testing::RunProcess(VELNOR_DICT_EXE, args);
  }
  std::string Path(const std::string& name) const { return (work_.path() / name).string(); }

  TempFolder work_;
};

using testing::Names;
// The columns of the first line of `text`.
std::vector<std::string> Columns(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  std::vector<std::string> columns;
  for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos;) {
    columns.emplace_back(line.substr(0, tab));
    line.remove_prefix(tab + 1);
  }
  columns.emplace_back(line);
  return columns;
}

const char kSource[] =
    "# test dictionary\n"
    "book\tکتاب؛ دفتر\n"
    "books\tکتاب‌ها\n"
    "café\tکافه\n"
    "slash\tالف\\ب\n"
    "Windows\tویندوز (Windows XP)\n";

TEST_F(VelnorDictTest, ABuildWithErrorsNamesTheirLinesAndLeavesTheOldDictionary) {
  work_.Write("src.tsv", "good\tخوب\nno tab\nfine\tخوب\ncoffee\tcafé\n");
  std::filesystem::create_directory(Path("out"));
  work_.Write("out/Data.Idx", "old index");
  work_.Write("out/Data.dat", "old data");

  const Result r = Run({"build", Path("src.tsv"), Path("out")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("src.tsv:2: error: no tab"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("src.tsv:4: error: meaning: U+00E9"), std::string::npos) << r.err;
  EXPECT_EQ(Contents(Path("out/Data.Idx")), "old index");
  EXPECT_EQ(Contents(Path("out/Data.dat")), "old data");
  EXPECT_EQ(Names(Path("out")), (std::set<std::string>{"Data.Idx", "Data.dat"}));

  EXPECT_EQ(Run({"build", Path("src.tsv"), Path("new")}).status, 1);
  EXPECT_FALSE(std::filesystem::exists(Path("new"))) << "a failed build creates no folder";
}

TEST_F(VelnorDictTest, StandInsAreWarningsAndWithStrictErrors) {
  work_.Write("src.tsv", "a\tیک؛ دو\nb\tتأیید\nc\tخوب\ner\tاِ، اوم\n");
  const Result warned = Run({"build", Path("src.tsv"), Path("out")});
  EXPECT_EQ(warned.status, 0) << warned.err;
  EXPECT_NE(warned.err.find("src.tsv: warning: U+061B '؛' is written as ';' in 1 entry (line 1 \"a\")"),
            std::string::npos)
      << warned.err;
  EXPECT_NE(warned.err.find("warning: U+0623"), std::string::npos) << warned.err;
  // A vowel mark has no code: left out, the word reads as a bare alef.
  EXPECT_NE(warned.err.find("warning: U+0650 '\u0650' is left out in 1 entry (line 4 \"er\")"),
            std::string::npos)
      << warned.err;
  EXPECT_TRUE(std::filesystem::exists(Path("out/Data.Idx")));

  const Result strict = Run({"build", "--strict", Path("src.tsv"), Path("strict")});
  EXPECT_EQ(strict.status, 1);
  EXPECT_NE(strict.err.find("src.tsv: error: U+061B"), std::string::npos) << strict.err;
  EXPECT_NE(strict.err.find("src.tsv: error: U+0650"), std::string::npos) << strict.err;
  EXPECT_NE(strict.err.find("3 errors"), std::string::npos) << strict.err;
  EXPECT_FALSE(std::filesystem::exists(Path("strict/Data.Idx")));

  work_.Write("clean.tsv", "c\tخوب، بد\n");
  const Result clean = Run({"build", "--strict", Path("clean.tsv"), Path("clean")});
  EXPECT_EQ(clean.status, 0) << clean.err;
  EXPECT_EQ(clean.err, "");
}

TEST_F(VelnorDictTest, FitWarnsAndBuilds) {
  std::string meaning;
  for (int i = 0; i < 40; ++i) meaning += (i ? "؛ " : "") + std::string("کتاب خوب");
  work_.Write("src.tsv", "long\t" + meaning + "\n");
  EXPECT_EQ(Run({"build", Path("src.tsv"), Path("out")}).status, 1);
  const Result r = Run({"build", "--fit", Path("src.tsv"), Path("out")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("src.tsv:1: warning: meaning shortened from 398 to 248 bytes"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Contents(Path("out/Data.Idx")).size(), 8u);
}

TEST_F(VelnorDictTest, LookupAndEntryShowMeaningsInUnicode) {
  work_.Write("src.tsv", kSource);
  ASSERT_EQ(Run({"build", Path("src.tsv"), Path("out")}).status, 0);

  const Result human = Run({"lookup", "--dict", Path("out"), "books", "café"});
  EXPECT_EQ(human.status, 0);
  EXPECT_EQ(human.out, "books  [2]\n    کتاب‌ها\ncafé  [3]\n    کافه\n");

  const Result tsv = Run({"lookup", "--dict", Path("out"), "--tsv", "slash", "windows"});
  const auto slash = Columns(tsv.out);
  ASSERT_EQ(slash.size(), 6u) << tsv.out;
  EXPECT_EQ(slash[4], "الف\\\\ب") << "a backslash is escaped, the UTF-8 is not";
  EXPECT_EQ(slash[5], "exact");
  const auto windows = Columns(tsv.out.substr(tsv.out.find('\n') + 1));
  ASSERT_EQ(windows.size(), 6u);
  EXPECT_EQ(windows[4], "ویندوز (Windows XP)");

  const Result entry = Run({"entry", "--dict", Path("out"), "--tsv", "3"});
  const auto columns = Columns(entry.out);
  ASSERT_EQ(columns.size(), 4u) << entry.out;
  EXPECT_EQ(columns[1], "caf\\xe9") << "stored headwords stay escaped bytes";
  EXPECT_EQ(columns[3], "کافه");
}

// Names that no Windows code page holds whole reach the files as they are.
TEST_F(VelnorDictTest, FileNamesInAnyScriptWork) {
  const auto source = work_.Write("منبع.tsv", kSource);
  const auto folder = work_.path() / files::PathFromText("واژه‌نامه café");
  const Result build = Run({"build", source.string(), folder.string()});
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(Names(folder), (std::set<std::string>{"Data.Idx", "Data.dat"}));

  const Result human = Run({"lookup", "--dict", folder.string(), "books"});
  EXPECT_EQ(human.status, 0) << human.err;
  EXPECT_EQ(human.out, "books  [2]\n    کتاب‌ها\n");

  const auto absent = folder / files::PathFromText("نیست");
  const Result missing = Run({"lookup", "--dict", absent.string(), "book"});
  EXPECT_NE(missing.err.find(absent.string()), std::string::npos)
      << "a message names the folder as given: " << missing.err;
}

TEST_F(VelnorDictTest, ExportGivesASourceThatBuildsTheSameFiles) {
  work_.Write("src.tsv", kSource);
  ASSERT_EQ(Run({"build", Path("src.tsv"), Path("first")}).status, 0);

  const Result exported = Run({"export", Path("first")});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out.substr(exported.out.find('\n') + 1),
            "book\tکتاب; دفتر\n"  // the Arabic semicolon has no code of its own
            "books\tکتاب‌ها\n"
            "café\tکافه\n"
            "slash\tالف\\ب\n"
            "Windows\tویندوز (Windows XP)\n");

  ASSERT_EQ(Run({"export", Path("first"), "-o", Path("exported.tsv")}).status, 0);
  EXPECT_EQ(Contents(Path("exported.tsv")), exported.out);
  ASSERT_EQ(Run({"build", Path("exported.tsv"), Path("second")}).status, 0);
  EXPECT_EQ(Contents(Path("second/Data.Idx")), Contents(Path("first/Data.Idx")));
  EXPECT_EQ(Contents(Path("second/Data.dat")), Contents(Path("first/Data.dat")));
}

TEST_F(VelnorDictTest, ExitStatusesSayWhatWentWrong) {
  EXPECT_EQ(Run({"build", Path("only-one")}).status, 2);
  EXPECT_EQ(Run({"build", "--bogus", Path("a"), Path("b")}).status, 2);
  EXPECT_EQ(Run({"export"}).status, 2);
  EXPECT_EQ(Run({"export", Path("no-such-folder")}).status, 2);
  const Result missing = Run({"build", Path("missing.tsv"), Path("out")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace velnor
