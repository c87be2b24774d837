#include "display/glyph_joining.h"

#include <algorithm>

#include "text/iran_system_code_page.h"

namespace velnor {
namespace {

constexpr unsigned char kTatweel = 0x8B;
constexpr std::uint8_t kAllPositions = kIsolated | kFinal | kInitial | kMedial;

// Tah and zah: one code for all four positions.
bool HasFourForms(const IranSystemCode& code) { return code.positions == kAllPositions; }

// An isolated-or-final or initial-or-medial code, which has a variant joined
// on its right.
bool HasRightVariant(const IranSystemCode& code) {
  return (code.form == GlyphForm::Isolated && (code.positions & kFinal)) ||
         (code.form == GlyphForm::Initial && (code.positions & kMedial));
}

// Whether the glyph of `byte` may connect to a glyph on its right.
bool AcceptsJoinOnRight(unsigned char byte) {
  return byte == kTatweel || (IranSystemCodeOf(byte).positions & (kFinal | kMedial));
}

// Whether the glyph at `j` connects to the glyph on its left, at j - 1.
bool JoinsTowardsLeft(std::string_view bytes, std::size_t j) {
  const auto byte = static_cast<unsigned char>(bytes[j]);
  const IranSystemCode& code = IranSystemCodeOf(byte);
  if (byte == kTatweel || code.form == GlyphForm::Initial || code.form == GlyphForm::Medial)
    return true;
  return HasFourForms(code) && j > 0 &&
         AcceptsJoinOnRight(static_cast<unsigned char>(bytes[j - 1]));
}

}  // namespace

std::uint8_t JoinedSidesAt(std::string_view bytes, std::size_t i) {
  const IranSystemCode& code = IranSystemCodeOf(static_cast<unsigned char>(bytes[i]));
  const bool four_forms = HasFourForms(code);
  if (!four_forms && !HasRightVariant(code)) return kJoinedNone;
  std::uint8_t sides = kJoinedNone;
  if (i + 1 < bytes.size() && JoinsTowardsLeft(bytes, i + 1)) sides |= kJoinedRight;
  if (four_forms && i > 0 && AcceptsJoinOnRight(static_cast<unsigned char>(bytes[i - 1])))
    sides |= kJoinedLeft;
  return sides;
}

char32_t GlyphFor(unsigned char byte, std::uint8_t sides) {
  const IranSystemCode& code = IranSystemCodeOf(byte);
  // The presentation forms of a letter stand in the order isolated, final,
  // initial, medial (those with two forms: isolated, final), so a joined
  // variant is an offset from the code's own glyph.
  if (HasFourForms(code))
    return code.glyph + ((sides & kJoinedRight) ? 1 : 0) + ((sides & kJoinedLeft) ? 2 : 0);
  if ((sides & kJoinedRight) && HasRightVariant(code)) return code.glyph + 1;
  return code.glyph;
}

std::vector<char32_t> GlyphsTheCodePageNeeds() {
  std::vector<char32_t> glyphs;
  for (int byte = 0; byte < 256; ++byte) {
    if (IsControlByte(static_cast<unsigned char>(byte))) continue;
    for (int sides = 0; sides < kJoinedSidesCount; ++sides)
      glyphs.push_back(
          GlyphFor(static_cast<unsigned char>(byte), static_cast<std::uint8_t>(sides)));
  }
  std::sort(glyphs.begin(), glyphs.end());
  glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
  return glyphs;
}

}  // namespace velnor
