#include "form/word_box_text.h"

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
    EXPECT_EQ(WordBoxText(c.bytes), c.text) << c.text;
    EXPECT_EQ(WordBoxBytes(c.text), c.bytes) << c.text;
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
  EXPECT_EQ(WordBoxBytes("aب😀"), "a\x1a\x1a");
}

TEST(WordBoxTextTest, TrimmingTakesSpacesAndControlsFromTheEndsOnly) {
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {"", ""},
      {" \t\r\n\x01", ""},
      {"\x1f word \x7f", "word \x7f"},  // DEL is above 32
      {"\xc2\xa0" "caf\xc3\xa9 ", "\xc2\xa0" "caf\xc3\xa9"},  // a no-break space is kept
      {"ice  cream", "ice  cream"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimmedWordBox(c.text), c.trimmed) << c.text;
    EXPECT_EQ(WordBoxIsBlank(c.text), std::string(c.trimmed).empty()) << c.text;
  }
}

}  // namespace
}  // namespace velnor
