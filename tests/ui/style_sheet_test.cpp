// A Qt style sheet the user sets for every program (`-stylesheet`, or a
// desktop's theme) may give every widget a background and any text colour:
// the help text and the meanings stay drawn and readable over it.
#include <QApplication>
#include <QColor>
#include <QImage>

#include "support/dictionary_fixture.h"
#include "ui/contrast.h"
#include "ui/form_fixture.h"
#include "ui/translation_pane.h"

namespace velnor::testing {
namespace {

// Applies a style sheet to the whole application, opens a window under it and counts the pixels
// that contrast enough with the sheet's background. Text drawn in a colour too close to that
// background adds nothing to the count. The sheet belongs to the application and outlives each
// window, so TearDown clears it, even after a failed ASSERT, or later tests would inherit it.
class StyleSheetTest : public FormTest {
 protected:
  void TearDown() override {
    FormTest::TearDown();
    qApp->setStyleSheet(QString());
  }
  // Pixels of the translation area that stand out from `background`.
  int ReadableInk(const QColor& background) const {
    const QImage image = TranslationArea();
    const Rgb under{background.red(), background.green(), background.blue()};
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // Faint pixels, such as the softened edges of letters, are left out, so the tests ask for
        // a minimum and not an exact number.
        if (ContrastRatio({c.red(), c.green(), c.blue()}, under) >= kReadableContrast) ++ink;
      }
    return ink;
  }
};

TEST_F(StyleSheetTest, HelpAndMeaningStayReadableOverAStyledBackground) {
  struct Case {
    const char* sheet;
    QColor background;
  } const cases[] = {
      {"QWidget { background-color: #3060a0; }", QColor(0x30, 0x60, 0xa0)},
      {"QFrame { background-color: #ffe0a0; }", QColor(0xff, 0xe0, 0xa0)},
      {"QWidget { background-color: black; }", Qt::black},
      {"QWidget { background-color: white; color: white; }", Qt::white},
      {"* { background-color: #202020; color: #303030; }", QColor(0x20, 0x20, 0x20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    // Set before the window is made, so that it is styled from the start.
    qApp->setStyleSheet(c.sheet);
    Open(ExampleEntries());
    EXPECT_GT(ReadableInk(c.background), 50) << "the help text";
    LookUp("abbey");
    ASSERT_EQ(form_->CurrentEntry().Meaning, "m6");
    // A far lower limit than for the help text, as "m6" is only two characters.
    EXPECT_GT(ReadableInk(c.background), 5) << "the meaning";
    // The next sheet needs a new window, which starts with the help text again.
    form_.reset();
  }
}

TEST(ReadableTextColour, KeepsAReadableTextColourAndOtherwiseTakesBlackOrWhite) {
  struct Case {
    QColor text, background, drawn;
  } const cases[] = {
      {Qt::black, Qt::white, Qt::black},
      {QColor(0x20, 0x40, 0x80), QColor(0xf0, 0xf0, 0xf0), QColor(0x20, 0x40, 0x80)},
      {Qt::black, Qt::black, Qt::white},
      {Qt::white, Qt::white, Qt::black},
      {QColor(0x40, 0x40, 0x40), QColor(0x30, 0x30, 0x30), Qt::white},
      {QColor(0xd0, 0xd0, 0xd0), QColor(0xe0, 0xe0, 0xe0), Qt::black},
  };
  // The pair is judged by contrast, not by the text colour alone: #404040 on #303030 gives white,
  // #d0d0d0 on #e0e0e0 gives black, while #204080 on #f0f0f0 is kept as it is.
  for (const Case& c : cases) {
    QPalette palette;
    palette.setColor(QPalette::WindowText, c.text);
    palette.setColor(QPalette::Window, c.background);
    EXPECT_EQ(ReadableTextColour(palette), c.drawn)
        << c.text.name().toStdString() << " on " << c.background.name().toStdString();
  }
}

}  // namespace
}  // namespace velnor::testing
