/*
 * Checks how a packed shortcut number becomes a readable name, and how a list of shortcuts, each
 * flagged as working or taken, becomes a single notice.
 */
#include "form/hot_key_notice.h"

#include <gtest/gtest.h>

namespace velnor {
namespace {

TEST(HotKeyNotice, NamesTheTakenCombinationsAndTheOnesThatStillWork) {
  // The high bits are modifiers and the low byte is the key: 16507 is 0x407B, so 0x4000 gives Ctrl
  // and 0x7B gives F12.
  EXPECT_EQ(ShortCutText(16507), "Ctrl+F12");
  EXPECT_EQ(ShortCutText(16465), "Ctrl+Q");
  EXPECT_EQ(ShortCutText(0xE041), "Ctrl+Alt+Shift+A");
  EXPECT_EQ(ShortCutText(0x4000 | 0x2E), "Ctrl+key 0x2e");
  EXPECT_EQ(ShortCutText(0x8000 | '7'), "Alt+7");
  struct Case {
    bool f12, q;
    std::string notice;
  } const cases[] = {
      {true, true, ""},
      {true, false, "Ctrl+Q is in use by another program; Ctrl+F12 still works"},
      {false, true, "Ctrl+F12 is in use by another program; Ctrl+Q still works"},
      {false, false, "Ctrl+F12 and Ctrl+Q are in use by other programs"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HotKeysInUseNotice({{"Ctrl+F12", c.f12}, {"Ctrl+Q", c.q}}), c.notice);
  EXPECT_EQ(HotKeysInUseNotice({{"A", false}, {"B", false}, {"C", false}, {"D", true}}),
            "A, B and C are in use by other programs; D still works");
  EXPECT_EQ(HotKeysInUseNotice({}), "");
}

}  // namespace
}  // namespace velnor
