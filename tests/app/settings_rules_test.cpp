// The settings' checks and the plain INI reader, on every system (the
// Windows program reads its settings through them).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ini_text.h"
#include "app/ini_cases.h"
#include "app/settings.h"
#include "app/settings_file_cases.h"
#include "app/settings_ini.h"
#include "dictionary/path_kind.h"
#include "support/temp_folder.h"

namespace velnor::testing {
namespace {

namespace fs = std::filesystem;

class PlainSettingsFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(PlainSettingsFileTest, ReadsAsTheToolkitDoes) { CheckFileCase(GetParam(), ReadSettingsFile); }

INSTANTIATE_TEST_SUITE_P(Cases, PlainSettingsFileTest, ::testing::ValuesIn(kFileCases));

TEST(PlainIniReader, ReadsWhatTheToolkitReads) {
  for (const IniCase& c : kIniCases) {
    const IniText ini = ParseIniText(c.text);
    EXPECT_EQ(ini.well_formed, c.well_formed) << c.what;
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
  EXPECT_EQ(ini.values, (decltype(ini.values){{"HotKeys/LookUp2", "Ctrl+Alt+D"}}));
}

TEST(PlainSettingsFile, ThatCannotBeReadGivesTheDefaultsAndOneMessage) {
  TempFolder folder;
  const fs::path big = folder.Write("big.conf", "[HotKeys]\nLookUp2=Ctrl+Alt+D\n" +
                                                    std::string(100 * 1024, ';') + "\n");
  fs::create_directory(folder.path() / "folder.conf");
  for (const fs::path& path : {big, folder.path() / "folder.conf"}) {
    const SettingsReading reading = ReadSettings(ReadSettingsFile(path), path.string(), HomeIs("/h"));
    EXPECT_EQ(reading.settings, kDefaults) << path;
    ASSERT_EQ(reading.messages.size(), 1u) << path;
    EXPECT_NE(reading.messages[0].find("cannot be read; the default settings are used"),
              std::string::npos)
        << reading.messages[0];
  }
}

// Which folders each system takes as a dictionary folder.
struct FolderCase {
  const char* folder;
  const char* home;          // HOME, for "~"
  const char* expected;      // nullptr: refused, the program's own folder used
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
      {"C:dict", "", nullptr, IsWindowsAbsolutePath},        // the drive's current folder
      {"\\dict", "", nullptr, IsWindowsAbsolutePath},        // the current drive
      {"/srv/dict", "", nullptr, IsWindowsAbsolutePath},
      {"\\\\server", "", nullptr, IsWindowsAbsolutePath},    // no share
      {"\\\\server\\", "", nullptr, IsWindowsAbsolutePath},
      {"\\\\\\share", "", nullptr, IsWindowsAbsolutePath},   // no server
      {"dicts", "", nullptr, IsWindowsAbsolutePath},
      {"1:\\dict", "", nullptr, IsWindowsAbsolutePath},
  };
  for (const FolderCase& c : cases) {
    StoredSettings stored;
    stored.file = StoredSettings::File::kRead;
    stored.values[kFolderKey] = c.folder;
    const SettingsReading reading = ReadSettings(stored, "f.conf", HomeIs(c.home), c.rule);
    const char* system = c.rule == IsPosixAbsolutePath ? "POSIX" : "Windows";
    if (c.expected != nullptr) {
      EXPECT_EQ(reading.settings.folder, c.expected) << system << " " << c.folder;
      EXPECT_TRUE(reading.messages.empty()) << system << " " << c.folder;
    } else {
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
