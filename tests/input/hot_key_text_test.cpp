/*
 * Checks the translation between hot key texts and key values in both directions. A table feeds
 * ParseHotKeyText good and bad texts and expects either a key or a problem that explains the
 * refusal, and a round trip then shows that what HotKeyTextOf writes is read back as the same key.
 */
#include "input/hot_key_text.h"

#include <gtest/gtest.h>

namespace velnor {
namespace {

struct TextCase {
  const char* text;
  TShortCut key;        // 0 with a problem, or for an empty text
  const char* problem;  // a part of the problem; nullptr for none
};

class HotKeyTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(HotKeyTextTest, GivesTheKeyOrSaysWhyNot) {
  const TextCase& c = GetParam();
  const HotKeyText parsed = ParseHotKeyText(c.text);
  EXPECT_EQ(parsed.key, c.key) << c.text;
  if (c.problem == nullptr) {
    EXPECT_EQ(parsed.problem, "") << c.text;
  } else {
    EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << c.text << ": " << parsed.problem;
    // The problem must also quote the text as it was typed, including its case.
    EXPECT_NE(parsed.problem.find(c.text), std::string::npos) << "names the text: " << parsed.problem;
  }
}

// Function keys run from 0x70 for F1, so F24 is 0x70 + 23 = 0x87, and F24 needs no modifier. A
// letter needs Ctrl or Alt, and Shift alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, HotKeyTextTest,
    ::testing::Values(
        TextCase{"Ctrl+F12", 0x407B, nullptr}, TextCase{"Ctrl+Q", 0x4051, nullptr},
        TextCase{"  ctrl+alt+d ", kShortCutCtrl | kShortCutAlt | 'D', nullptr},
        TextCase{"Shift+Control+F1", kShortCutShift | kShortCutCtrl | 0x70, nullptr},
        TextCase{"Alt+7", kShortCutAlt | '7', nullptr}, TextCase{"F24", 0x87, nullptr},
        TextCase{"", 0, nullptr}, TextCase{"   ", 0, nullptr},
        TextCase{"Ctrl+F25", 0, "must be a letter"}, TextCase{"Ctrl+F0", 0, "must be a letter"},
        TextCase{"Ctrl+F012", 0, "must be a letter"}, TextCase{"Ctrl+Home", 0, "must be a letter"},
        TextCase{"Ctrl+Space", 0, "must be a letter"}, TextCase{"Ctrl+é", 0, "must be a letter"},
        TextCase{"Hyper+Q", 0, "names no key"}, TextCase{"Meta+Q", 0, "Super"},
        TextCase{"Ctrl+Alt", 0, "no key"}, TextCase{"Ctrl+", 0, "no key"},
        TextCase{"Q", 0, "needs Ctrl or Alt"}, TextCase{"Shift+Q", 0, "needs Ctrl or Alt"},
        TextCase{"Ctrl+A, Ctrl+B", 0, "more than one"}));

TEST(HotKeyTextOf, EveryKeyAHotKeyCanBeReadsBackAsItself) {
  std::vector<unsigned> codes;
  for (unsigned c = 'A'; c <= 'Z'; ++c) codes.push_back(c);
  for (unsigned c = '0'; c <= '9'; ++c) codes.push_back(c);
  for (unsigned c = 0x70; c <= 0x87; ++c) codes.push_back(c);
  for (const unsigned code : codes) {
    // Each set includes Ctrl or Alt, because letters without one are refused. With 26 letters, 10
    // digits and 24 function keys this makes 60 x 4 = 240 round trips.
    for (const TShortCut modifiers :
         {kShortCutCtrl, kShortCutAlt, static_cast<TShortCut>(kShortCutCtrl | kShortCutShift),
          static_cast<TShortCut>(kShortCutCtrl | kShortCutAlt | kShortCutShift)}) {
      const auto key = static_cast<TShortCut>(modifiers | code);
      const std::string text = HotKeyTextOf(key);
      const HotKeyText back = ParseHotKeyText(text);
      EXPECT_EQ(back.key, key) << text << " " << back.problem;
    }
  }
  EXPECT_EQ(HotKeyTextOf(0), "");
  EXPECT_EQ(HotKeyTextOf(kShortCutCtrl | kShortCutAlt | 'D'), "Ctrl+Alt+D");
}

}  // namespace
}  // namespace velnor
