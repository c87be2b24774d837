// Settings files of every kind and what reading them gives: the same table
// for the toolkit's reader (Linux) and the plain one (every system).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/settings.h"
#include "dictionary/path_kind.h"
#include "input/hot_key_text.h"
#include "support/temp_folder.h"

namespace velnor::testing {

// A short cut is modifier flags joined with a key code; a letter's code is its capital.
inline constexpr TShortCut kCtrlAltD = kShortCutCtrl | kShortCutAlt | 'D';

// An environment with HOME alone. The lambda keeps its own copy of the path, so it does not depend
// on the argument's lifetime.
inline Environment HomeIs(const std::string& home) {
  return [home](std::string_view name) -> std::optional<std::string> {
    if (name == "HOME") return home;
    return std::nullopt;
  };
}

// One settings file, the settings it must give and the messages it must cause.
struct FileCase {
  const char* what;
  const char* text;  // nullptr: no file at all
  // Filled in the order first look-up key, second look-up key, folder. A key of 0 is a hot key
  // turned off, and an empty folder means none was set.
  Settings expected;
  // The parts of a message are searched for one by one, so their order within it is not checked.
  std::vector<const char*> messages;  // parts of each message ("a|b"), in order
};

// Reads the case's file with `load` (folders by Linux's rule, whatever the
// system) and checks the settings, the messages and that nothing was written.
inline void CheckFileCase(const FileCase& c, StoredSettings (*load)(const std::filesystem::path&)) {
  namespace fs = std::filesystem;
  TempFolder folder;
  const fs::path file = folder.path() / "velnor-dictionary.conf";
  if (c.text != nullptr) folder.Write(file.filename().string(), c.text);
  // The reader under test only loads the stored values; ReadSettings turns them into settings and
  // messages. The fixed home makes ~/dicts come out as /home/u/dicts on every machine.
  const SettingsReading reading =
      ReadSettings(load(file), file.string(), HomeIs("/home/u"), IsPosixAbsolutePath);
  EXPECT_EQ(reading.settings, c.expected)
      << c.what << ": " << HotKeyTextOf(reading.settings.look_up1) << " "
      << HotKeyTextOf(reading.settings.look_up2) << " [" << reading.settings.folder << "]";
  // The loop indexes both lists by the same number. A failure leaves this function but not its
  // caller, so later cases can still run.
  ASSERT_EQ(reading.messages.size(), c.messages.size()) << c.what;
  for (std::size_t i = 0; i < c.messages.size(); ++i) {
    // Each part between '|' is in the message.
    const std::string parts = c.messages[i];
    // After the last part find gives npos, which min cuts to the length. For "a|b" begin and end
    // are 0 and 1, then 2 and 3; begin then becomes 4, past the length of 3, and the loop ends.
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

// Stands above the table because the rows copy it while they are initialised.
inline const Settings kDefaults;

// A value that cannot be used is replaced by its default and reported, while the other settings of
// the file still count. A second hot key equal to the first is turned off instead, even when the
// first is only the default: LookUp2=Ctrl+F12 meets the default of LookUp1. A file that cannot be
// parsed gives the defaults throughout and one message. Where a file has two problems, the one
// about hot keys is expected before the one about the folder.
inline const std::vector<FileCase> kFileCases = {
    FileCase{"no file", nullptr, kDefaults, {}},
    FileCase{"empty file", "", kDefaults, {}},
    FileCase{"every setting",
             "[HotKeys]\nLookUp1=Ctrl+F11\nLookUp2=Ctrl+Alt+D\n[Dictionary]\nFolder=/srv/dict\n",
             {kShortCutCtrl | 0x7A, kCtrlAltD, "/srv/dict"},
             {}},
    FileCase{"empty values turn hot keys off", "[HotKeys]\nLookUp1=\nLookUp2=\n", {0, 0, ""}, {}},
    FileCase{"CR LF lines and spaces",
             "[HotKeys]\r\nLookUp2 = Ctrl+Alt+D \r\n",
             {kDefaultLookUp1, kCtrlAltD, ""},
             {}},
    FileCase{"a key that names no key",
             "[HotKeys]\nLookUp2=Ctrl+Blah\n",
             kDefaults,
             {"LookUp2=\"Ctrl+Blah\" cannot be a hot key|; Ctrl+Q is used"}},
    FileCase{"a bare letter",
             "[HotKeys]\nLookUp1=q\n",
             kDefaults,
             {"LookUp1=\"q\" needs Ctrl or Alt|; Ctrl+F12 is used"}},
    FileCase{"two combinations (a list to the INI reader)",
             "[HotKeys]\nLookUp1=Ctrl+A, Ctrl+B\n",
             kDefaults,
             {"more than one key combination; Ctrl+F12 is used"}},
    FileCase{"both the same key",
             "[HotKeys]\nLookUp1=Ctrl+Alt+D\nLookUp2=ctrl+alt+d\n",
             {kCtrlAltD, 0, ""},
             {"LookUp2 is the same key as LookUp1 (Ctrl+Alt+D); LookUp2 is off"}},
    FileCase{"the second takes the first's default",
             "[HotKeys]\nLookUp2=Ctrl+F12\n",
             {kDefaultLookUp1, 0, ""},
             {"same key as LookUp1"}},
    FileCase{"a relative folder",
             "[Dictionary]\nFolder=dicts/en\n",
             kDefaults,
             {"Folder=\"dicts/en\" is not an absolute path; the program's own folder"}},
    FileCase{"a folder in the home",
             "[Dictionary]\nFolder=~/dicts\n",
             {kDefaultLookUp1, kDefaultLookUp2, "/home/u/dicts"},
             {}},
    FileCase{"a misspelt key",
             "[HotKeys]\nLookup2=Ctrl+Alt+D\n",
             kDefaults,
             {"HotKeys/Lookup2 is no setting"}},
    FileCase{"an unclosed section",
             "[HotKeys\nLookUp2=Ctrl+Alt+D\n",
             kDefaults,
             {"is not a settings file"}},
    FileCase{"binary bytes",
             "\x7f"
             "ELF\x02\x01\x01\x00\x00[\xff\xfe=\x01\n\x00\x00",
             kDefaults,
             {"is not a settings file"}},
    FileCase{"a bad line beside a good one",
             "[HotKeys]\nLookUp1=Ctrl+Alt+D\nLookUp2=Ctrl+Alt+D\n[Dictionary]\nFolder=x\n",
             {kCtrlAltD, 0, ""},
             {"LookUp2 is the same key", "Folder=\"x\" is not an absolute path"}}};

}  // namespace velnor::testing
