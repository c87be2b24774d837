// The settings' checks and the plain INI reader, on every system (the
// Windows program reads its settings through them).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ini_cases.h"
#include "app/ini_text.h"
#include "app/settings.h"
#include "app/settings_file_cases.h"
#include "app/settings_ini.h"
#include "dictionary/path_kind.h"
#include "support/temp_folder.h"

namespace velnor::testing {
namespace {

namespace fs = std::filesystem;

// The class is empty and only carries the FileCase parameter. It has a name of its own because
// settings_test.cpp runs the same kFileCases through LoadSettingsFile; one table thus holds both
// readers to the same results.
class PlainSettingsFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(PlainSettingsFileTest, ReadsAsTheToolkitDoes) {
  CheckFileCase(GetParam(), ReadSettingsFile);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainSettingsFileTest, ::testing::ValuesIn(kFileCases));

TEST(PlainIniReader, ReadsWhatTheToolkitReads) {
  for (const IniCase& c : kIniCases) {
    const IniText ini = ParseIniText(c.text);
    EXPECT_EQ(ini.well_formed, c.well_formed) << c.what;
    // A malformed text is held only to its flag: which values the reader still makes of it is not
    // fixed here, so code must not count on them.
    if (c.well_formed) {
      EXPECT_EQ(ini.values, c.values) << c.what;
    }
  }
}

TEST(PlainIniReader, PassesOverAByteOrderMark) {
  // Notepad on Windows may begin a UTF-8 file with one.  (Qt 6.4 reads the
  // keys but calls such a file malformed.)
  const IniText ini = ParseIniText("\xEF\xBB\xBF[HotKeys]\r\nLookUp2=Ctrl+Alt+D\r\n");
  EXPECT_TRUE(ini.well_formed);
  // The key must come out without the three mark bytes and the value without the carriage return.
  // The outer parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_EQ(ini.values, (decltype(ini.values){{"HotKeys/LookUp2", "Ctrl+Alt+D"}}));
}

TEST(PlainIniWriter, WritesWhatTheToolkitWrites) {
  // The toolkit's file, but for the list, which the plain writer has no use for.
  std::map<std::string, std::string> values;
  // A value in the case table is optional, and one without a text stands for a list. Such entries
  // are skipped, so the map given to the writer holds plain texts only.
  for (const auto& [key, value] : kIniCases.front().values)
    if (value) values[key] = *value;
  std::string expected = kWrittenByTheToolkit;
  // Cuts the 16 characters of the list's line, its line end included, out of the toolkit's text.
  // Should that line ever be missing, find gives npos and erase throws, which fails the test.
  expected.erase(expected.find("List="), std::string("List=a b, \"c,d\"\n").size());
  EXPECT_EQ(IniTextOf(values), expected);
}

TEST(PlainIniWriter, EveryTextReadsBackUnchanged) {
  // Two of the literals are split because C++ would otherwise read the digits after the escape
  // into it. In both texts a hex digit follows a control byte, where a reader could take it for
  // part of a written escape. The nul text needs its length, 3 + 1 + 2 = 6, or the string would
  // end at the nul byte.
  for (const std::string& value : std::vector<std::string>{"",
                                                           " ",
                                                           "plain",
                                                           " lead",
                                                           "trail ",
                                                           "@at",
                                                           "@@two",
                                                           "a;b",
                                                           "a,b",
                                                           "a=b",
                                                           "q\"uote",
                                                           "back\\slash",
                                                           "tab\there",
                                                           "line\nend\r",
                                                           std::string("nul\0"
                                                                       "1f",
                                                                       6),
                                                           "\x01"
                                                           "2ab",
                                                           "\x7f\xc3\xa7",
                                                           "\"quoted\"",
                                                           "; comment",
                                                           "[section]"}) {
    const IniText ini = ParseIniText(IniTextOf({{"S/k", value}}));
    EXPECT_TRUE(ini.well_formed) << value;
    EXPECT_EQ(ini.values, (decltype(ini.values){{"S/k", value}})) << IniTextOf({{"S/k", value}});
  }
}

TEST(PlainSettingsFile, WhatIsWrittenIsReadBackAlike) {
  TempFolder folder;
  const fs::path file = folder.path() / "new" / "velnor-dictionary.conf";
  // Settings{0, 0, ""} has both hot keys off and must come back so, not as the defaults. The last
  // two folders hold a comma, a semicolon, an equals sign, quotes and a trailing space, which an
  // INI reader could cut at or trim.
  for (const Settings& settings :
       {kDefaults, Settings{0, 0, ""}, Settings{kCtrlAltD, kShortCutAlt | 0x87, "/a b/\xc3\xa7,d"},
        Settings{kShortCutCtrl | kShortCutShift | '0', 0, "/x;y=z \"q\" "}}) {
    std::string problem;
    ASSERT_TRUE(WriteSettingsFile(file, settings, false, problem)) << problem;
    // The POSIX rule is passed by name because folders such as /a b are not absolute by the
    // Windows rule; without it the test would fail on Windows.
    const SettingsReading reading =
        ReadSettings(ReadSettingsFile(file), file.string(), HomeIs("/h"), IsPosixAbsolutePath);
    EXPECT_EQ(reading.settings, settings) << Contents(file);
    EXPECT_TRUE(reading.messages.empty()) << Contents(file);
  }
  EXPECT_FALSE(fs::exists(file.string() + ".new"));
}

TEST(PlainSettingsFile, WritingKeepsTheOldFileAsBakAndAFailureLeavesItAsItWas) {
  TempFolder folder;
  const std::string bad = "[HotKeys\nLookUp2=Ctrl+Blah\n";
  const fs::path file = folder.Write("velnor-dictionary.conf", bad);
  std::string problem;
  const Settings chosen{kDefaultLookUp1, kCtrlAltD, ""};
  ASSERT_TRUE(WriteSettingsFile(file, chosen, true, problem)) << problem;
  EXPECT_EQ(Contents(file.string() + ".bak"), bad);
  EXPECT_EQ(ReadSettings(ReadSettingsFile(file), "f", HomeIs("/h")).settings, chosen);
  ASSERT_TRUE(WriteSettingsFile(file, kDefaults, false, problem)) << problem;
  // With false the .bak is not touched. It still holds the user's text and not the settings that
  // the save just before had written.
  EXPECT_EQ(Contents(file.string() + ".bak"), bad);
  // The first save of a later run replaces the .bak of an earlier one.
  const std::string before = Contents(file);
  ASSERT_TRUE(WriteSettingsFile(file, chosen, true, problem)) << problem;
  EXPECT_EQ(Contents(file.string() + ".bak"), before);
  EXPECT_EQ(ReadSettings(ReadSettingsFile(file), "f", HomeIs("/h")).settings, chosen);

  // A file where the folder should be; a folder where the file should be.
  const fs::path blocker = folder.Write("config", "not a folder");
  // Emptied first, or a text left from an earlier call would satisfy the check that a failure
  // explains itself.
  problem.clear();
  EXPECT_FALSE(WriteSettingsFile(blocker / "velnor-dictionary.conf", kDefaults, true, problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_EQ(Contents(blocker), "not a folder");
  fs::create_directory(folder.path() / "taken.conf");
  problem.clear();
  EXPECT_FALSE(WriteSettingsFile(folder.path() / "taken.conf", kDefaults, false, problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_TRUE(fs::is_directory(folder.path() / "taken.conf"));
  EXPECT_FALSE(fs::exists(folder.path() / "taken.conf.new"));
}

TEST(PlainSettingsFile, ThatCannotBeReadGivesTheDefaultsAndOneMessage) {
  TempFolder folder;
  // More than 100 KB, though its first two lines are valid. Getting the defaults, not Ctrl+Alt+D,
  // shows that such a file is refused whole and not read up to a limit.
  const fs::path big = folder.Write(
      "big.conf", "[HotKeys]\nLookUp2=Ctrl+Alt+D\n" + std::string(100 * 1024, ';') + "\n");
  fs::create_directory(folder.path() / "folder.conf");
  for (const fs::path& path : {big, folder.path() / "folder.conf"}) {
    const SettingsReading reading =
        ReadSettings(ReadSettingsFile(path), path.string(), HomeIs("/h"));
    EXPECT_EQ(reading.settings, kDefaults) << path;
    ASSERT_EQ(reading.messages.size(), 1u) << path;
    EXPECT_NE(reading.messages[0].find("cannot be read; the default settings are used"),
              std::string::npos)
        << reading.messages[0];
  }
}

TEST(Preferences, AKeyCannotServeBothHotKeys) {
  // The number in each call says which hot key is being changed, and the new key is compared with
  // the other one. Here the first is Ctrl+F12 and the second Ctrl+Alt+D, so Ctrl+Alt+D is refused
  // for 1 but accepted for 2.
  const Settings settings{kDefaultLookUp1, kCtrlAltD, ""};
  EXPECT_EQ(HotKeyChoiceProblem(settings, 1, kCtrlAltD), "Ctrl+Alt+D is already the other hot key");
  EXPECT_EQ(HotKeyChoiceProblem(settings, 2, kDefaultLookUp1),
            "Ctrl+F12 is already the other hot key");
  EXPECT_EQ(HotKeyChoiceProblem(settings, 2, kCtrlAltD), "");  // its own
  EXPECT_EQ(HotKeyChoiceProblem(settings, 1, kDefaultLookUp2), "");
  EXPECT_EQ(HotKeyChoiceProblem(Settings{0, 0, ""}, 1, 0), "");  // off is no key
}

TEST(Preferences, AFolderIsCheckedAsTheFilesAndItsDictionaryOpened) {
  TempFolder empty;
  Dictionary opened;
  const FolderChoice relative =
      ChooseDictionaryFolder(" dicts ", empty.path(), HomeIs("/h"), opened);
  EXPECT_EQ(relative.problem, "\"dicts\" is not an absolute path");
  const std::string folder = empty.path().string();
  const FolderChoice none = ChooseDictionaryFolder(folder, empty.path(), HomeIs("/h"), opened);
  // The folder is returned along with the problem, so a caller must look at problem before it uses
  // folder.
  EXPECT_EQ(none.folder, folder);
  EXPECT_NE(none.problem.find("no dictionary in"), std::string::npos) << none.problem;
  // The program's own is always taken: it says itself what it lacks.
  const FolderChoice own = ChooseDictionaryFolder("", empty.path(), HomeIs("/h"), opened);
  EXPECT_EQ(own.folder, "");
  EXPECT_EQ(own.problem, "");
}

// Which folders each system takes as a dictionary folder.
struct FolderCase {
  const char* folder;
  const char* home;      // HOME, for "~"
  const char* expected;  // nullptr: refused, the program's own folder used
  AbsolutePathRule rule;
};

TEST(SettingsFolder, MustStartFromTheRootBySystemRules) {
  const FolderCase cases[] = {
      {"/srv/dict", "/h", "/srv/dict", IsPosixAbsolutePath},
      {"~/dicts", "/h", "/h/dicts", IsPosixAbsolutePath},
      {"~", "/h", "/h", IsPosixAbsolutePath},
      {"~/dicts", "relative", nullptr, IsPosixAbsolutePath},
      {"dicts/en", "/h", nullptr, IsPosixAbsolutePath},
      {"C:\\dict", "/h", nullptr, IsPosixAbsolutePath},
      {"C:\\Users\\u\\dict", "", "C:\\Users\\u\\dict", IsWindowsAbsolutePath},
      {"c:/dict", "", "c:/dict", IsWindowsAbsolutePath},
      {"\\\\server\\share\\dict", "", "\\\\server\\share\\dict", IsWindowsAbsolutePath},
      {"//server/share", "", "//server/share", IsWindowsAbsolutePath},
      {"\\\\?\\C:\\dict", "", "\\\\?\\C:\\dict", IsWindowsAbsolutePath},
      {"~/dicts", "C:\\Users\\u", "C:\\Users\\u/dicts", IsWindowsAbsolutePath},
      {"C:dict", "", nullptr, IsWindowsAbsolutePath},  // the drive's current folder
      {"\\dict", "", nullptr, IsWindowsAbsolutePath},  // the current drive
      {"/srv/dict", "", nullptr, IsWindowsAbsolutePath},
      {"\\\\server", "", nullptr, IsWindowsAbsolutePath},  // no share
      {"\\\\server\\", "", nullptr, IsWindowsAbsolutePath},
      {"\\\\\\share", "", nullptr, IsWindowsAbsolutePath},  // no server
      {"dicts", "", nullptr, IsWindowsAbsolutePath},
      {"1:\\dict", "", nullptr, IsWindowsAbsolutePath},
  };
  for (const FolderCase& c : cases) {
    // Built by hand, with no file behind it. The hot keys are left out, and the counts of messages
    // below show that a missing key is not reported.
    StoredSettings stored;
    stored.file = StoredSettings::File::kRead;
    stored.values[kFolderKey] = c.folder;
    const SettingsReading reading = ReadSettings(stored, "f.conf", HomeIs(c.home), c.rule);
    const char* system = c.rule == IsPosixAbsolutePath ? "POSIX" : "Windows";
    if (c.expected != nullptr) {
      EXPECT_EQ(reading.settings.folder, c.expected) << system << " " << c.folder;
      EXPECT_TRUE(reading.messages.empty()) << system << " " << c.folder;
    } else {
      // A refused folder falls back to the empty text, which stands for the program's own folder,
      // and the user hears of it exactly once.
      EXPECT_EQ(reading.settings.folder, "") << system << " " << c.folder;
      ASSERT_EQ(reading.messages.size(), 1u) << system << " " << c.folder;
      EXPECT_NE(reading.messages[0].find("is not an absolute path; the program's own folder"),
                std::string::npos)
          << reading.messages[0];
    }
  }
}

TEST(SettingsFolder, FollowsThisSystemsRuleUnlessToldOtherwise) {
  StoredSettings stored;
  stored.file = StoredSettings::File::kRead;
  // This text is absolute by the Windows rule and not by the POSIX one, so the result tells which
  // rule ReadSettings applies when the argument is left out.
  stored.values[kFolderKey] = "C:\\dict";
  const std::string folder = ReadSettings(stored, "f.conf", HomeIs("/h")).settings.folder;
#ifdef _WIN32
  EXPECT_EQ(folder, "C:\\dict");
#else
  EXPECT_EQ(folder, "");
#endif
}

}  // namespace
}  // namespace velnor::testing
