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

// Typographic quotes, dashes, the ellipsis and the no-break space are looked
// up as their ASCII forms; every other byte comes back as itself.
TEST(WordBoxTextTest, EveryOtherByteComesBackAsItself) {
  const std::string typographic = "\x82\x84\x85\x91\x92\x93\x94\x96\x97\xa0\xab\xad\xb4\xbb";
  std::string all;
  for (int b = 0; b < 256; ++b)
    if (typographic.find(static_cast<char>(b)) == std::string::npos) all += static_cast<char>(b);
  EXPECT_EQ(WordBoxBytes(WordBoxText(all)), all);
  EXPECT_EQ(WordBoxBytes(WordBoxText("don\x92t \x93x\x94" " a\x96" "b\x85")), "don't \"x\" a-b...");
}

TEST(WordBoxTextTest, CharactersOutsideTheCodePageBecomeTheSubstituteByte) {
  EXPECT_EQ(WordBoxBytes(QString::fromUtf8("aب😀")), "a\x1a\x1a");
}

}  // namespace
}  // namespace velnor
