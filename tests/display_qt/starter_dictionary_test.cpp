// The starter dictionary data/en-fa.tsv itself: every line builds without
// --fit, every headword is found by the plain lookup as itself, no two
// headwords are one after normalisation, and every meaning shows whole in
// the window: laid out as the window lays it out, with the window's font at
// 16 pixels, in its translation area, it takes at most three lines.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_image.h"
#include "dictionary/dictionary_source.h"
#include "dictionary/find_word.h"
#include "dictionary/word_text.h"
#include "display/qt_canvas.h"
#include "display/right_to_left.h"
#include "display/window_geometry.h"
#include "support/dictionary_fixture.h"

#ifndef VELNOR_SOURCE_DIR
#error "VELNOR_SOURCE_DIR must name the source tree"
#endif

namespace velnor {
namespace {

constexpr int kMaxLines = 3;

// Measures with the real canvas and notes the lowest line drawn on.
class LineCounter final : public Canvas {
 public:
  explicit LineCounter(Canvas& real) : real_(real) {}
  int TextWidth(std::string_view bytes) override { return real_.TextWidth(bytes); }
  int TextHeight(std::string_view bytes) override { return real_.TextHeight(bytes); }
  void TextOut(int, int y, std::string_view) override { lowest_ = std::max(lowest_, y); }
  int lowest() const { return lowest_; }

 private:
  Canvas& real_;
  int lowest_ = 0;
};

// Every way `source` falls short of a starter dictionary, one line each.
std::vector<std::string> Problems(std::string_view source, std::size_t* longest = nullptr) {
  std::vector<std::string> problems;
  auto at = [](std::size_t line) { return "line " + std::to_string(line) + ": "; };
  const CompiledSource compiled = CompileDictionarySource(source);
  for (const SourceDiagnostic& d : compiled.diagnostics) problems.push_back(at(d.line) + d.message);

  std::map<std::string, std::size_t> normalised;
  for (std::size_t i = 0; i < compiled.entries.size(); ++i) {
    const auto [first, fresh] = normalised.emplace(NormaliseWord(compiled.entries[i].Word), compiled.lines[i]);
    if (!fresh)
      problems.push_back(at(compiled.lines[i]) + "normalises as line " + std::to_string(first->second) + " does");
  }

  testing::TempFolder folder;
  const DictionaryImage image = EncodeDictionary(compiled.entries);
  folder.Write("Data.Idx", image.index);
  folder.Write("Data.dat", image.data);
  Dictionary dictionary;
  dictionary.OpenDictionary(folder.path());
  for (std::size_t i = 0; i < compiled.entries.size(); ++i) {
    const FoundWord found = FindWord(dictionary, compiled.entries[i].Word);
    if (found.index != i + 1)
      problems.push_back(at(compiled.lines[i]) + "lookup finds \"" + found.entry.Word + "\"");
  }

  static const PersianFont font = LoadPersianFont(16);
  QImage surface(kClientWidth, kClientHeight, QImage::Format_RGB32);
  QPainter painter(&surface);
  QtCanvas canvas(painter, font);
  const QRect area = TranslationArea();
  const int line_height = canvas.TextHeight(" ");
  for (std::size_t i = 0; i < compiled.entries.size(); ++i) {
    LineCounter counter(canvas);
    DrawRightToLeft(compiled.entries[i].Meaning, counter, area.left(), area.top(), area.width());
    const int lines = (counter.lowest() - area.top()) / line_height + 1;
    if (longest) *longest = std::max<std::size_t>(*longest, static_cast<std::size_t>(lines));
    if (lines > kMaxLines)
      problems.push_back(at(compiled.lines[i]) + "takes " + std::to_string(lines) + " lines");
  }
  return problems;
}

TEST(StarterDictionaryTest, EveryEntryBuildsIsFoundAndShowsWhole) {
  const std::filesystem::path file = std::filesystem::path(VELNOR_SOURCE_DIR) / "data" / "en-fa.tsv";
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::size_t longest = 0;
  for (const std::string& problem : Problems(source, &longest)) ADD_FAILURE() << "en-fa.tsv " << problem;
  EXPECT_GE(longest, 2u) << "some meaning should wrap at all: is the layout measured?";
}

// The checks themselves, on lines made to fail them.
TEST(StarterDictionaryTest, TheChecksFindEachKindOfFault) {
  std::string too_long;  // five lines
  for (int i = 0; i < 40; ++i) too_long += i ? " خانه" : "خانه";
  const std::string source = "apple\tسیب\n"
                             "House\tخانه\n"
                             "house\tمنزل\n"
                             "'tis\tاست\n"
                             "long\t" + too_long + "\n"
                             "short\tخانه خانه خانه\n"
                             "zebra\tگورخر \u2603\n";
  const std::vector<std::string> problems = Problems(source);
  const char* expected[] = {"line 3: headword also on line 2", "line 3: normalises as line 2 does",
                            "line 3: lookup finds \"House\"", "line 4: lookup finds",
                            "line 5: takes", "line 7: meaning: U+2603"};
  EXPECT_EQ(problems.size(), std::size(expected)) << ::testing::PrintToString(problems);
  for (const char* start : expected)
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [&](const std::string& p) { return p.starts_with(start); }))
        << start << " in " << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace velnor
