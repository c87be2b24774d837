// Glyph indexes and advances of every byte in one font, for drawing Iran
// System text glyph by glyph.
#pragma once

#include <QRawFont>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "display/glyph_joining.h"

namespace velnor {

class GlyphTable {
 public:
  // Looks every byte, in each of its joined variants, up in the character
  // map of `font`.  A code point the font lacks gets glyph 0, the font's
  // missing-glyph mark.
  explicit GlyphTable(const QRawFont& font);

  std::uint32_t Index(unsigned char byte, std::uint8_t sides) const {
    return entries_[byte][sides].index;
  }
  // Whole pixels: glyphs are placed on these advances, so a string's width
  // is exactly the sum of its glyphs' advances.
  int Advance(unsigned char byte, std::uint8_t sides) const {
    return entries_[byte][sides].advance;
  }

  // The glyphs of `bytes` and their left edges from 0, as drawn; returns the
  // width of the whole string.
  int Lay(std::string_view bytes, std::vector<std::uint32_t>& indexes,
          std::vector<int>& lefts) const;
  // The width alone, without building the run.
  int Width(std::string_view bytes) const;

  // The glyphs the code page needs that the font does not have.
  const std::vector<char32_t>& missing() const { return missing_; }

 private:
  struct Entry {
    std::uint32_t index = 0;
    int advance = 0;
  };
  std::array<std::array<Entry, kJoinedSidesCount>, 256> entries_{};
  std::vector<char32_t> missing_;
};

}  // namespace velnor
