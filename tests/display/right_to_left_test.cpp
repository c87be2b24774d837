#include "display/right_to_left.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/model_canvas.h"

namespace velnor {
namespace {

using testing::Drawn;
using testing::ModelCanvas;

// A word of `n` bytes; each word of a case gets its own letter so that a
// misplaced word shows in the failure.
std::string W(int n, char letter) { return std::string(static_cast<std::size_t>(n), letter); }

// The main window's translation area.
constexpr int kLeft = 158;
constexpr int kTop = 4;
constexpr int kWidth = 259;

struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> items;
};

TEST(SplitWordsTest, CutsWordsAndRunsOfSpaces) {
  // A space that follows a word separates it and is dropped; what is left of the run becomes one
  // item. So four spaces after a word give three, while a run at the start, with no word before
  // it, stays whole. The last row gives its length, 9, since the zero byte would otherwise end the
  // string.
  const SplitCase cases[] = {
      {"empty text", "", {}},
      {"single spaces give no items", "ab cd e", {"ab", "cd", "e"}},
      {"two spaces between words give one", "ab  cd", {"ab", " ", "cd"}},
      {"four spaces between words give three", "ab    cd", {"ab", "   ", "cd"}},
      {"a run at the start is kept whole", "   ab cd", {"   ", "ab", "cd"}},
      {"one space at the start", " ab", {" ", "ab"}},
      {"one space at the end gives nothing", "ab cd ", {"ab", "cd"}},
      {"three spaces at the end give two", "ab cd   ", {"ab", "cd", "  "}},
      {"only spaces", "    ", {"    "}},
      {"one space", " ", {" "}},
      {"no space", "abc", {"abc"}},
      {"bytes other than 0x20 never split",
       std::string("a\tb\nc\xA0\xFF\0d", 9),
       {std::string("a\tb\nc\xA0\xFF\0d", 9)}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(SplitWords(c.text), c.items) << c.name;
}

struct LayoutCase {
  const char* name;
  std::string text;
  std::vector<Drawn> drawn;
  int width = kWidth;
};

std::vector<LayoutCase> LayoutCases() {
  // Each item leaves one space width before the next: c starts at 417 - 8 = 409, bb at 409 - 8 -
  // 16 = 385, aaa at 385 - 8 - 24 = 353.
  std::vector<LayoutCase> cases = {
      {"an empty text draws nothing", "", {}},
      {"three words on one line",
       W(3, 'a') + " " + W(2, 'b') + " " + W(1, 'c'),
       {{409, 4, "c"}, {385, 4, "bb"}, {353, 4, "aaa"}}},
      {"two spaces leave three space widths",
       W(3, 'a') + " " + W(2, 'b') + "  " + W(1, 'c'),
       {{409, 4, "c"}, {393, 4, " "}, {369, 4, "bb"}, {337, 4, "aaa"}}},
      {"two spaces at the end move the line one space width left",
       W(3, 'a') + " " + W(2, 'b') + " " + W(1, 'c') + "  ",
       {{409, 4, " "}, {393, 4, "c"}, {369, 4, "bb"}, {337, 4, "aaa"}}},
      {"one space at the end moves nothing",
       W(3, 'a') + " " + W(2, 'b') + " " + W(1, 'c') + " ",
       {{409, 4, "c"}, {385, 4, "bb"}, {353, 4, "aaa"}}},
      {"spaces at the start are drawn last, left of the text",
       "  " + W(2, 'a'),
       {{401, 4, "aa"}, {377, 4, "  "}}},
      {"a text of spaces is one item of spaces", "   ", {{393, 4, "   "}}},
      {"a word too wide for the area is broken once",
       W(2, 'a') + " " + W(16, 'b') + W(29, 'c') + " " + W(2, 'd'),
       {{401, 4, "dd"}, {161, 4, W(29, 'c')}, {289, 20, W(16, 'b')}, {265, 20, "aa"}}},
      {"the rest of a broken word is drawn whole past the left edge",
       W(38, 'a') + W(32, 'b'),
       {{161, 4, W(32, 'b')}, {113, 20, W(38, 'a')}}},
      {"bytes reach the canvas unchanged",
       std::string("\x00\x01\xFF", 3) + " \x80\xA0",
       {{401, 4, "\x80\xA0"}, {369, 4, std::string("\x00\x01\xFF", 3)}}},
  };

  // Nineteen 3-byte words: eight a line, the first three on the third line.
  LayoutCase nineteen{"nineteen words fill lines of eight", "", {}};
  for (int i = 0; i < 19; ++i) {
    if (i > 0) nineteen.text += ' ';
    nineteen.text += W(3, static_cast<char>('a' + i));
  }
  const int lefts[] = {393, 361, 329, 297, 265, 233, 201, 169};
  // i counts the words down from the last, n counts them as drawn. A word and its gap take 32
  // pixels, so the eighth starts at 393 - 7 * 32 = 169; a ninth, at 137, would cross 158.
  for (int i = 18, n = 0; i >= 0; --i, ++n)
    nineteen.drawn.push_back({lefts[n % 8], 4 + 16 * (n / 8), W(3, static_cast<char>('a' + i))});
  cases.push_back(nineteen);

  // Lines run on below the window: ten lines of one 32-byte word each.
  LayoutCase tall{"lines continue below the area", "", {}};
  for (int i = 0; i < 10; ++i) {
    if (i > 0) tall.text += ' ';
    tall.text += W(32, static_cast<char>('a' + i));
  }
  // 32 bytes are 256 pixels, so each word starts at 417 - 256 = 161 and leaves no room for
  // another.
  for (int i = 9, line = 0; i >= 0; --i, ++line)
    tall.drawn.push_back({161, 4 + 16 * line, W(32, static_cast<char>('a' + i))});
  cases.push_back(tall);

  // An area 256 pixels wide (right edge 414) takes a 32-byte word exactly.
  cases.push_back({"a word as wide as the area stays on the first line when handled first",
                   W(1, 'x') + " " + W(32, 'a'),
                   {{158, 4, W(32, 'a')}, {406, 20, "x"}},
                   256});
  // After x the next item would end at 398 and start at 398 - 256 = 142, left of 158. The word
  // fits a line of its own, so it moves whole rather than being broken.
  cases.push_back({"a word as wide as the area moves to a new line, flush with the left edge",
                   W(32, 'a') + " " + W(1, 'x'),
                   {{406, 4, "x"}, {158, 20, W(32, 'a')}},
                   256});
  cases.push_back({"a word whose left edge falls exactly on the left edge stays",
                   W(16, 'a') + " " + W(15, 'b'),
                   {{294, 4, W(15, 'b')}, {158, 4, W(16, 'a')}},
                   256});
  // Ending at 286, 17 bytes would start at 150, past the edge; the 16 bytes of the row above start
  // at 158 and stay.
  cases.push_back({"a word one byte too long for the rest of the line wraps",
                   W(17, 'a') + " " + W(15, 'b'),
                   {{294, 4, W(15, 'b')}, {278, 20, W(17, 'a')}},
                   256});
  // Right edge 419: a tail 256 pixels wide begins exactly 5 pixels right of
  // the left edge, which is close enough.
  cases.push_back({"a tail beginning exactly at the margin ends the search",
                   W(8, 'a') + W(32, 'b'),
                   {{163, 4, W(32, 'b')}, {355, 20, W(8, 'a')}},
                   261});
  return cases;
}

TEST(DrawRightToLeftTest, PlacesItemsAsTheModelFontPredicts) {
  for (const LayoutCase& c : LayoutCases()) {
    ModelCanvas canvas;
    DrawRightToLeft(c.text, canvas, kLeft, kTop, c.width);
    EXPECT_EQ(canvas.drawn, c.drawn) << c.name;
  }
}

TEST(DrawRightToLeftTest, LeavesTheTextUnchanged) {
  // Has spaces at the start, between words and at the end, so each way of treating a run is used.
  const std::string text = "  ab  cd  ";
  const std::string copy = text;
  ModelCanvas canvas;
  DrawRightToLeft(text, canvas, kLeft, kTop, kWidth);
  EXPECT_EQ(text, copy);
}

}  // namespace
}  // namespace velnor
