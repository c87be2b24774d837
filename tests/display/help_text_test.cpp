/*
 * Checks the fixed help text at chosen points: its length, its ends, its spaces and its Latin
 * fragments. It is then cut with SplitWords and drawn with DrawRightToLeft on a ModelCanvas, which
 * records the items. The tests lean on each other: 26 spaces, none doubled and none at either end,
 * give the 27 words the last test expects.
 */
#include "display/help_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/right_to_left.h"
#include "support/model_canvas.h"

namespace velnor {
namespace {

TEST(HelpTextTest, HasItsLengthEndsAndSpaces) {
  ASSERT_EQ(HelpText.size(), 199u);
  EXPECT_EQ(HelpText.front(), '\x2E');
  EXPECT_EQ(HelpText.back(), '\xA2');
  EXPECT_EQ(std::count(HelpText.begin(), HelpText.end(), ' '), 26);
  EXPECT_EQ(HelpText.find("  "), std::string_view::npos);
  EXPECT_EQ(HelpText[57 - 1], '.') << "the full stop that closes the first sentence";
}

TEST(HelpTextTest, HoldsTheLatinFragmentsAtTheirPositions) {
  struct Fragment {
    std::size_t first;  // counting from 1
    std::string_view text;
  };
  const Fragment fragments[] = {{70, "(Ctrl+F12)"}, {82, "(Ctrl+Q)"},    {102, "(highlight"},
                                {114, "Block)"},    {164, "(Explorer "}, {177, ")"}};
  for (const Fragment& f : fragments)
    EXPECT_EQ(HelpText.substr(f.first - 1, f.text.size()), f.text) << "at byte " << f.first;
}

TEST(HelpTextTest, IsDrawnAsTwentySevenWordsFromItsEnd) {
  const std::vector<std::string> words = SplitWords(HelpText);
  ASSERT_EQ(words.size(), 27u);
  for (const std::string& word : words) EXPECT_EQ(word.find(' '), std::string::npos);

  testing::ModelCanvas canvas;
  DrawRightToLeft(HelpText, canvas, 158, 4, 259);
  ASSERT_EQ(canvas.drawn.size(), 27u);
  // The last word comes first, at the top right.
  EXPECT_EQ(canvas.drawn.front().bytes, words.back());
  EXPECT_EQ(canvas.drawn.front().y, 4);
  // The model font is 8 pixels a byte, so the word's right end lies at 158 + 259 = 417, the area's
  // right edge.
  EXPECT_EQ(canvas.drawn.front().x + 8 * static_cast<int>(words.back().size()), 417);
  EXPECT_EQ(canvas.drawn.back().bytes, words.front());
}

}  // namespace
}  // namespace velnor
