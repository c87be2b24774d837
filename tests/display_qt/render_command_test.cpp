// velnor-dict render draws exactly what the window's translation area shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <string>

#include "display/help_text.h"
#include "display/qt_canvas.h"
#include "ink.h"
#include "support/dictionary_fixture.h"
#include "support/temp_folder.h"

namespace velnor {
namespace {

using testing::BlankImage;
using testing::TempFolder;

int RunVelnorDict(const QStringList& args) {
  QProcess process;
  process.start(QStringLiteral(VELNOR_DICT_PATH), args);
  if (!process.waitForFinished(30000)) return -1;
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Where ink is: pixels that differ from the image's top-left corner, which
// the translation area never reaches.
std::vector<bool> InkMask(const QImage& image) {
  std::vector<bool> mask;
  const QRgb background = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) mask.push_back(image.pixel(x, y) != background);
  return mask;
}

std::vector<bool> ExpectedInk(std::string_view meaning) {
  static const PersianFont font = LoadPersianFont();
  QImage image = BlankImage(425, 85);
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    PaintMeaning(painter, font, meaning, QRect(158, 4, 259, 77));
  }
  return InkMask(image);
}

class RenderCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteDictionary(dict_, {{"apple", "\xF9\xF5\x91\xF7"},
                                     {"book", "\xF9\xF5\x91\xF7 \xA4\x97\xEA\xA2 \x92\x91\x97\xEE"},
                                     {"cat", "\x92\x93"}});
  }
  QString Png() const { return QString::fromStdString((out_.path() / "out.png").string()); }
  QString Dict() const { return QString::fromStdString(dict_.path().string()); }

  TempFolder dict_;
  TempFolder out_;
};

TEST_F(RenderCommandTest, DrawsTheMeaningOfTheWordTheWindowWouldFind) {
  // "books" is not in the dictionary; the window shortens it to "book".
  ASSERT_EQ(RunVelnorDict({"render", "--dict", Dict(), "books", "--png", Png()}), 0);
  const QImage image(Png());
  ASSERT_EQ(image.size(), QSize(425, 85));
  EXPECT_EQ(InkMask(image), ExpectedInk("\xF9\xF5\x91\xF7 \xA4\x97\xEA\xA2 \x92\x91\x97\xEE"));
}

TEST_F(RenderCommandTest, DrawsTheHelpText) {
  ASSERT_EQ(RunVelnorDict({"render", "--help-text", "--png", Png()}), 0);
  const QImage image(Png());
  ASSERT_EQ(image.size(), QSize(425, 85));
  EXPECT_EQ(InkMask(image), ExpectedInk(HelpText));
}

TEST_F(RenderCommandTest, RejectsBadArguments) {
  EXPECT_EQ(RunVelnorDict({"render", "--dict", Dict(), "book"}), 2) << "no --png";
  EXPECT_EQ(RunVelnorDict({"render", "--help-text", "book", "--png", Png()}), 2);
  EXPECT_EQ(RunVelnorDict({"render", "--dict", Dict(), "a", "b", "--png", Png()}), 2);
  EXPECT_EQ(RunVelnorDict({"render", "--dict", out_.path().c_str(), "book", "--png", Png()}), 2)
      << "a folder without a dictionary";
  EXPECT_EQ(RunVelnorDict({"render", "--help-text", "--png", Dict() + "/no/such/dir/x.png"}), 1);
}

}  // namespace
}  // namespace velnor
