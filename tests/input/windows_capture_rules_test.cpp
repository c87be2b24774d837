// What a hot key's capture decides on Windows before and after the copy
// keys: which programs are terminals, which keys to wait for, when a mask
// key is needed, and what the window says when no word came.
#include <gtest/gtest.h>

#include <algorithm>

#include "input/capture_notice.h"
#include "input/hot_key_press.h"
#include "input/windows_terminals.h"

namespace velnor {
namespace {

TEST(WindowsTerminals, KnownByTheirClassOrWhereItIsSharedByTheirProgram) {
  struct Case {
    const char* window_class;
    const char* executable;
    bool terminal;
  };
  const Case cases[] = {
      {"ConsoleWindowClass", "conhost.exe", true},
      {"CASCADIA_HOSTING_WINDOW_CLASS", "WindowsTerminal.exe", true},
      {"PuTTY", "putty.exe", true},
      {"PuTTY", "", true},  // KiTTY keeps PuTTY's class
      {"VirtualConsoleClass", "ConEmu64.exe", true},
      {"mintty", "mintty.exe", true},
      {"org.wezfurlong.wezterm", "", true},
      // winit's class, Alacritty's and many another program's
      {"Window Class", "alacritty.exe", true},
      {"Window Class", "C:\\Program Files\\Alacritty\\ALACRITTY.EXE", true},
      {"Window Class", "some-game.exe", false},
      {"Notepad", "notepad.exe", false},
      {"Chrome_WidgetWin_1", "chrome.exe", false},
      {"putty", "", false},  // classes are matched exactly
      {"", "", false},
      {"", "alacritty", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window_class) + " / " + c.executable);
    EXPECT_EQ(IsWindowsTerminal(c.window_class, c.executable), c.terminal);
  }
}

TEST(HotKeyPress, AltOrTheWinKeyHeldNeedsTheMaskKey) {
  struct Case {
    unsigned flags;
    bool mask;
  };
  const Case cases[] = {
      {kHotKeyAlt, true},
      {kHotKeyAlt | kHotKeyShift, true},
      {kHotKeyCtrl | kHotKeyAlt, true},
      {kHotKeyWin, true},
      {kHotKeyCtrl, false},
      {kHotKeyCtrl | kHotKeyShift, false},
      {0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(HotKeyNeedsMaskKey(c.flags), c.mask);
  }
}

TEST(HotKeyPress, OnlyTheModifiersAndTheHotKeysOwnKeyAreWaitedFor) {
  const auto keys = KeysHeldByHotKey('Q');
  // Shift, Ctrl, Alt, both Win keys, and Q.
  EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()),
            (std::vector<int>{0x10, 0x11, 0x12, 0x5B, 0x5C, 'Q'}));
  EXPECT_EQ(KeysHeldByHotKey(0x7B).back(), 0x7B);  // F12
}

TEST(CaptureNotice, SaysWhyNoWordCame) {
  EXPECT_EQ(CaptureNoticeText(CaptureOutcome::kWord), "");
  EXPECT_EQ(CaptureNoticeText(CaptureOutcome::kNothingCame), "nothing was selected");
  EXPECT_EQ(CaptureNoticeText(CaptureOutcome::kOutOfReach),
            "The program in front runs as administrator: copy the word and press the hot key "
            "again");
}

TEST(CaptureNotice, AProgramAboveOurIntegrityIsOutOfReach) {
  constexpr std::uint32_t kMedium = 0x2000, kHigh = 0x3000, kSystem = 0x4000, kLow = 0x1000;
  struct Case {
    std::optional<std::uint32_t> theirs, ours;
    bool out_of_reach;
  };
  const Case cases[] = {
      {kHigh, kMedium, true},     // an elevated program, we are not
      {kSystem, kHigh, true},
      {std::nullopt, kMedium, true},  // its process would not even be asked
      {kMedium, kMedium, false},
      {kHigh, kHigh, false},      // both elevated
      {kLow, kMedium, false},     // a sandboxed browser
      {kHigh, std::nullopt, false},  // our own level unknown: nothing assumed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theirs.value_or(0));
    EXPECT_EQ(OutOfReachOfOurKeys(c.theirs, c.ours), c.out_of_reach);
  }
}

TEST(CaptureNotice, TheClipboardIsReadOnlyOnceTheUserCopiedAfterBeingTold) {
  CopyByHand copy;
  EXPECT_FALSE(copy.ClipboardCopied(7));  // not told yet: whatever it holds is old
  copy.Told(7);
  EXPECT_FALSE(copy.ClipboardCopied(7));  // pressed again without copying
  EXPECT_TRUE(copy.ClipboardCopied(8));
}

}  // namespace
}  // namespace velnor
