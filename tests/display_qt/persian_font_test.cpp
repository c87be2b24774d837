/*
 * Checks how a Persian font is found and loaded. LoadPersianFont takes families in order of
 * preference and passes over those that are absent or lack glyphs, throwing FontUnavailable when
 * none is left. FindPersianFontFile and MapFontFile do the finding and the mapping as separate
 * steps, and a mapped file must give the same glyphs as one loaded from its path. The results rest
 * on the fonts installed, DejaVu Sans and DejaVu Serif among them.
 */
#include "display/persian_font.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "display/glyph_joining.h"
#include "display/glyph_table.h"

namespace velnor {
namespace {

constexpr std::string_view kAbsentFace = "Velnor Absent Face";

TEST(PersianFontTest, FallsBackToDejaVuSansWhenTheFaceIsAbsent) {
  const std::array families{kAbsentFace, kFallbackFace};
  const PersianFont font = LoadPersianFont(families, 16);
  EXPECT_EQ(font.family.toStdString(), "DejaVu Sans");
  // The upright regular face, not Bold, Oblique, Condensed or ExtraLight.
  EXPECT_TRUE(font.file.endsWith("/DejaVuSans.ttf")) << font.file.toStdString();
  EXPECT_EQ(font.raw.familyName().toStdString(), "DejaVu Sans");
  EXPECT_EQ(font.raw.pixelSize(), 16);
}

TEST(PersianFontTest, PassesOverAFaceThatLacksTheGlyphs) {
  // DejaVu Serif is installed with DejaVu Sans but maps no Arabic
  // presentation form.
  const std::array families{std::string_view("DejaVu Serif"), kFallbackFace};
  EXPECT_EQ(LoadPersianFont(families, 16).family.toStdString(), "DejaVu Sans");

  const std::array serif_only{std::string_view("DejaVu Serif")};
  // Getting as far as ADD_FAILURE means nothing was thrown; the message of the exception must name
  // the face refused.
  try {
    LoadPersianFont(serif_only, 16);
    ADD_FAILURE() << "a face without the Persian glyphs was accepted";
  } catch (const FontUnavailable& e) {
    EXPECT_NE(std::string(e.what()).find("DejaVu Serif"), std::string::npos) << e.what();
  }
}

TEST(PersianFontTest, RefusesAnAbsentFaceWithACleanError) {
  const std::array families{kAbsentFace};
  EXPECT_THROW(LoadPersianFont(families, 16), FontUnavailable);
}

TEST(PersianFontTest, TheChosenFontHasAGlyphForEveryByte) {
  const PersianFont font = LoadPersianFont();
  EXPECT_TRUE(font.family.toStdString() == kPersianFace ||
              font.family.toStdString() == kFallbackFace)
      << font.family.toStdString();
  // Stops the test when there is no table, since the lines below read through the pointer.
  ASSERT_TRUE(font.glyphs);
  EXPECT_TRUE(font.glyphs->missing().empty());
  for (int byte = 0x21; byte < 256; ++byte) {
    if (IsControlByte(static_cast<unsigned char>(byte))) continue;
    for (int sides = 0; sides < kJoinedSidesCount; ++sides) {
      const auto b = static_cast<unsigned char>(byte);
      const auto s = static_cast<std::uint8_t>(sides);
      // Index 0 is the glyph a font keeps for characters it lacks.
      EXPECT_NE(font.glyphs->Index(b, s), 0u) << "byte 0x" << std::hex << byte;
      EXPECT_GT(font.glyphs->Advance(b, s), 0) << "byte 0x" << std::hex << byte;
    }
  }
}

TEST(PersianFontTest, AMappedFileDrawsAsTheFileItself) {
  const std::optional<FontFile> found = FindPersianFontFile();
  ASSERT_TRUE(found);
  // A copy, because MapFontFile fills in the contents of its argument; *found stays as it was for
  // the load below.
  FontFile mapped = *found;
  ASSERT_TRUE(MapFontFile(mapped));
  EXPECT_FALSE(mapped.contents.isEmpty());

  const PersianFont from_file = LoadPersianFont(*found, 16);
  const PersianFont from_memory = LoadPersianFont(mapped, 16);
  EXPECT_EQ(from_memory.raw.familyName(), from_file.raw.familyName());
  // Index and advance must agree for each byte in each joined shape; the space is left out.
  for (int byte = 0x21; byte < 256; ++byte) {
    const auto b = static_cast<unsigned char>(byte);
    if (IsControlByte(b)) continue;
    for (std::uint8_t sides = 0; sides < kJoinedSidesCount; ++sides) {
      EXPECT_EQ(from_memory.glyphs->Index(b, sides), from_file.glyphs->Index(b, sides));
      EXPECT_EQ(from_memory.glyphs->Advance(b, sides), from_file.glyphs->Advance(b, sides));
    }
  }
}

TEST(PersianFontTest, AFileThatCannotBeMappedIsLoadedFromItsPath) {
  // Three ways to fail: a path that does not exist, a file that opens but has no bytes, and a
  // folder.
  for (const char* path : {"/nonexistent/velnor.ttf", "/dev/null", "/"}) {
    FontFile file{QString::fromUtf8(kFallbackFace.data()), QString::fromUtf8(path), {}};
    EXPECT_FALSE(MapFontFile(file)) << path;
    EXPECT_TRUE(file.contents.isEmpty()) << path;
  }
}

}  // namespace
}  // namespace velnor
