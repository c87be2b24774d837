// Which face draws Iran System text, decided the same way on every system.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace velnor {

// The face meant for Iran System text, and the one used where it is missing
// or cannot draw every byte.
inline constexpr std::string_view kPersianFace = "Iran System Navid";
inline constexpr std::string_view kFallbackFace = "DejaVu Sans";
// In the order they are tried; a system may add faces of its own after them.
inline constexpr std::string_view kPersianFaces[] = {kPersianFace, kFallbackFace};

// How a face holds the glyphs of Iran System text.  A byte-coded face (a
// bitmap font made for the code page) has the glyph of each byte at that
// byte, already shaped; a Unicode face has them at the code points GlyphFor
// gives, joined variants included.
enum class GlyphCoding { kByteCoded, kUnicode };

// What a system found of one face it was asked for.
struct FaceOffer {
  std::string_view family;
  bool present = false;
  GlyphCoding coding = GlyphCoding::kUnicode;
  // Bytes (byte-coded) or code points (Unicode) the code page needs that
  // the face cannot draw.
  int missing = 0;
};

// The first face present that draws every byte, in the order offered; none
// when no face does.
std::optional<FaceOffer> ChoosePersianFace(std::span<const FaceOffer> offers);

}  // namespace velnor
