/*
 * Holds the toolkit's side of the settings to the same tables and texts as the plain INI code, so
 * that a file written on one system reads alike on the other. A reading takes two steps, which
 * ReadFile joins: LoadSettingsFile gives the raw texts by key, and ReadSettings turns them into
 * Settings and messages. Some tests set QSettings or saved files against the plain reader and
 * writer; others save, load and break files, each in a TempFolder of its own. The last two check
 * where the settings file lies and what is said of a folder without a usable dictionary.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/settings_file.h"
#include "input/hot_key_text.h"
#include "app/ini_cases.h"
#include "app/ini_text.h"
#include "app/settings_file_cases.h"
#include "app/settings_ini.h"
#include "support/temp_folder.h"

namespace velnor::testing {
namespace {

namespace fs = std::filesystem;

// HOME is fixed at /home/u, so no result depends on who runs the test.
SettingsReading ReadFile(const fs::path& path) {
  return ReadSettings(LoadSettingsFile(path), path.string(), HomeIs("/home/u"));
}

class SettingsFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(SettingsFileTest, ReadsWhatItCanAndSaysOnceWhatItCannot) {
  CheckFileCase(GetParam(), LoadSettingsFile);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFileTest, ::testing::ValuesIn(kFileCases));

// The plain reader (ini_text.h, what Windows reads with) stands in for the
// toolkit's: the texts it is tested with read so through QSettings itself.
TEST(ToolkitIniReader, ReadsTheTextsThePlainReaderIsTestedWith) {
  for (const IniCase& c : kIniCases) {
    TempFolder folder;
    const fs::path file = folder.Write("case.ini", c.text);
    QSettings ini(QString::fromStdString(file.string()), QSettings::IniFormat);
    // Asked for before the status, since QSettings may parse a section only when its keys are
    // wanted and can report a bad format only from then on.
    const QStringList keys = ini.allKeys();
    EXPECT_EQ(ini.status() == QSettings::NoError, c.well_formed) << c.what;
    if (!c.well_formed) continue;
    std::map<std::string, std::optional<std::string>> values;
    for (const QString& key : keys) {
      const QVariant value = ini.value(key);
      // QSettings makes a list of a value with bare commas; the plain reader has no text for such
      // a value, so it is compared as nullopt.
      values[key.toStdString()] = value.typeId() == QMetaType::QStringList
                                      ? std::nullopt
                                      : std::optional(value.toString().toStdString());
    }
    EXPECT_EQ(values, c.values) << c.what;
  }
}

TEST(ToolkitIniReader, StillWritesTheTextThePlainReaderIsTestedWith) {
  TempFolder folder;
  const fs::path file = folder.path() / "written.ini";
  {
    // The inner block matters: QSettings writes its changes out when it is destroyed at the
    // latest, and the file is read right after the block.
    QSettings ini(QString::fromStdString(file.string()), QSettings::IniFormat);
    ini.setValue("HotKeys/LookUp1", QString("Ctrl+F11"));
    ini.setValue("HotKeys/LookUp2", QString(""));
    ini.setValue("Dictionary/Folder", QString::fromUtf8("/a b/\xc3\xa7,d"));
    ini.setValue("Other/List", QStringList{"a b", "c,d"});
    ini.setValue("Other/Lead", QString(" lead"));
    ini.setValue("Other/Trail", QString("trail "));
    ini.setValue("Other/Tab", QString("t\tab"));
    ini.setValue("Other/Quote", QString("say \"hi\" \\ now"));
    ini.setValue("Other/At", QString("@home"));
    ini.setValue("Other/Nl", QString("two\nlines\r"));
    // Split into pieces because a hex escape in C++ takes in every hex digit after it: unsplit,
    // the 1, the b and the c would be lost in the escapes.
    ini.setValue("Other/Ctl", QString::fromUtf8("a\x01" "1b\x7f" "c\xc3\xa9"));
    ini.setValue("Other/Semi", QString("x;y=z"));
    ini.setValue("Other/Sl\\ash", QString("k"));
    ini.setValue("Other/Sp ace", QString("k"));
    // QSettings keeps keys without a group, such as top, in the section General. A group that is
    // itself called General therefore goes under the section name %General, and having both keys
    // here shows them kept apart.
    ini.setValue("General/x", QString("g"));
    ini.setValue("top", QString("t"));
  }
  EXPECT_EQ(Contents(file), kWrittenByTheToolkit);
}

// Whatever Preferences saves on Linux reads the same on Windows.
TEST(ToolkitIniReader, WhatIsSavedReadsTheSameThroughThePlainReader) {
  TempFolder folder;
  const fs::path file = folder.path() / "velnor-dictionary.conf";
  for (const Settings& settings :
       {kDefaults, Settings{0, 0, ""}, Settings{kCtrlAltD, kShortCutAlt | 0x87, "/a b/\xc3\xa7,d"},
        Settings{0, kCtrlAltD, "/x;y=z\\ \"q\" @ "}, Settings{0, 0, "/@home, \t"}}) {
    std::string problem;
    ASSERT_TRUE(SaveSettingsFile(file, settings, false, problem)) << problem;
    const StoredSettings plain = ReadSettingsFile(file);
    const StoredSettings toolkit = LoadSettingsFile(file);
    EXPECT_EQ(plain.file, toolkit.file) << Contents(file);
    // The raw texts are compared before ReadSettings sees them, since its checks could turn two
    // different texts into the same settings.
    EXPECT_EQ(plain.values, toolkit.values) << Contents(file);
    EXPECT_EQ(ReadSettings(plain, "f", HomeIs("/h"), IsPosixAbsolutePath).settings, settings)
        << Contents(file);
  }
}

// ... and what the Windows program saves is what Linux's Preferences saves.
TEST(ToolkitIniReader, ThePlainWriterWritesTheSameBytes) {
  TempFolder folder;
  const fs::path toolkit = folder.path() / "toolkit.conf", plain = folder.path() / "plain.conf";
  // The last folder ends in a control byte followed by the digit 1, where the end of a hex escape
  // is in doubt; both writers must settle it alike to the byte.
  for (const Settings& settings :
       {kDefaults, Settings{0, 0, ""}, Settings{kCtrlAltD, kShortCutAlt | 0x87, "/a b/\xc3\xa7,d"},
        Settings{0, kCtrlAltD, "/x;y=z\\ \"q\" @ "}, Settings{0, 0, "/@home, \t\x01" "1"}}) {
    std::string problem;
    ASSERT_TRUE(SaveSettingsFile(toolkit, settings, false, problem)) << problem;
    ASSERT_TRUE(WriteSettingsFile(plain, settings, false, problem)) << problem;
    EXPECT_EQ(Contents(plain), Contents(toolkit));
  }
}

TEST(SettingsFile, ThatCannotBeReadGivesTheDefaultsAndOneMessage) {
  TempFolder folder;
  const fs::path big = folder.Write("big.conf", "[HotKeys]\nLookUp2=Ctrl+Alt+D\n" +
                                                    std::string(100 * 1024, ';') + "\n");
  fs::create_directory(folder.path() / "folder.conf");
  // A link that leads nowhere must be reported like a file that cannot be read; the user is not
  // left with the defaults and no word about it.
  fs::create_symlink(folder.path() / "nowhere", folder.path() / "dangling.conf");
  for (const fs::path& path :
       {big, folder.path() / "folder.conf", folder.path() / "dangling.conf"}) {
    const SettingsReading reading = ReadFile(path);
    EXPECT_EQ(reading.settings, kDefaults) << path;
    ASSERT_EQ(reading.messages.size(), 1u) << path;
    EXPECT_NE(reading.messages[0].find("cannot be read; the default settings are used"),
              std::string::npos)
        << reading.messages[0];
  }
}

TEST(SettingsFile, WhatIsSavedIsReadBackAlike) {
  TempFolder folder;
  const fs::path file = folder.path() / "new" / "velnor-dictionary.conf";
  for (const Settings& settings :
       {kDefaults, Settings{0, 0, ""}, Settings{kCtrlAltD, kShortCutAlt | 0x87, "/a b/ç,d"},
        Settings{kShortCutCtrl | kShortCutShift | '0', 0, "/x;y=z"}}) {
    std::string problem;
    ASSERT_TRUE(SaveSettingsFile(file, settings, false, problem)) << problem;
    const SettingsReading reading = ReadFile(file);
    EXPECT_EQ(reading.settings, settings) << Contents(file);
    // front() is evaluated only when the check fails, which means the list is not empty; on an
    // empty list the call would be undefined.
    EXPECT_TRUE(reading.messages.empty()) << reading.messages.front();
  }
  // Every key is in the file, for the user to find.
  const std::string text = Contents(file);
  // The last pass saved the second hot key as 0, so finding LookUp2= also shows that a hot key
  // turned off still has its line in the file.
  for (const char* key : {"[HotKeys]", "LookUp1=", "LookUp2=", "[Dictionary]", "Folder="})
    EXPECT_NE(text.find(key), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(file.string() + ".new"));
}

TEST(SettingsFile, SavingReplacesABadFileWholeAndKeepsItAsBak) {
  TempFolder folder;
  const std::string bad = "[HotKeys\nLookUp2=Ctrl+Blah\nJunk\n";
  const fs::path file = folder.Write("velnor-dictionary.conf", bad);
  std::string problem;
  const Settings chosen{kDefaultLookUp1, kCtrlAltD, ""};
  ASSERT_TRUE(SaveSettingsFile(file, chosen, true, problem)) << problem;
  EXPECT_EQ(Contents(file.string() + ".bak"), bad);
  const SettingsReading reading = ReadFile(file);
  EXPECT_EQ(reading.settings, chosen);
  EXPECT_TRUE(reading.messages.empty()) << reading.messages.front();
  // Saving must start from nothing: a save that merged its keys into the old file could carry the
  // Junk line over.
  EXPECT_EQ(Contents(file).find("Junk"), std::string::npos) << Contents(file);

  // A later save of the same run leaves the user's old file in the .bak.
  ASSERT_TRUE(SaveSettingsFile(file, kDefaults, false, problem)) << problem;
  EXPECT_EQ(Contents(file.string() + ".bak"), bad);
  EXPECT_EQ(ReadFile(file).settings, kDefaults);
}

TEST(SettingsFile, AFailedSaveLeavesTheFileAsItWas) {
  TempFolder folder;
  // A file where the settings folder should be.
  const fs::path blocker = folder.Write("config", "not a folder");
  std::string problem;
  EXPECT_FALSE(SaveSettingsFile(blocker / "velnor-dictionary.conf", kDefaults, true, problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_EQ(Contents(blocker), "not a folder");

  // A folder where the file should be: not replaced.
  fs::create_directory(folder.path() / "taken.conf");
  problem.clear();
  EXPECT_FALSE(SaveSettingsFile(folder.path() / "taken.conf", kDefaults, false, problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_TRUE(fs::is_directory(folder.path() / "taken.conf"));
  EXPECT_FALSE(fs::exists(folder.path() / "taken.conf.new"));
}

TEST(SettingsFilePath, FollowsTheXdgConfigurationFolder) {
  const Environment config = [](std::string_view name) -> std::optional<std::string> {
    if (name == "XDG_CONFIG_HOME") return "/c";
    if (name == "HOME") return "/h";
    return std::nullopt;
  };
  // XDG_CONFIG_HOME comes before HOME, which is only the fallback through its .config folder. A
  // relative HOME gives the empty path, not one that depends on the current folder.
  EXPECT_EQ(SettingsFilePath(config), fs::path("/c/velnor-dictionary/velnor-dictionary.conf"));
  EXPECT_EQ(SettingsFilePath(HomeIs("/h")),
            fs::path("/h/.config/velnor-dictionary/velnor-dictionary.conf"));
  EXPECT_EQ(SettingsFilePath(HomeIs("relative")), fs::path());
}

TEST(ChosenDictionaryProblem, AFolderWithoutEntriesIsNoDictionary) {
  TempFolder empty;
  Dictionary none;
  none.OpenDictionary(empty.path());
  // The message must name the folder, so that the user can see which choice it is about.
  EXPECT_NE(ChosenDictionaryProblem(none, empty.path()).find(empty.path().string()),
            std::string::npos);
  empty.Write(".velnor-build.journal", "");  // a build killed half way
  Dictionary bad;
  bad.OpenDictionary(empty.path());
  EXPECT_EQ(ChosenDictionaryProblem(bad, empty.path()), bad.OpenError());
  // Needed because the line above would also hold if both texts were empty.
  EXPECT_NE(bad.OpenError(), "");
}

}  // namespace
}  // namespace velnor::testing
