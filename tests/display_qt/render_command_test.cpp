// velnor-dict render draws exactly what the window's translation area shows,
// and tells where each item went.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "display/help_text.h"
#include "display/qt_canvas.h"
#include "display/right_to_left.h"
#include "ink.h"
#include "support/dictionary_fixture.h"
#include "support/temp_folder.h"

namespace velnor {
namespace {

using testing::BlankImage;
using testing::TempFolder;

// A status of -1 stays when the run timed out or crashed; the codes the tests expect of the
// program are 0, 1 and 2.
struct Finished {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the built program to its end and gathers its output. After 30 seconds it gives up with both
// texts empty, and the process is killed as `process` goes out of scope. After a crash the status
// stays -1 but the texts are kept.
Finished RunVelnorDict(const QStringList& args,
                  const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(VELNOR_DICT_PATH), args);
  Finished run;
  if (!process.waitForFinished(30000)) return run;
  if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

// One line of --layout.
struct Item {
  // In the order in which a line gives them; x and y are the item's top left corner in the window.
  int x, y, width, line_height, size;
  std::string bytes;
};

// Takes two digits at a time: "f9f5" gives the bytes F9 and F5. An odd digit at the end is
// dropped.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

std::vector<Item> ParseLayout(const std::string& out) {
  std::vector<Item> items;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    // Zeroed, so that numbers missing from a short line read as 0.
    Item item{};
    std::string hex;
    char tab = 0;
    fields >> item.x >> item.y >> item.width >> item.line_height >> item.size;
    // Read with get, as >> would skip the tab; the rest of the line is the item in hexadecimal.
    fields.get(tab);
    std::getline(fields, hex);
    EXPECT_EQ(tab, '\t') << line;
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << line;
    item.bytes = FromHex(hex);
    items.push_back(item);
  }
  return items;
}

// Where ink is: pixels that differ from the image's top-left corner, which
// the translation area never reaches.
std::vector<bool> InkMask(const QImage& image) {
  std::vector<bool> mask;
  // Only a difference from the background counts, so the picture and the test's own drawing may
  // differ in colour. The mask holds the rows one after the other without their width, so the
  // tests check the image size before comparing.
  const QRgb background = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) mask.push_back(image.pixel(x, y) != background);
  return mask;
}

// The ink of each item drawn where the layout says, in the size it says.
std::vector<bool> InkOfItems(const std::vector<Item>& items) {
  QImage image = BlankImage(425, 85);
  if (!items.empty()) {
    // One font serves all items, in the first one's size; the layout test checks that they share
    // it.
    const PersianFont font = LoadPersianFont(items.front().size);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    QtCanvas canvas(painter, font);
    for (const Item& item : items) canvas.TextOut(item.x, item.y, item.bytes);
  }
  return InkMask(image);
}

// The reference for a meaning that keeps 16 pixels, painted here with PaintMeaning and not by the
// program.
std::vector<bool> InkAt16(std::string_view meaning) {
  static const PersianFont font = LoadPersianFont();
  QImage image = BlankImage(425, 85);
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    PaintMeaning(painter, font, meaning, QRect(158, 4, 259, 77));
  }
  return InkMask(image);
}

// The words of `meaning` as SplitWords gives them, sorted.
std::vector<std::string> SortedWords(std::string_view meaning) {
  // Sorted because the items are drawn from the last word to the first.
  std::vector<std::string> words = SplitWords(meaning);
  std::sort(words.begin(), words.end());
  return words;
}

// 255 bytes: 85 two-letter Persian words.
std::string ShortWords255() {
  std::string text;
  // Makes 2 + 84 * 3 = 254 bytes; the next line adds one more to the last word.
  for (int i = 0; i < 85; ++i) text += i == 0 ? "\xF9\xF5" : " \xA4\x97";
  return text + std::string(255 - text.size(), '\x91');
}

const std::string kBook = "\xF9\xF5\x91\xF7 \xA4\x97\xEA\xA2 \x92\x91\x97\xEE";

// Each test gets a new fixture, with one folder for the dictionary and another for the picture.
class RenderCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteDictionary(dict_, {{"apple", "\xF9\xF5\x91\xF7"},
                                     {"book", kBook},
                                     {"cat", "\x92\x93"},
                                     {"long", ShortWords255()}});
  }
  QString Png() const { return QString::fromStdString((out_.path() / "out.png").string()); }
  QString Dict() const { return QString::fromStdString(dict_.path().string()); }

  TempFolder dict_;
  TempFolder out_;
};

TEST_F(RenderCommandTest, DrawsTheMeaningOfTheWordTheWindowWouldFind) {
  // "books" is not in the dictionary; the window shortens it to "book".
  const Finished run = RunVelnorDict({"render", "--dict", Dict(), "books", "--png", Png()});
  ASSERT_EQ(run.status, 0) << run.err;
  // The 2 is the entry's place in the list SetUp writes, counting from 1.
  EXPECT_NE(run.out.find("entry: 2 book (base form)\n"), std::string::npos) << run.out;
  const QImage image(Png());
  ASSERT_EQ(image.size(), QSize(425, 85));
  EXPECT_EQ(InkMask(image), InkAt16(kBook));
}

TEST_F(RenderCommandTest, TheLayoutSaysWhereEachItemWentAndThePictureAgrees) {
  struct Case {
    const char* name;
    // The arguments that choose the text: a word to look up, or --help-text.
    QStringList word;
    std::string meaning;
    bool at16;
  };
  const Case cases[] = {
      {"a short meaning stays at 16 pixels", {"book"}, kBook, true},
      {"the help text", {"--help-text"}, std::string(HelpText), false},
      {"255 bytes of short words", {"long"}, ShortWords255(), false},
  };
  for (const Case& c : cases) {
    QStringList args{"render", "--dict", Dict()};
    args << c.word << "--layout" << "--png" << Png();
    const Finished run = RunVelnorDict(args);
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    const std::vector<Item> items = ParseLayout(run.out);
    ASSERT_FALSE(items.empty()) << c.name;

    std::vector<std::string> drawn;
    for (const Item& item : items) {
      drawn.push_back(item.bytes);
      EXPECT_EQ(item.size, items.front().size) << c.name << ": one size for all";
      // 16 pixels a line at 16 pixels; below, the face's own line spacing.
      if (item.size == 16)
        EXPECT_EQ(item.line_height, 16) << c.name;
      else
        EXPECT_GT(item.line_height, item.size) << c.name;
      EXPECT_GE(item.size, 10) << c.name;
      // Wholly inside the window's client area.
      EXPECT_GE(item.x, 0) << c.name;
      EXPECT_GE(item.y, 0) << c.name;
      EXPECT_LE(item.x + item.width, 425) << c.name;
      EXPECT_LE(item.y + item.line_height, 85) << c.name;
    }
    std::sort(drawn.begin(), drawn.end());
    // Both lists are sorted, so a word left out, drawn twice or broken in two makes them differ.
    EXPECT_EQ(drawn, SortedWords(c.meaning)) << c.name << ": every word drawn, once";
    // Holds both ways: a case not marked at16 must have shrunk.
    EXPECT_EQ(items.front().size == 16, c.at16) << c.name << " at " << items.front().size;

    const QImage image(Png());
    ASSERT_EQ(image.size(), QSize(425, 85)) << c.name;
    // Draws the items again from the printed layout; equal masks mean that it describes the
    // picture.
    EXPECT_EQ(InkMask(image), InkOfItems(items)) << c.name;
  }
}

TEST_F(RenderCommandTest, AWriteErrorFailsWithAMessage) {
  // On Linux /dev/full opens but refuses writes for lack of space, so this run fails while
  // writing; the second path fails earlier, as its folder does not exist. Both must give status 1
  // and name the path.
  const Finished run = RunVelnorDict({"render", "--help-text", "--png", "/dev/full"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("/dev/full"), std::string::npos) << run.err;
  const Finished missing =
      RunVelnorDict({"render", "--help-text", "--png", Dict() + "/no/such/dir/x.png"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("no/such/dir"), std::string::npos) << missing.err;
}

TEST_F(RenderCommandTest, LeavesNoRuntimeFolderAndPrintsNoQtWarnings) {
  // Qt makes $TMPDIR/runtime-USER for a process without XDG_RUNTIME_DIR; a
  // temporary folder of the test's own shows whatever is left behind.
  TempFolder tmp;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Taken out so that the settings of the session running the test cannot hide a folder or a
  // warning.
  env.remove("XDG_RUNTIME_DIR");
  env.remove("QT_QPA_PLATFORM");
  env.insert("TMPDIR", QString::fromStdString(tmp.path().string()));
  for (const QStringList& args : {QStringList{"render", "--help-text", "--layout"},
                                  QStringList{"render", "--help-text", "--png", Png()}}) {
    const Finished run = RunVelnorDict(args, env);
    EXPECT_EQ(run.status, 0) << args.join(' ').toStdString();
    // Qt writes its warnings to standard error by default, so it must stay empty.
    EXPECT_EQ(run.err, "") << args.join(' ').toStdString();
    // The picture goes to out_, not here, so an entry found here was left behind by the run.
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << args.join(' ').toStdString();
  }
}

TEST_F(RenderCommandTest, RejectsBadArguments) {
  // Bad arguments give 2, as against 1 for a failed write.
  EXPECT_EQ(RunVelnorDict({"render", "--dict", Dict(), "book"}).status, 2)
      << "neither --png nor --layout";
  // The help text together with a word, then two words: a run takes one text.
  EXPECT_EQ(RunVelnorDict({"render", "--help-text", "book", "--png", Png()}).status, 2);
  EXPECT_EQ(RunVelnorDict({"render", "--dict", Dict(), "a", "b", "--png", Png()}).status, 2);
  EXPECT_EQ(
      RunVelnorDict({"render", "--dict", QString::fromStdString(out_.path().string()), "book",
                     "--layout"})
          .status,
      2)
      << "a folder without a dictionary";
}

}  // namespace
}  // namespace velnor
