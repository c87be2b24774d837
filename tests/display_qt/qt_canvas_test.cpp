#include "display/qt_canvas.h"

#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QPainter>
#include <string>
#include <vector>

#include "display/glyph_table.h"
#include "display/help_text.h"
#include "display/right_to_left.h"
#include "ink.h"

namespace velnor {
namespace {

using testing::BlankImage;
using testing::InkBounds;
using testing::IsInk;

const PersianFont& Font() {
  static const PersianFont font = LoadPersianFont();
  return font;
}

// Joining strokes reach a pixel past a glyph's advance, so that the glyphs
// of a word connect without a gap, and the madda over alef is two pixels
// wider than the alef; ink may lie that far outside the measured box.  A
// run drawn on other advances than it was measured with drifts further.
constexpr int kOverhang = 2;

// How far above and below the baseline any glyph of the code page reaches.
struct InkBand {
  int above = 0;
  int below = 0;
};
InkBand BandOf(const PersianFont& font) {
  InkBand band;
  for (int byte = 0x20; byte < 256; ++byte)
    for (int sides = 0; sides < kJoinedSidesCount; ++sides) {
      const QRectF r = font.raw.boundingRect(
          font.glyphs->Index(static_cast<unsigned char>(byte), static_cast<std::uint8_t>(sides)));
      band.above = std::max(band.above, static_cast<int>(std::ceil(-r.top())));
      band.below = std::max(band.below, static_cast<int>(std::ceil(r.bottom())));
    }
  return band;
}

struct Item {
  int x, y, width;
  std::string bytes;
};

// Passes every call on to the real canvas and keeps the box each item got.
class RecordingCanvas final : public Canvas {
 public:
  explicit RecordingCanvas(Canvas& inner) : inner_(inner) {}
  int TextWidth(std::string_view bytes) override { return inner_.TextWidth(bytes); }
  int TextHeight(std::string_view bytes) override { return inner_.TextHeight(bytes); }
  void TextOut(int x, int y, std::string_view bytes) override {
    items.push_back({x, y, inner_.TextWidth(bytes), std::string(bytes)});
    inner_.TextOut(x, y, bytes);
  }
  std::vector<Item> items;

 private:
  Canvas& inner_;
};

struct Drawing {
  QImage image;
  std::vector<Item> items;
  int baseline = 0;
};

// Draws `text` in the window's translation area on an image tall enough for
// every line.
Drawing DrawMeaning(std::string_view text, int image_height = 200) {
  Drawing drawing{BlankImage(425, image_height), {}, 0};
  QPainter painter(&drawing.image);
  painter.setPen(Qt::black);
  QtCanvas canvas(painter, Font());
  RecordingCanvas recorder(canvas);
  DrawRightToLeft(text, recorder, 158, 4, 259);
  drawing.items = recorder.items;
  drawing.baseline = canvas.baseline();
  return drawing;
}

bool HasVisibleGlyph(std::string_view bytes) {
  for (char c : bytes)
    if (c != ' ' && c != '\xFF') return true;
  return false;
}

// Every pixel of ink lies in the box of some item (its measured width, the
// line's reach above and below the baseline), and every item that has a
// visible glyph put ink inside its own measured box.
void ExpectInkInsideBoxes(const Drawing& d, const char* what) {
  const InkBand band = BandOf(Font());
  std::vector<QRect> boxes;
  for (const Item& item : d.items) {
    const int top = item.y + d.baseline - band.above;
    const int bottom = item.y + d.baseline + band.below;
    boxes.emplace_back(QPoint(item.x - kOverhang, top),
                       QPoint(item.x + item.width - 1 + kOverhang, bottom));
    if (HasVisibleGlyph(item.bytes)) {
      const QRect measured(item.x, item.y, item.width, 16);
      EXPECT_FALSE(InkBounds(d.image, measured).isNull())
          << what << ": no ink in the box at " << item.x << "," << item.y;
    }
  }
  int stray = 0;
  for (int y = 0; y < d.image.height(); ++y)
    for (int x = 0; x < d.image.width(); ++x) {
      if (!IsInk(d.image, x, y)) continue;
      bool inside = false;
      for (const QRect& box : boxes) inside = inside || box.contains(x, y);
      if (!inside && ++stray <= 5)
        ADD_FAILURE() << what << ": ink outside every box at " << x << "," << y;
    }
  EXPECT_EQ(stray, 0) << what;
}

// A meaning of many short words that needs several lines.
std::string LongMeaning() {
  std::string text;
  for (int i = 0; i < 3; ++i) text += std::string(i ? " " : "") + std::string(HelpText);
  return text;
}

// Joined letters, far wider than the area, between two short words.
std::string OverWideWord() {
  return "\xF9\xF5\x91\xF7 \x92" + std::string(90, '\x97') + "\xEE \xF9\xF5\x91\xF7";
}

TEST(QtCanvasTest, PutsEveryItemsInkInsideItsBox) {
  struct Case {
    const char* name;
    std::string text;
    int min_lines;
  };
  const Case cases[] = {
      {"the help text", std::string(HelpText), 4},
      {"a long meaning that wraps", LongMeaning(), 12},
      {"an over-wide word that breaks", OverWideWord(), 3},
  };
  for (const Case& c : cases) {
    const Drawing d = DrawMeaning(c.text, 400);
    ASSERT_FALSE(d.items.empty()) << c.name;
    EXPECT_GE((d.items.back().y - d.items.front().y) / 16 + 1, c.min_lines) << c.name;
    ExpectInkInsideBoxes(d, c.name);
  }
}

TEST(QtCanvasTest, BreaksAnOverWideWordIntoATailAndARest) {
  const Drawing d = DrawMeaning(OverWideWord());
  ASSERT_EQ(d.items.size(), 4u);
  const std::string word = "\x92" + std::string(90, '\x97') + "\xEE";
  EXPECT_EQ(d.items[2].bytes + d.items[1].bytes, word);
  EXPECT_EQ(d.items[1].y, 4);
  EXPECT_EQ(d.items[2].y, 20);
  EXPECT_LE(d.items[1].x, 158 + 5) << "the tail reaches the left edge";
  EXPECT_EQ(d.items[2].x + d.items[2].width, 417) << "the rest starts a line at the right edge";
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "bytes";
  for (char c : bytes) {
    out += ' ';
    out += kDigits[static_cast<unsigned char>(c) >> 4];
    out += kDigits[static_cast<unsigned char>(c) & 15];
  }
  return out;
}

TEST(QtCanvasTest, DrawsWithinTheWidthItMeasures) {
  QImage probe = BlankImage(1, 1);
  QPainter probe_painter(&probe);
  QtCanvas measure(probe_painter, Font());

  std::vector<std::string> runs = SplitWords(HelpText);
  runs.push_back(OverWideWord());
  for (int byte = 0x21; byte < 256; ++byte) {
    if (byte == 0x7F || byte == 0xFF) continue;
    const std::string b(1, static_cast<char>(byte));
    runs.push_back(b);
    runs.push_back(b + "\x93");  // joined on its right where it can be
    runs.push_back("\xA2" + b);  // a letter on its left that may join it
  }
  for (const std::string& run : runs) {
    const int width = measure.TextWidth(run);
    QImage image = BlankImage(width + 40, 40);
    {
      QPainter painter(&image);
      painter.setPen(Qt::black);
      QtCanvas canvas(painter, Font());
      canvas.TextOut(20, 10, run);
    }
    const QRect ink = InkBounds(image, image.rect());
    ASSERT_FALSE(ink.isNull()) << Hex(run);
    EXPECT_GE(ink.left(), 20 - kOverhang) << Hex(run);
    EXPECT_LE(ink.right(), 20 + width - 1 + kOverhang) << Hex(run);
  }
}

// The glyph run that draws `code_points` one after the other on whole-pixel
// advances, straight from the font's character map.
QImage DrawCodePoints(const std::u32string& code_points, int baseline) {
  const QRawFont& raw = Font().raw;
  const QList<quint32> indexes = raw.glyphIndexesForString(
      QString::fromUcs4(code_points.data(), static_cast<qsizetype>(code_points.size())));
  QList<QPointF> positions;
  qreal x = 0;
  for (const QPointF& advance : raw.advancesForGlyphIndexes(indexes)) {
    positions.append(QPointF(x, 0));
    x += std::round(advance.x());
  }
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  QImage image = BlankImage(60, 40);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  painter.drawGlyphRun(QPointF(10, 10 + baseline), run);
  return image;
}

TEST(QtCanvasTest, DrawsTheJoinedVariantWhereTheRightNeighbourJoins) {
  QImage image = BlankImage(60, 40);
  int baseline = 0;
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    QtCanvas canvas(painter, Font());
    canvas.TextOut(10, 10, "\x93\x93");
    baseline = canvas.baseline();
  }
  // Beh medial then beh initial, not two initial behs side by side.
  EXPECT_EQ(image, DrawCodePoints(U"\uFE92\uFE91", baseline));
  EXPECT_NE(image, DrawCodePoints(U"\uFE91\uFE91", baseline));
}

TEST(QtCanvasTest, PaintsOnlyTheGlyphsInThePensColour) {
  QImage image = BlankImage(100, 40);
  {
    QPainter painter(&image);
    painter.setPen(Qt::blue);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::red);
    painter.setBrush(Qt::green);
    QtCanvas canvas(painter, Font());
    canvas.TextOut(10, 10, "\x92\x93 AB");
  }
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (pixel == qRgb(255, 255, 255)) continue;
      ++ink;
      // Antialiased edges blend blue into white: never red or green.
      EXPECT_EQ(qRed(pixel), qGreen(pixel)) << x << "," << y;
      EXPECT_EQ(qBlue(pixel), 255) << x << "," << y;
    }
  EXPECT_GT(ink, 20);
}

TEST(QtCanvasTest, MeasuresLinesAtTheFontsPixelSize) {
  QImage image = BlankImage(1, 1);
  QPainter painter(&image);
  QtCanvas canvas(painter, Font());
  EXPECT_EQ(canvas.TextHeight(" "), 16);
  EXPECT_EQ(canvas.TextWidth(""), 0);
  EXPECT_GT(canvas.TextWidth(" "), 0);
  EXPECT_GT(canvas.baseline(), 8);
  EXPECT_LT(canvas.baseline(), 16);
}

TEST(QtCanvasTest, PaintMeaningDrawsRightAlignedInTheArea) {
  QImage image = BlankImage(425, 85);
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    PaintMeaning(painter, Font(), "\xF9\xF5\x91\xF7", QRect(158, 4, 259, 77));
  }
  const QRect ink = InkBounds(image, image.rect());
  ASSERT_FALSE(ink.isNull());
  EXPECT_GE(ink.right(), 417 - 3);
  EXPECT_LE(ink.right(), 417 + kOverhang);
  EXPECT_LT(ink.bottom(), 4 + 16 + 4);
}

}  // namespace
}  // namespace velnor
