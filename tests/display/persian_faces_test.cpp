// The face Persian is drawn with: the one made for the code page when it
// draws every byte, whatever its kind; else the first fallback that does.
#include "display/persian_faces.h"

#include <gtest/gtest.h>

#include <vector>

namespace velnor {
namespace {

using enum GlyphCoding;

// One row: the faces offered, in order of preference, and the face expected. An offer gives the
// family, whether it is installed, its coding, and how many bytes it cannot draw.
struct ChoiceCase {
  const char* name;
  std::vector<FaceOffer> offers;
  const char* chosen;  // nullptr: none
  // Only the bitmap row sets this; rows that leave it out expect kUnicode.
  GlyphCoding coding = kUnicode;
};

TEST(PersianFacesTest, TheFirstFacePresentThatDrawsEveryByteIsChosen) {
  const ChoiceCase cases[] = {
      {"bitmap face installed",
       {{kPersianFace, true, kByteCoded, 0}, {kFallbackFace, true, kUnicode, 0}},
       "Iran System Navid",
       kByteCoded},
      {"a TrueType face of that name",
       {{kPersianFace, true, kUnicode, 0}, {kFallbackFace, true, kUnicode, 0}},
       "Iran System Navid"},
      {"not installed",
       {{kPersianFace, false, kUnicode, 0}, {kFallbackFace, true, kUnicode, 0}},
       "DejaVu Sans"},
      {"installed but lacking bytes",
       {{kPersianFace, true, kByteCoded, 3}, {kFallbackFace, true, kUnicode, 0}},
       "DejaVu Sans"},
      {"a later fallback",
       {{kPersianFace, false}, {kFallbackFace, true, kUnicode, 12}, {"Tahoma", true, kUnicode, 0}},
       "Tahoma"},
      {"none draws every byte",
       {{kPersianFace, true, kByteCoded, 1}, {kFallbackFace, true, kUnicode, 2}},
       nullptr},
      {"nothing offered", {}, nullptr},
  };
  // In the row for a later fallback the Persian face is absent and the next lacks 12 bytes, so
  // Tahoma, which lacks none, is chosen.
  for (const ChoiceCase& c : cases) {
    const std::optional<FaceOffer> chosen = ChoosePersianFace(c.offers);
    // With no family expected there is no offer to look into, so the row ends here.
    if (c.chosen == nullptr) {
      EXPECT_FALSE(chosen) << c.name;
      continue;
    }
    ASSERT_TRUE(chosen) << c.name;
    EXPECT_EQ(chosen->family, c.chosen) << c.name;
    EXPECT_EQ(chosen->coding, c.coding) << c.name;
  }
}

}  // namespace
}  // namespace velnor
