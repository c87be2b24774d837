#include "ui/word_box_text.h"

#include <gtest/gtest.h>

namespace velnor {
namespace {

TEST(WordBoxTextTest, HeadwordsAreWindows1252BothWays) {
  const struct {
    const char* bytes;
    const char* text;  // UTF-8
  } cases[] = {
      {"abbot", "abbot"},
      {"caf\xe9", "café"},
      {"\x80", "€"},
      {"na\xefve r\xe9sum\xe9", "naïve résumé"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WordBoxText(c.bytes), QString::fromUtf8(c.text)) << c.text;
    EXPECT_EQ(WordBoxBytes(QString::fromUtf8(c.text)), c.bytes) << c.text;
  }
}

TEST(WordBoxTextTest, EveryByteComesBackAsItself) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(WordBoxBytes(WordBoxText(all)), all);
}

TEST(WordBoxTextTest, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(WordBoxBytes(QString::fromUtf8("aب😀")), "a??");
}

}  // namespace
}  // namespace velnor
