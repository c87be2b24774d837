#include "display/fitted_meaning.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "display/right_to_left.h"
#include "support/model_canvas.h"

namespace velnor {
namespace {

using testing::Drawn;
using testing::ModelCanvas;

// A model face at any size: every byte half the size wide (whole pixels,
// rounded down), lines as high as the size.
class ScaledModelCanvas final : public Canvas {
 public:
  explicit ScaledModelCanvas(int size) : size_(size) {}
  int TextWidth(std::string_view bytes) override {
    return size_ / 2 * static_cast<int>(bytes.size());
  }
  int TextHeight(std::string_view) override { return size_; }
  void TextOut(int x, int y, std::string_view bytes) override {
    drawn.push_back({x, y, std::string(bytes)});
  }
  std::vector<Drawn> drawn;

 private:
  int size_;
};

class ModelSizes final : public CanvasSizes {
 public:
  Canvas& AtSize(int size) override {
    asked.push_back(size);
    auto& canvas = canvases[size];
    if (!canvas) canvas = std::make_unique<ScaledModelCanvas>(size);
    return *canvas;
  }
  std::map<int, std::unique_ptr<ScaledModelCanvas>> canvases;
  std::vector<int> asked;
};

// The window: its translation area and its client area.
constexpr PixelRect kArea{158, 4, 259, 0};
constexpr PixelRect kClient{0, 0, 425, 85};

std::string Words(int count, int bytes) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ' ';
    text += std::string(static_cast<std::size_t>(bytes), static_cast<char>('a' + i % 26));
  }
  return text;
}

struct FitCase {
  const char* name;
  std::string text;
  int size;
  bool whole;
};

// Worked out by hand from the model: at size s a 3-byte word is 3*(s/2)
// wide with a space of s/2 after it; a line holds as many words as fit in
// 259 pixels, and as many lines fit as end by the client area's bottom (85).
//   16: 8 words a line, 5 lines = 40    15 and 14: 9 a line, 5 lines = 45
//   13 and 12: 11 a line, 6 lines = 66  11: 13 a line, 7 lines = 91
//   10: 13 a line, 8 lines = 104
TEST(FitMeaningTest, ChoosesTheLargestSizeAtWhichTheWholeTextLiesInTheWindow) {
  const FitCase cases[] = {
      {"an empty text", "", 16, true},
      {"one word", "abc", 16, true},
      {"five full lines at 16", Words(40, 3), 16, true},
      {"one word more", Words(41, 3), 15, true},
      {"five full lines at 15", Words(45, 3), 15, true},
      {"14 gains nothing over 15", Words(46, 3), 13, true},
      {"six full lines at 13", Words(66, 3), 13, true},
      {"one word more again", Words(67, 3), 11, true},
      {"seven full lines at 11", Words(91, 3), 11, true},
      {"past 11", Words(92, 3), 10, true},
      {"eight full lines at 10", Words(104, 3), 10, true},
      {"too long for any size", Words(105, 3), 10, false},
      // At 16 and 15 its rest runs off the window's left edge; at 13 the
      // tail ends at 159 and the 57 bytes left start at 75.
      {"a 100-byte word", std::string(100, 'w'), 13, true},
      // Two spaces' worth of room on the first line leave 7 words there.
      {"a run of spaces at the end takes room", Words(40, 3) + "   ", 15, true},
      {"one word fewer", Words(39, 3) + "   ", 16, true},
  };
  for (const FitCase& c : cases) {
    ModelSizes sizes;
    const MeaningLayout layout = FitMeaning(c.text, sizes, kArea, kClient);
    EXPECT_EQ(layout.pixel_size, c.size) << c.name;
    EXPECT_EQ(layout.whole, c.whole) << c.name;
    EXPECT_EQ(layout.line_height, c.size) << c.name << ": the line height of the size chosen";
  }
}

TEST(FitMeaningTest, TheLayoutIsDrawRightToLeftsAtTheChosenSize) {
  for (int count : {3, 41, 70, 104, 200}) {
    const std::string text = Words(count, 3);
    ModelSizes sizes;
    const MeaningLayout layout = FitMeaning(text, sizes, kArea, kClient);

    ScaledModelCanvas direct(layout.pixel_size);
    DrawRightToLeft(text, direct, kArea.left, kArea.top, kArea.width);
    ASSERT_EQ(layout.items.size(), direct.drawn.size()) << count;
    for (std::size_t i = 0; i < direct.drawn.size(); ++i) {
      EXPECT_EQ(layout.items[i].x, direct.drawn[i].x) << count << " item " << i;
      EXPECT_EQ(layout.items[i].y, direct.drawn[i].y) << count << " item " << i;
      EXPECT_EQ(layout.items[i].bytes, direct.drawn[i].bytes) << count << " item " << i;
      EXPECT_EQ(layout.items[i].width, direct.TextWidth(direct.drawn[i].bytes));
    }

    DrawMeaningLayout(layout, sizes);
    EXPECT_EQ(sizes.canvases.at(layout.pixel_size)->drawn, direct.drawn)
        << count << ": drawn on the canvas of the size chosen";
    for (const auto& [size, canvas] : sizes.canvases) {
      if (size != layout.pixel_size) {
        EXPECT_TRUE(canvas->drawn.empty()) << "drawn at " << size;
      }
    }
  }
}

TEST(FitMeaningTest, EachSizeChosenIsTheLargestThatFits) {
  // Whatever the text, the layout lies inside at the size chosen and does
  // not at the size above it.
  for (int count = 1; count <= 120; count += 7) {
    for (int bytes : {1, 2, 5, 9}) {
      const std::string text = Words(count, bytes);
      ModelSizes sizes;
      const MeaningLayout layout = FitMeaning(text, sizes, kArea, kClient);
      ScaledModelCanvas chosen(layout.pixel_size);
      EXPECT_EQ(LiesInside(PlaceRightToLeft(text, chosen, kArea.left, kArea.top, kArea.width),
                           layout.pixel_size, kClient),
                layout.whole)
          << count << " words of " << bytes;
      if (layout.pixel_size < kMeaningPixelSize) {
        ScaledModelCanvas larger(layout.pixel_size + 1);
        EXPECT_FALSE(LiesInside(
            PlaceRightToLeft(text, larger, kArea.left, kArea.top, kArea.width),
            layout.pixel_size + 1, kClient))
            << count << " words of " << bytes;
      }
    }
  }
}

struct InsideCase {
  const char* name;
  PlacedItem item;
  bool inside;
};

TEST(LiesInsideTest, EveryEdgeCounts) {
  const PixelRect bounds{0, 0, 425, 85};
  const InsideCase cases[] = {
      {"well inside", {100, 4, 50, "ab"}, true},
      {"touching the right and bottom edges", {375, 69, 50, "ab"}, true},
      {"one pixel past the right edge", {376, 4, 50, "ab"}, false},
      {"one pixel past the bottom", {100, 70, 50, "ab"}, false},
      {"left of the left edge", {-1, 4, 50, "ab"}, false},
      {"above the top", {100, -1, 50, "ab"}, false},
      {"spaces draw nothing", {-40, 200, 50, "   "}, true},
  };
  for (const InsideCase& c : cases)
    EXPECT_EQ(LiesInside({c.item}, 16, bounds), c.inside) << c.name;
}

TEST(MeaningLineStepTest, SixteenAtTheWindowsSizeTheFacesSpacingBelowIt) {
  struct Case { int size, spacing, step; };
  const Case cases[] = {{16, 19, 16}, {16, 12, 16}, {15, 18, 18}, {12, 14, 14},
                        {12, 10, 12}, {10, 12, 12}, {10, 0, 10}};
  for (const Case& c : cases)
    EXPECT_EQ(MeaningLineStep(c.size, c.spacing), c.step) << c.size << " " << c.spacing;
}

}  // namespace
}  // namespace velnor
