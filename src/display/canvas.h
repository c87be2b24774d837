// What right-to-left drawing needs of a drawing surface.
#pragma once

#include <string_view>

namespace velnor {

// Measures and draws byte strings in one font.  Bytes are drawn left to
// right in the order they stand, each as its own glyph, with no reordering
// or shaping on top, and measuring uses the same glyphs as drawing.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual int TextWidth(std::string_view bytes) = 0;
  virtual int TextHeight(std::string_view bytes) = 0;
  // Draws `bytes` with their top-left corner at (x, y), background untouched.
  virtual void TextOut(int x, int y, std::string_view bytes) = 0;
};

}  // namespace velnor
