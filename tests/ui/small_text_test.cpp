// Text in small places: the history's 16-pixel rows and the link label.
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include "support/dictionary_fixture.h"
#include "ui/contrast.h"
#include "ui/form_fixture.h"
#include "ui/history_item_delegate.h"
#include "ui/link_label.h"

namespace velnor::testing {
namespace {

using SmallTextTest = FormTest;

// The lowest row with ink when `delegate` draws `text` into a 16-pixel row
// at the top of a taller white image, nothing clipped.
int LowestInk(const HistoryItemDelegate& delegate, const QString& text) {
  QStandardItemModel model;
  model.appendRow(new QStandardItem(text));
  QImage image(145, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 145, HistoryItemDelegate::kItemHeight);
  option.palette.setColor(QPalette::Base, Qt::white);
  option.palette.setColor(QPalette::Text, Qt::black);
  {
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
  }
  int lowest = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) lowest = y;
  return lowest;
}

TEST_F(SmallTextTest, HistoryItemsKeepTheirDescenders) {
  Open(ExampleEntries());
  const auto* delegate = dynamic_cast<HistoryItemDelegate*>(form_->CbmHistory->itemDelegate());
  ASSERT_NE(delegate, nullptr);
  const QFont& font = delegate->font();
  EXPECT_EQ(font.family(), form_->font().family());
  const QFontMetrics metrics(font);
  EXPECT_LE(metrics.ascent() + metrics.descent(), 16);
  QFont larger = font;
  larger.setPixelSize(font.pixelSize() + 1);
  const QFontMetrics larger_metrics(larger);
  EXPECT_GT(larger_metrics.ascent() + larger_metrics.descent(), 16)
      << "the largest size that fits: " << font.pixelSize();

  // The descenders of "appeal" reach below the letters without any, and
  // stay inside the row.
  const int with = LowestInk(*delegate, "appeal"), without = LowestInk(*delegate, "aeal");
  EXPECT_GT(with, without);
  EXPECT_LT(with, HistoryItemDelegate::kItemHeight);
}

TEST(RowFontTest, IsTheLargestSizeWhoseExtentFitsTheRow) {
  for (int row : {10, 14, 16, 20, 30}) {
    const QFont font = HistoryItemDelegate::RowFont(QStringLiteral("DejaVu Sans"), row);
    const QFontMetrics metrics(font);
    EXPECT_LE(metrics.ascent() + metrics.descent(), row) << row;
    EXPECT_LE(font.pixelSize(), row);
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() + 1);
    const QFontMetrics larger_metrics(larger);
    if (font.pixelSize() < row) {
      EXPECT_GT(larger_metrics.ascent() + larger_metrics.descent(), row) << row;
    }
  }
}

TEST_F(SmallTextTest, TheLinkLabelIsAsHighAsItsFontAndUnderlineNeed) {
  Open(ExampleEntries());
  const QFontMetrics metrics(form_->Label1->font());
  EXPECT_GE(form_->Label1->height(), metrics.height());
  EXPECT_GT(form_->Label1->height(),
            metrics.ascent() + metrics.underlinePos() + metrics.lineWidth() - 1);

  // The underline shows: a row of the label's picture with ink across most
  // of the text's width.
  const QImage image = form_->Label1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb background = image.pixel(image.width() - 1, 0);
  const int text_width =
      static_cast<int>(metrics.horizontalAdvance(form_->Label1->text()) * image.devicePixelRatio());
  bool underline = false;
  for (int y = 0; y < image.height() && !underline; ++y) {
    int ink = 0;
    for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != background;
    underline = ink >= text_width * 9 / 10;
  }
  EXPECT_TRUE(underline) << "scale " << image.devicePixelRatio();
}

TEST(ContrastTest, FollowsTheWcagFormula) {
  const struct {
    Rgb a, b;
    double ratio;
  } cases[] = {
      {{0, 0, 0}, {255, 255, 255}, 21.0},
      {{255, 255, 255}, {255, 255, 255}, 1.0},
      {{0, 0, 255}, {255, 255, 255}, 8.59},
      {{0, 0, 255}, {0x35, 0x35, 0x35}, 1.43},
      {{0, 0, 255}, {0xef, 0xef, 0xef}, 7.47},
      {{0x77, 0x77, 0x77}, {255, 255, 255}, 4.48},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01);
    EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.01) << "either way round";
  }
}

TEST(LinkColourTest, BlueWhereItReadsTheLinkColourWhereItDoesNot) {
  const struct {
    const char* name;
    QColor window, link, expected;
  } cases[] = {
      {"light grey", QColor(0xef, 0xef, 0xef), QColor(0x29, 0x80, 0xb9), Qt::blue},
      {"white", Qt::white, QColor(0x29, 0x80, 0xb9), Qt::blue},
      {"dark grey", QColor(0x35, 0x35, 0x35), QColor(0x8a, 0xb4, 0xf8), QColor(0x8a, 0xb4, 0xf8)},
      {"black", Qt::black, QColor(0x42, 0xa5, 0xf5), QColor(0x42, 0xa5, 0xf5)},
  };
  for (const auto& c : cases) {
    QPalette palette;
    palette.setColor(QPalette::Window, c.window);
    palette.setColor(QPalette::Link, c.link);
    EXPECT_EQ(LinkColour(palette), c.expected) << c.name;
  }
}

TEST_F(SmallTextTest, TheLinkFollowsADarkPalette) {
  Open(ExampleEntries());
  const QPalette before = QApplication::palette();
  QPalette dark = before;
  dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
  QApplication::setPalette(dark);
  QCoreApplication::processEvents();
  const QColor on_dark = form_->Label1->palette().color(QPalette::WindowText);
  QApplication::setPalette(before);
  QCoreApplication::processEvents();
  EXPECT_EQ(on_dark, QColor(0x8a, 0xb4, 0xf8));
  EXPECT_EQ(form_->Label1->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

}  // namespace
}  // namespace velnor::testing
