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

TEST(StarterDictionaryTest, EveryEntryBuildsIsFoundAndShowsWhole) {
  const std::filesystem::path file = std::filesystem::path(VELNOR_SOURCE_DIR) / "data" / "en-fa.tsv";
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  const CompiledSource compiled = CompileDictionarySource(source);
  for (const SourceDiagnostic& d : compiled.diagnostics)
    ADD_FAILURE() << "en-fa.tsv:" << d.line << ": " << d.message;
  ASSERT_GT(compiled.entries.size(), 1000u);

  std::map<std::string, std::size_t> normalised;
  for (std::size_t i = 0; i < compiled.entries.size(); ++i) {
    const auto [at, fresh] = normalised.emplace(NormaliseWord(compiled.entries[i].Word), compiled.lines[i]);
    EXPECT_TRUE(fresh) << "en-fa.tsv:" << compiled.lines[i] << ": \"" << compiled.entries[i].Word
                       << "\" normalises as line " << at->second << " does";
  }

  testing::TempFolder folder;
  const DictionaryImage image = EncodeDictionary(compiled.entries);
  folder.Write("Data.Idx", image.index);
  folder.Write("Data.dat", image.data);
  Dictionary dictionary;
  dictionary.OpenDictionary(folder.path());
  for (std::size_t i = 0; i < compiled.entries.size(); ++i) {
    const FoundWord found = FindWord(dictionary, compiled.entries[i].Word);
    EXPECT_EQ(found.index, i + 1) << "en-fa.tsv:" << compiled.lines[i] << ": \""
                                  << compiled.entries[i].Word << "\" finds \"" << found.entry.Word << "\"";
  }

  const PersianFont font = LoadPersianFont(16);
  QImage image_surface(kClientWidth, kClientHeight, QImage::Format_RGB32);
  QPainter painter(&image_surface);
  QtCanvas canvas(painter, font);
  const QRect area = TranslationArea();
  const int line_height = canvas.TextHeight(" ");
  std::size_t longest = 0;
  for (std::size_t i = 0; i < compiled.entries.size(); ++i) {
    LineCounter counter(canvas);
    DrawRightToLeft(compiled.entries[i].Meaning, counter, area.left(), area.top(), area.width());
    const int lines = (counter.lowest() - area.top()) / line_height + 1;
    longest = std::max<std::size_t>(longest, static_cast<std::size_t>(lines));
    EXPECT_LE(lines, kMaxLines) << "en-fa.tsv:" << compiled.lines[i] << ": \""
                                << compiled.entries[i].Word << "\" takes " << lines << " lines";
  }
  EXPECT_GE(longest, 2u) << "some meaning should wrap at all: is the layout measured?";
}

}  // namespace
}  // namespace velnor
