/*
 * Chooses the shape of each letter from its neighbours in a string of Iran System bytes. The bytes
 * stand in the order drawn from left to right, so the right neighbour of a byte is the one after
 * it, although Persian is read the other way. JoinedSidesAt works out which sides of a byte are
 * joined, and GlyphFor turns the byte and those sides into a Unicode presentation form. The last
 * test checks the sorted list of glyphs a font must supply.
 */
#include "display/glyph_joining.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text/iran_system_codec.h"

namespace velnor {
namespace {

// JoinedSidesAt gets the whole string and an index because it has to see the neighbours. The cast
// matters where char is signed: 0x93 would otherwise arrive as a negative number.
std::u32string GlyphsOf(std::string_view bytes) {
  std::u32string glyphs;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    glyphs += GlyphFor(static_cast<unsigned char>(bytes[i]), JoinedSidesAt(bytes, i));
  return glyphs;
}

struct JoinCase {
  const char* name;
  std::string bytes;
  std::u32string glyphs;
};

TEST(GlyphJoiningTest, DrawsTheJoinedVariantWhereTheRightNeighbourJoins) {
  // Joining needs both letters to allow it. In "\xA2\xAF\x93" the beh on the right joins the tah,
  // and the tah joins the dal on its left, so the dal turns final and the tah medial. In
  // "\x92\x91" the alef does not reach leftwards, so the beh stays isolated.
  const JoinCase cases[] = {
      {"initial beh left of initial beh turns medial", "\x93\x93", U"\uFE92\uFE91"},
      {"a lone initial beh stays initial", "\x93", U"\uFE91"},
      {"isolated beh before an initial letter turns final", "\x92\x93", U"\uFE90\uFE91"},
      {"final alef does not join leftwards", "\x92\x91", U"\uFE8F\uFE8E"},
      {"a space breaks the joining", "\x92 \x93", U"\uFE8F \uFE91"},
      {"Latin letters neither join nor change",
       "A\x93"
       "a",
       U"A\uFE91a"},
      {"name: heh final, meem initial, alef final, noon initial", "\xF9\xF5\x91\xF7",
       U"\uFEEA\uFEE3\uFE8E\uFEE7"},
      {"lam-alef takes its final form", "\xF2\x93", U"\uFEFC\uFE91"},
      {"yeh initial turns medial", "\xFE\x93", U"\uFBFF\uFE91"},
      {"yeh with hamza turns medial", "\x8E\x93", U"\uFE8C\uFE91"},
      {"isolated dal turns final", "\xA2\x93", U"\uFEAA\uFE91"},
      {"peh, from the other presentation block", "\x95\x93", U"\uFB59\uFE91"},
      {"tatweel joins towards its left", "\x92\x8B", U"\uFE90\u0640"},
      {"tah alone is isolated", "\xAF", U"\uFEC1"},
      {"tah joined on its right only is final", " \xAF\x93", U" \uFEC2\uFE91"},
      {"tah joined on its left only is initial", "\xA2\xAF", U"\uFEAA\uFEC3"},
      {"tah joined on both sides is medial", "\xA2\xAF\x93", U"\uFEAA\uFEC4\uFE91"},
      {"tah does not reach an isolated-only alef", "\x90\xAF", U"\uFE8D\uFEC1"},
      {"zah before tatweel is initial", "\x8B\xE0", U"\u0640\uFEC7"},
      {"codes with one form stay as they are", "\xE3\x93\xFD\x93", U"\uFECC\uFE91\uFBFC\uFE91"},
  };
  for (const JoinCase& c : cases) EXPECT_EQ(GlyphsOf(c.bytes), c.glyphs) << c.name;
}

// خط‌کش: the keheh after the half-space is drawn without a join on its right,
// and the tah without one on its left; without the half-space both join.
TEST(GlyphJoiningTest, TheLetterAfterAHalfSpaceAfterTahStandsApart) {
  for (const bool half_space : {true, false}) {
    const std::string bytes = EncodeIranSystem(half_space ? "خط\u200Cکش" : "خطکش");
    const std::size_t tah = bytes.find('\xAF');
    ASSERT_NE(tah, std::string::npos);
    // The string runs from left to right, so the keheh, read after the tah, has the lower index.
    // The half-space takes one byte between them and moves the keheh one place further away.
    const std::size_t keheh = half_space ? tah - 2 : tah - 1;  // left of the tah (and the FF)
    // Masking a single bit keeps the tah's other side, which may be joined to the letter before
    // it, out of the comparison.
    EXPECT_EQ((JoinedSidesAt(bytes, tah) & kJoinedLeft) != 0, !half_space) << half_space;
    EXPECT_EQ((JoinedSidesAt(bytes, keheh) & kJoinedRight) != 0, !half_space) << half_space;
  }
}

TEST(GlyphJoiningTest, LooksOnlyInsideTheStringDrawn) {
  // A broken word's parts are measured and drawn apart: the part that ends
  // where the word was cut has no right neighbour.
  const std::string word = "\x93\x93\x93";
  // In the whole word the middle letter would be medial. Cut after two bytes, it has nothing on
  // its right and stays initial.
  EXPECT_EQ(GlyphsOf(std::string_view(word).substr(0, 2)), U"\uFE92\uFE91");
  EXPECT_EQ(JoinedSidesAt(std::string_view(word).substr(0, 1), 0), kJoinedNone);
}

TEST(GlyphJoiningTest, NeedsEveryPrintableGlyphAndNoControl) {
  const std::vector<char32_t> needed = GlyphsTheCodePageNeeds();
  // Sorted order is part of the result, and the binary searches below depend on it.
  EXPECT_TRUE(std::is_sorted(needed.begin(), needed.end()));
  // The samples include shapes such as U+FE92 that come about through joining, so listing only the
  // unjoined form of each byte would not be enough.
  for (char32_t glyph :
       {U'A', U'.', U'\u00A0', U'\u2591', U'\u06F0', U'\uFE92', U'\uFEC4', U'\uFEFC', U'\uFBFF'})
    EXPECT_TRUE(std::binary_search(needed.begin(), needed.end(), glyph))
        << std::hex << static_cast<unsigned>(glyph);
  for (char32_t control : {U'\0', U'\x1F', U'\x7F'})
    EXPECT_FALSE(std::binary_search(needed.begin(), needed.end(), control));
}

}  // namespace
}  // namespace velnor
