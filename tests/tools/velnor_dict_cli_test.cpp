// Drives the built velnor-dict program as scripts and users do.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/find_word.h"
#include "dictionary/lookup_key.h"
#include "support/dictionary_fixture.h"
#include "support/run_process.h"

#ifndef VELNOR_DICT_PROGRAM
#error "VELNOR_DICT_PROGRAM must name the built velnor-dict"
#endif

namespace velnor {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::TempFolder;
using testing::WriteDictionary;

const fs::path kProgram = VELNOR_DICT_PROGRAM;

ProcessResult RunDict(const std::vector<std::string>& args, std::string_view input = {}) {
  return testing::RunProcess(kProgram, args, input);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string_view::npos;
       start = end + 1)
    parts.emplace_back(text.substr(start, end - start));
  parts.emplace_back(text.substr(start));
  return parts;
}

// The lines of `out`, which must end with a line break.
std::vector<std::string> Lines(const std::string& out) {
  if (out.empty()) return {};
  EXPECT_EQ(out.back(), '\n') << "output ends mid-line";
  auto lines = Split(std::string_view(out).substr(0, out.size() - 1), '\n');
  return lines;
}

// The first `n` tab-separated columns of `line`.  Columns after them are
// allowed: the format may grow at its end, never in its middle.
std::vector<std::string> LeadingColumns(const std::string& line, std::size_t n) {
  auto columns = Split(line, '\t');
  EXPECT_GE(columns.size(), n) << "too few columns in: " << line;
  columns.resize(n);
  return columns;
}

// Headwords and meanings that need every rule of the --tsv escaping.
std::vector<TDicWord> EscapingEntries() {
  return {{"0", "zero"},
          {"A\\B", std::string("\x00\x0a\x7f\x80\xff", 5)},
          {"Caf\xe9", "\x91\xa4"},
          {"tab\tword", ""},
          {"zebra", "A"}};
}

class CliTsvTest : public ::testing::Test {
 protected:
  CliTsvTest() { WriteDictionary(folder_, EscapingEntries()); }
  std::string Dict() const { return folder_.path().string(); }

  TempFolder folder_;
};

TEST_F(CliTsvTest, LookupPrintsNumberNormalisedWordHeadwordAndHexMeaning) {
  struct Case {
    std::string typed;
    std::vector<std::string> columns;
  };
  const Case cases[] = {
      {"a\\b", {"2", R"(a\\b)", R"(A\\B)", "000a7f80ff"}},
#ifndef _WIN32  // Windows passes arguments as UTF-16, which holds no byte that is not UTF-8
      {"(CAF\xe9),", {"3", R"(caf\xe9)", R"(Caf\xe9)", "91a4"}},
#endif
      {"Tab\tWord", {"4", R"(tab\x09word)", R"(tab\x09word)", ""}},
      {"zebras", {"5", "zebras", "zebra", "41"}},
      {"cab", {"3", "ca", R"(Caf\xe9)", "91a4"}},
  };
  // --literal: the plain search, whose normalised word may differ from the headword.
  std::vector<std::string> args{"lookup", "--dict", Dict(), "--tsv", "--literal", "--"};
  for (const Case& c : cases) args.push_back(c.typed);

  const ProcessResult r = RunDict(args);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), std::size(cases)) << r.out;
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(LeadingColumns(lines[i], 4), cases[i].columns) << "typed: " << cases[i].typed;

  // Without it, a plural whose singular is a headword gives the singular.
  const ProcessResult based = RunDict({"lookup", "--dict", Dict(), "--tsv", "zebras"});
  ASSERT_EQ(based.status, 0) << based.err;
  EXPECT_EQ(LeadingColumns(Lines(based.out).at(0), 4),
            (std::vector<std::string>{"5", "zebra", "zebra", "41"}));
}

TEST_F(CliTsvTest, EntryPrintsNumberStoredHeadwordAndHexMeaning) {
  const ProcessResult r =
      RunDict({"entry", "--tsv", "--dict", Dict(), "2", "3", "0", "6", "53000"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::vector<std::string>> expected = {
      {"2", R"(A\\B)", "000a7f80ff"},
      {"3", R"(Caf\xe9)", "91a4"},
      {"0", "", ""},
      {"6", "", ""},
      {"53000", "", ""},
  };
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), expected.size()) << r.out;
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(LeadingColumns(lines[i], 3), expected[i]) << lines[i];
}

TEST_F(CliTsvTest, PeopleSeeTheHeadwordFound) {
  const ProcessResult r = RunDict({"lookup", "--dict", Dict(), "Zebras!"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("zebra"), std::string::npos) << r.out;
}

TEST(CliLookupTest, EmptyDictionaryFindsNothingButStillNormalises) {
  TempFolder folder;
  folder.Write("Data.Idx", "");
  folder.Write("Data.dat", "");
  const ProcessResult r =
      RunDict({"lookup", "--tsv", "--dict", folder.path().string(), " Hello, "});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 1u) << r.out;
  EXPECT_EQ(LeadingColumns(lines[0], 4), (std::vector<std::string>{"0", "hello", "", ""}));
}

TEST(CliLookupTest, StandardInputLooksUpEveryLineInOrderAsTheLibraryDoes) {
  TempFolder folder;
  const auto entries = testing::GeneratedEntries(3000);
  WriteDictionary(folder, entries);

  std::vector<std::string> words;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string& w = entries[i].Word;
    switch (i % 5) {
      case 0:
        words.push_back(w);
        break;
      case 1:
        words.push_back(" (" + w + ").");
        break;
      case 2:
        words.push_back(w + "zzq");
        break;  // a miss that shortens back
      case 3:
        words.push_back(w + "\r");
        break;  // a line from a Windows file
      case 4:
        words.push_back("");
        break;
    }
    words.push_back(w);
  }
  std::string input;
  for (const auto& w : words) input += w + "\n";
  input.pop_back();  // the last line has no line break and still counts

  const ProcessResult r = RunDict({"lookup", "--tsv", "--dict", folder.path().string()}, input);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), words.size());

  Dictionary dictionary;
  dictionary.OpenDictionary(folder.path());
  for (std::size_t i = 0; i < words.size(); ++i) {
    const FoundWord found = FindWordOrBaseForm(dictionary, LookupKey(words[i]));
    const std::vector<std::string> expected = {std::to_string(found.index), found.word,
                                               found.entry.Word};
    ASSERT_EQ(LeadingColumns(lines[i], 3), expected) << "line " << i + 1 << ": " << words[i];
    ASSERT_EQ(lines[i].substr(lines[i].rfind('\t') + 1), MatchKindName(found.match))
        << "line " << i + 1 << ": " << words[i];
  }
}

TEST(CliLookupTest, SaysHowEachEntryMatches) {
  TempFolder folder;
  WriteDictionary(folder, {{"do", "\x91"}, {"email", "\x92"}, {"me", "\x93"}, {"play", "\x94"}});
  struct Case { std::string typed, tsv_end, human; };
  const Case cases[] = {
      {"email", "\texact", "email  [2]\n"},
      {"e-mail", "\texact", "email  [2]\n"},
      {"played", "\tbase form", "play  [4]  base form of \"played\"\n"},
      {"don\u2019t", "\tbase form", "do  [1]  base form of \"don\u2019t\"\n"},
      {"Mexico", "\tnearest", "me  [3]  nearest entry: \"Mexico\" is not in the dictionary\n"},
      {"play-off", "\tpart", "play  [4]  part of \"play-off\", which is not in the dictionary\n"},
      {"NHS", "0\tnhs\t\t\t\tnone", "\"NHS\": not found\n"},
      {"\u06a9\u062a\u0627\u0628", "\t\t\t\t\tnone", "\"\u06a9\u062a\u0627\u0628\": not found (no Latin letter)\n"},
  };
  for (const Case& c : cases) {
    const ProcessResult tsv = RunDict({"lookup", "--tsv", "--dict", folder.path().string(), c.typed});
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    EXPECT_TRUE(tsv.out.ends_with(c.tsv_end + "\n")) << c.typed << ": " << tsv.out;
    const ProcessResult human = RunDict({"lookup", "--dict", folder.path().string(), c.typed});
    EXPECT_TRUE(human.out.starts_with(c.human)) << c.typed << ": " << human.out;
  }
}

TEST(CliDictFolderTest, DefaultsToTheFolderOfTheProgramNotTheCurrentOne) {
  TempFolder program_folder, current_folder;
  const fs::path copy = program_folder.path() / "velnor-dict";
  fs::copy_file(kProgram, copy);
  WriteDictionary(program_folder, testing::ExampleEntries());
  WriteDictionary(current_folder, {{"abbot", "wrong"}});

  const ProcessResult r =
      testing::RunProcess(copy, {"lookup", "--tsv", "Abbot"}, "", current_folder.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 1u) << r.out;
  EXPECT_EQ(LeadingColumns(lines[0], 4),
            (std::vector<std::string>{"7", "abbot", "abbot", "6d37"}));  // "m7"

  const ProcessResult info = testing::RunProcess(copy, {"info"}, "", current_folder.path());
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find(program_folder.path().string()), std::string::npos) << info.out;
  EXPECT_NE(info.out.find(" 8\n"), std::string::npos) << info.out;
}

TEST(CliDictFolderTest, FolderWithoutIndexIsNamedAndGivesStatus2) {
  TempFolder without_index;
  without_index.Write("Data.dat", "abbot");
  TempFolder program_alone;
  const fs::path copy = program_alone.path() / "velnor-dict";
  fs::copy_file(kProgram, copy);

  struct Case {
    fs::path program;
    std::vector<std::string> args;
    fs::path folder;
  };
  const std::string dict = without_index.path().string();
  const Case cases[] = {
      {kProgram, {"lookup", "--dict", dict, "word"}, without_index.path()},
      {kProgram, {"lookup", "--dict", dict}, without_index.path()},
      {kProgram, {"entry", "--dict", dict, "1"}, without_index.path()},
      {kProgram, {"info", "--dict", dict}, without_index.path()},
      {copy, {"lookup", "word"}, program_alone.path()},
  };
  for (const Case& c : cases) {
    const ProcessResult r = testing::RunProcess(c.program, c.args, "word\n");
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_NE(r.err.find(c.folder.string()), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.args[0];
  }
}

TEST(CliArgumentsTest, BadArgumentsGiveUsageAndStatus2) {
  TempFolder folder;
  WriteDictionary(folder, testing::ExampleEntries());
  const std::string dict = folder.path().string();
  const std::vector<std::string> cases[] = {
      {},
      {"frobnicate"},
      {"--frobnicate"},
      {"lookup", "--dict", dict, "--bogus", "word"},
      {"lookup", "--dict"},
      {"entry", "--dict", dict},
      {"entry", "--dict", dict, "x1"},
      {"entry", "--dict", dict, "1x"},
      {"entry", "--dict", dict, "99999999999"},
      {"info", "--dict", dict, "extra"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    const ProcessResult r = RunDict(args);
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_NE(r.err.find("usage"), std::string::npos) << shown << "\n" << r.err;
    EXPECT_EQ(r.out, "") << shown;
  }
}

TEST(CliArgumentsTest, HelpDescribesEveryCommandAndVersionNamesIt) {
  // Each command's own help tells what it does, stand-ins and --strict included.
  const ProcessResult build_help = RunDict({"build", "--help"});
  EXPECT_EQ(build_help.status, 0) << build_help.err;
  for (const char* needle : {"usage: velnor-dict build [--fit] [--strict]", "stand-in", "--strict makes"})
    EXPECT_NE(build_help.out.find(needle), std::string::npos) << needle << "\n" << build_help.out;
  EXPECT_EQ(RunDict({"lookup", "--help"}).out.find("usage: velnor-dict lookup"), 0u);
  const ProcessResult help = RunDict({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* needle : {"lookup", "entry", "info", "--tsv", "--dict"})
    EXPECT_NE(help.out.find(needle), std::string::npos) << needle;

  const ProcessResult version = RunDict({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "velnor-dict " VELNOR_VERSION_TEXT "\n");
}

}  // namespace
}  // namespace velnor
