// Meanings drawn with the real font: whatever their length, nothing falls
// off the window.
#include "display/qt_fitted_meaning.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>

#include "display/glyph_table.h"
#include "display/help_text.h"
#include "ink.h"

namespace velnor {
namespace {

using testing::BlankImage;
using testing::InkBounds;

// The area ends at x 416 and y 80, inside the client area. Ink is held against the client area, so
// it may leave this one.
const QRect kArea(158, 4, 259, 77);
const QRect kClient(0, 0, 425, 85);
// Room around the window, so that ink that would fall off it shows.
constexpr int kMargin = 300;

// Loaded on the first call and then shared, so a size made in one test is still held for the next
// in the same process.
PersianFontSizes& Fonts() {
  static PersianFontSizes fonts(LoadPersianFont(16));
  return fonts;
}

// Gives exactly `bytes` bytes: a two-byte word, then a space and two bytes as often as they fit,
// then 0x91 as filling. For 255 that is 2 + 84 * 3 = 254 and one byte of filling, which lengthens
// the last word; 230 needs none.
std::string ShortWords(int bytes) {
  std::string text;
  while (text.size() + 3 <= static_cast<std::size_t>(bytes)) text += text.empty() ? "\xF9\xF5" : " \xA4\x97";
  return text + std::string(static_cast<std::size_t>(bytes) - text.size(), '\x91');
}

struct Drawing {
  MeaningLayout layout;
  QRect ink;  // in window coordinates
};

// Paints on an image with 300 pixels to spare on every side and gives the ink in window
// coordinates, so ink left of or above the window shows as negative. When `fitted` is false the
// meaning is drawn at the base size and `layout` keeps its initial values.
Drawing DrawWithRoom(std::string_view meaning, bool fitted) {
  QImage image = BlankImage(425 + 2 * kMargin, 85 + 2 * kMargin);
  Drawing drawing;
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.translate(kMargin, kMargin);
    if (fitted)
      drawing.layout = PaintFittedMeaning(painter, Fonts(), meaning, kArea, kClient);
    else
      PaintMeaning(painter, Fonts().base(), meaning, kArea);
  }
  drawing.ink = InkBounds(image, image.rect()).translated(-kMargin, -kMargin);
  return drawing;
}

TEST(FittedMeaningQtTest, LongTextsShrinkUntilAllOfThemLiesInTheWindow) {
  const struct {
    const char* name;
    std::string meaning;
  } cases[] = {
      {"the help text", std::string(HelpText)},
      {"255 bytes of short words", ShortWords(255)},
      {"230 bytes of short words", ShortWords(230)},
  };
  for (const auto& c : cases) {
    // At 16 pixels part of it falls off the window...
    const Drawing at16 = DrawWithRoom(c.meaning, false);
    // Guards the case itself: a text that fitted at 16 pixels would prove nothing about shrinking.
    ASSERT_FALSE(kClient.contains(at16.ink)) << c.name << ": " << at16.ink.bottom();
    // ...at the size chosen none of it does.
    const Drawing fitted = DrawWithRoom(c.meaning, true);
    EXPECT_TRUE(fitted.layout.whole) << c.name;
    EXPECT_LT(fitted.layout.pixel_size, 16) << c.name;
    EXPECT_GE(fitted.layout.pixel_size, 10) << c.name;
    // Below 16 pixels the lines are as far apart as the face asks, so that
    // one line's descenders do not touch the next line's ascenders.
    const QRawFont& raw = Fonts().At(fitted.layout.pixel_size).raw;
    EXPECT_GE(fitted.layout.line_height, raw.ascent() + raw.descent()) << c.name;
    EXPECT_GT(fitted.layout.line_height, fitted.layout.pixel_size) << c.name;
    EXPECT_FALSE(fitted.ink.isEmpty()) << c.name;
    EXPECT_TRUE(kClient.contains(fitted.ink)) << c.name << ": ink at " << fitted.ink.left() << ","
                                              << fitted.ink.top() << " to " << fitted.ink.right()
                                              << "," << fitted.ink.bottom();
  }
}

TEST(FittedMeaningQtTest, ShortMeaningsStayAtSixteenPixelsAsBefore) {
  for (const std::string& meaning :
       {std::string("\xF9\xF5\x91\xF7"), ShortWords(60), ShortWords(150)}) {
    const Drawing fitted = DrawWithRoom(meaning, true);
    EXPECT_EQ(fitted.layout.pixel_size, 16) << meaning.size();
    EXPECT_EQ(fitted.ink, DrawWithRoom(meaning, false).ink) << meaning.size();
  }
}

TEST(FittedMeaningQtTest, WhatFitsNowhereIsDrawnAtTenPixelsAndSaysSo) {
  // Without a space there is nowhere to wrap between words, and even the smallest size is too
  // large for it.
  const std::string one_long_word(255, '\x91');
  const Drawing fitted = DrawWithRoom(one_long_word, true);
  EXPECT_FALSE(fitted.layout.whole);
  EXPECT_EQ(fitted.layout.pixel_size, 10);
}

TEST(PersianFontSizesTest, EachSizeMeasuresAsTheFaceLoadedAtThatSize) {
  PersianFontSizes& fonts = Fonts();
  for (int size = 10; size <= 16; ++size) {
    // Loaded afresh with its contents left empty, so the widths are checked against a font that
    // the shared sizes had no part in.
    const PersianFont fresh = LoadPersianFont(FontFile{fonts.base().family, fonts.base().file, {}}, size);
    for (int byte = 0x20; byte < 0x100; ++byte) {
      const std::string one(1, static_cast<char>(byte));
      ASSERT_EQ(fonts.At(size).glyphs->Width(one), fresh.glyphs->Width(one))
          << "size " << size << " byte " << byte;
    }
  }
}

TEST(PersianFontSizesTest, MakesEachSizeOnceFromTheSameFace) {
  PersianFontSizes& fonts = Fonts();
  const PersianFont& twelve = fonts.At(12);
  // Compares addresses, so an equal font made a second time would fail; size 16 is likewise the
  // base font itself, not a copy.
  EXPECT_EQ(&fonts.At(12), &twelve) << "kept, not loaded again";
  EXPECT_EQ(&fonts.At(16), &fonts.base());
  EXPECT_EQ(twelve.file, fonts.base().file);
  EXPECT_EQ(twelve.raw.pixelSize(), 12);
  EXPECT_LT(twelve.glyphs->Width("\xF9\xF5\x91\xF7"), fonts.base().glyphs->Width("\xF9\xF5\x91\xF7"));
}

}  // namespace
}  // namespace velnor
