// Rules about windows that decide a capture's route, without an X server.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/same_client.h"
#include "platform/terminal_window_class.h"
#include "platform/title_match.h"

namespace velnor {
namespace {

// Rows taken from X11 fill both strings as a rule, while the rows for Wayland ids leave class_name
// empty, so a match on one string alone has to be enough.
struct ClassCase {
  std::string_view instance;
  std::string_view class_name;
  bool terminal;
};

TEST(TerminalWindowClass, KnowsTerminalsByEitherStringOfTheirClass) {
  const ClassCase cases[] = {
      {"xterm", "XTerm", true},
      {"urxvt", "URxvt", true},
      {"gnome-terminal-server", "Gnome-terminal", true},
      {"konsole", "konsole", true},
      {"xfce4-terminal", "Xfce4-terminal", true},
      {"Alacritty", "Alacritty", true},
      {"kitty", "kitty", true},
      {"st-256color", "st-256color", true},
      {"tilix", "Tilix", true},
      {"terminator", "Terminator", true},
      {"org.wezfurlong.wezterm", "org.wezfurlong.wezterm", true},
      {"", "org.gnome.Terminal", true},
      // Wayland app_ids
      {"foot", "", true},
      {"org.gnome.Console", "", true},
      {"org.kde.konsole", "", true},
      {"com.mitchellh.ghostty", "", true},
      {"org.qt-project.qtcreator", "", false},
      {"org.gnome.TextEditor", "", false},
      {"zenity", "Zenity", false},
      {"TSdicFrm", "TSdicFrm", false},
      {"firefox-esr", "firefox-esr", false},
      {"libreoffice", "libreoffice-writer", false},
      {"stalonetray", "stalonetray", false},  // "st" only as a whole name
      {"", "", false},
  };
  // The loop goes on after a failed row, so the message names the pair that failed.
  for (const ClassCase& c : cases)
    EXPECT_EQ(IsTerminalWindowClass(c.instance, c.class_name), c.terminal)
        << c.instance << " / " << c.class_name;
}

// The bytes of É and é differ only in 0x89 against 0xA9, the same gap of 0x20 as between A and a.
// A fold that touched bytes above 0x7F would make that row match.
TEST(TitleMatch, FoldsOnlyTheLettersAToZ) {
  struct Case {
    std::string_view title, text;
    bool contains;
  } const cases[] = {
      {"Untitled - Notepad", "notepad", true},
      {"untitled - notepad", "UNTITLED", true},
      {"Dictionary ( velnor.example ) ver 1.3", "ver 1.3", true},
      {"Dictionary", "dictionaries", false},
      {"\xc3\x89t\xc3\xa9", "\xc3\xa9t\xc3\xa9", false},  // É is not folded to é
      {"abc", "", true},
      {"", "a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleContains(c.title, c.text), c.contains) << c.title;
}

TEST(SameClient, ComparesTheBitsAboveTheResourceIdMask) {
  // The mask covers the low 21 bits. Without them 0x01a00003 and 0x01a0001c both leave 0x01a00000
  // and so share a client, while 0x01c00003 leaves 0x01c00000.
  constexpr std::uint32_t kMask = 0x1fffff;
  // These checks run in the compiler, so SameClient has to stay constexpr for the test to build.
  static_assert(SameClient(0x01a00003, 0x01a0001c, kMask));
  static_assert(!SameClient(0x01a00003, 0x01c00003, kMask));
  static_assert(!SameClient(0, 0x01a00003, kMask));
  EXPECT_TRUE(SameClient(0x00600008, 0x006000ff, kMask));
  EXPECT_FALSE(SameClient(0x00600008, 0x00800008, kMask));
}

}  // namespace
}  // namespace velnor
