#include <gtest/gtest.h>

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
#include "support/temp_folder.h"

namespace velnor::testing {
namespace {

namespace fs = std::filesystem;

constexpr TShortCut kCtrlAltD = kShortCutCtrl | kShortCutAlt | 'D';

Environment HomeIs(const std::string& home) {
  return [home](std::string_view name) -> std::optional<std::string> {
    if (name == "HOME") return home;
    return std::nullopt;
  };
}

SettingsReading ReadFile(const fs::path& path) {
  return ReadSettings(LoadSettingsFile(path), path.string(), HomeIs("/home/u"));
}

struct FileCase {
  const char* what;
  const char* text;     // nullptr: no file at all
  Settings expected;
  std::vector<const char*> messages;  // parts of each message ("a|b"), in order
};

class SettingsFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(SettingsFileTest, ReadsWhatItCanAndSaysOnceWhatItCannot) {
  const FileCase& c = GetParam();
  TempFolder folder;
  const fs::path file = folder.path() / "velnor-dictionary.conf";
  if (c.text != nullptr) folder.Write(file.filename().string(), c.text);
  const SettingsReading reading = ReadFile(file);
  EXPECT_EQ(reading.settings, c.expected) << c.what << ": " << HotKeyTextOf(reading.settings.look_up1)
                                          << " " << HotKeyTextOf(reading.settings.look_up2)
                                          << " [" << reading.settings.folder << "]";
  ASSERT_EQ(reading.messages.size(), c.messages.size()) << c.what;
  for (std::size_t i = 0; i < c.messages.size(); ++i) {
    // Each part between '|' is in the message.
    const std::string parts = c.messages[i];
    for (std::size_t begin = 0, end; begin <= parts.size(); begin = end + 1) {
      end = std::min(parts.find('|', begin), parts.size());
      EXPECT_NE(reading.messages[i].find(parts.substr(begin, end - begin)), std::string::npos)
          << c.what << ": " << reading.messages[i];
    }
    EXPECT_NE(reading.messages[i].find(file.string()), std::string::npos) << "names the file";
  }
  // Reading never writes.
  if (c.text != nullptr) {
    EXPECT_EQ(Contents(file), c.text) << c.what;
  } else {
    EXPECT_FALSE(fs::exists(file)) << c.what;
  }
}

const Settings kDefaults;

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileTest,
    ::testing::Values(
        FileCase{"no file", nullptr, kDefaults, {}},
        FileCase{"empty file", "", kDefaults, {}},
        FileCase{"every setting",
                 "[HotKeys]\nLookUp1=Ctrl+F11\nLookUp2=Ctrl+Alt+D\n[Dictionary]\nFolder=/srv/dict\n",
                 {kShortCutCtrl | 0x7A, kCtrlAltD, "/srv/dict"},
                 {}},
        FileCase{"empty values turn hot keys off",
                 "[HotKeys]\nLookUp1=\nLookUp2=\n",
                 {0, 0, ""},
                 {}},
        FileCase{"CR LF lines and spaces", "[HotKeys]\r\nLookUp2 = Ctrl+Alt+D \r\n",
                 {kDefaultLookUp1, kCtrlAltD, ""},
                 {}},
        FileCase{"a key that names no key", "[HotKeys]\nLookUp2=Ctrl+Blah\n", kDefaults,
                 {"LookUp2=\"Ctrl+Blah\" cannot be a hot key|; Ctrl+Q is used"}},
        FileCase{"a bare letter", "[HotKeys]\nLookUp1=q\n", kDefaults,
                 {"LookUp1=\"q\" needs Ctrl or Alt|; Ctrl+F12 is used"}},
        FileCase{"two combinations (a list to the INI reader)",
                 "[HotKeys]\nLookUp1=Ctrl+A, Ctrl+B\n", kDefaults,
                 {"more than one key combination; Ctrl+F12 is used"}},
        FileCase{"both the same key", "[HotKeys]\nLookUp1=Ctrl+Alt+D\nLookUp2=ctrl+alt+d\n",
                 {kCtrlAltD, 0, ""},
                 {"LookUp2 is the same key as LookUp1 (Ctrl+Alt+D); LookUp2 is off"}},
        FileCase{"the second takes the first's default",
                 "[HotKeys]\nLookUp2=Ctrl+F12\n", {kDefaultLookUp1, 0, ""},
                 {"same key as LookUp1"}},
        FileCase{"a relative folder", "[Dictionary]\nFolder=dicts/en\n", kDefaults,
                 {"Folder=\"dicts/en\" is not an absolute path; the program's own folder"}},
        FileCase{"a folder in the home", "[Dictionary]\nFolder=~/dicts\n",
                 {kDefaultLookUp1, kDefaultLookUp2, "/home/u/dicts"},
                 {}},
        FileCase{"a misspelt key", "[HotKeys]\nLookup2=Ctrl+Alt+D\n", kDefaults,
                 {"HotKeys/Lookup2 is no setting"}},
        FileCase{"an unclosed section", "[HotKeys\nLookUp2=Ctrl+Alt+D\n", kDefaults,
                 {"is not a settings file"}},
        FileCase{"binary bytes", "\x7f" "ELF\x02\x01\x01\x00\x00[\xff\xfe=\x01\n\x00\x00", kDefaults,
                 {"is not a settings file"}},
        FileCase{"a bad line beside a good one",
                 "[HotKeys]\nLookUp1=Ctrl+Alt+D\nLookUp2=Ctrl+Alt+D\n[Dictionary]\nFolder=x\n",
                 {kCtrlAltD, 0, ""},
                 {"LookUp2 is the same key", "Folder=\"x\" is not an absolute path"}}));

TEST(SettingsFile, ThatCannotBeReadGivesTheDefaultsAndOneMessage) {
  TempFolder folder;
  const fs::path big = folder.Write("big.conf", "[HotKeys]\nLookUp2=Ctrl+Alt+D\n" +
                                                    std::string(100 * 1024, ';') + "\n");
  fs::create_directory(folder.path() / "folder.conf");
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
    EXPECT_TRUE(reading.messages.empty()) << reading.messages.front();
  }
  // Every key is in the file, for the user to find.
  const std::string text = Contents(file);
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
  EXPECT_EQ(SettingsFilePath(config), fs::path("/c/velnor-dictionary/velnor-dictionary.conf"));
  EXPECT_EQ(SettingsFilePath(HomeIs("/h")),
            fs::path("/h/.config/velnor-dictionary/velnor-dictionary.conf"));
  EXPECT_EQ(SettingsFilePath(HomeIs("relative")), fs::path());
}

TEST(ChosenDictionaryProblem, AFolderWithoutEntriesIsNoDictionary) {
  TempFolder empty;
  Dictionary none;
  none.OpenDictionary(empty.path());
  EXPECT_NE(ChosenDictionaryProblem(none, empty.path()).find(empty.path().string()),
            std::string::npos);
  empty.Write(".velnor-build.journal", "");  // a build killed half way
  Dictionary bad;
  bad.OpenDictionary(empty.path());
  EXPECT_EQ(ChosenDictionaryProblem(bad, empty.path()), bad.OpenError());
  EXPECT_NE(bad.OpenError(), "");
}

}  // namespace
}  // namespace velnor::testing
