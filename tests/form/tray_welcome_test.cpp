/*
 * Checks the first-start balloon's wording against lists of hot keys, each paired with whether it
 * was registered: keys that were are offered by name, and with none the text points to Preferences
 * instead.
 */
#include "form/tray_welcome.h"

#include <gtest/gtest.h>

namespace velnor {
namespace {

constexpr TShortCut kCtrlQ = kShortCutCtrl | 'Q';
constexpr TShortCut kCtrlF12 = kShortCutCtrl | 0x7B;

bool Says(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(TrayWelcomeTest, NamesTheHotKeysThatAreOurs) {
  const TrayBalloon balloon = FirstStartBalloon({{kCtrlQ, true}, {kCtrlF12, true}});
  EXPECT_TRUE(Says(balloon.text, "press Ctrl+Q or Ctrl+F12")) << balloon.text;
  EXPECT_TRUE(Says(balloon.text, "Show hidden icons")) << balloon.text;
  EXPECT_TRUE(Says(balloon.title, "velnor Dictionary")) << balloon.title;
}

TEST(TrayWelcomeTest, LeavesOutAKeyAnotherProgramHolds) {
  const TrayBalloon balloon = FirstStartBalloon({{kCtrlQ, false}, {kCtrlF12, true}});
  // The words on both sides matter: "press" just before the key and " to" just after it show that
  // no other key and no stray "or" is left.
  EXPECT_TRUE(Says(balloon.text, "press Ctrl+F12 to")) << balloon.text;
  EXPECT_FALSE(Says(balloon.text, "Ctrl+Q")) << balloon.text;
}

TEST(TrayWelcomeTest, WithNoKeyOfOursPointsToPreferences) {
  // An empty list and a list whose one key was refused must read alike, since neither leaves a key
  // to press.
  for (const auto& registered : {std::vector<std::pair<TShortCut, bool>>{},
                                 std::vector<std::pair<TShortCut, bool>>{{kCtrlQ, false}}}) {
    const TrayBalloon balloon = FirstStartBalloon(registered);
    EXPECT_TRUE(Says(balloon.text, "Preferences")) << balloon.text;
    EXPECT_FALSE(Says(balloon.text, "press")) << balloon.text;
    EXPECT_TRUE(Says(balloon.text, "notification area")) << balloon.text;
  }
}

TEST(TrayWelcomeTest, TheLongestNamesFitTheBalloon) {
  // All three modifiers and a key shown by its code give 23 characters; two of these joined by "
  // or " take 50 of the balloon's text.
  const TShortCut longest = kShortCutCtrl | kShortCutAlt | kShortCutShift | 0xE2;
  const TrayBalloon balloon = FirstStartBalloon({{longest, true}, {longest, true}});
  EXPECT_TRUE(Says(balloon.text, "Ctrl+Alt+Shift+key 0xe2 or Ctrl+Alt+Shift+key 0xe2"))
      << balloon.text;
  EXPECT_LE(balloon.text.size(), kBalloonTextMax);
  EXPECT_LE(balloon.title.size(), kBalloonTitleMax);
}

}  // namespace
}  // namespace velnor
