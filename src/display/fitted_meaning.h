// Choosing the font size at which a whole meaning is seen in the window.
//
// A meaning is drawn at 16 pixels when all of it lies inside the visible
// bounds as the right-to-left layout places it; otherwise at the largest
// size from 15 down to 10 pixels at which it does; and when even 10 pixels
// is too large, at 10 pixels, marked as not wholly seen so that the window
// can offer the whole text another way.  Layout, line height and glyphs all
// come from the canvas of the chosen size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "display/canvas.h"

namespace velnor {

inline constexpr int kMeaningPixelSize = 16;
inline constexpr int kSmallestMeaningPixelSize = 10;

// The step from one line of a meaning down to the next: at the window's own
// size 16 pixels, as the window has always drawn it; at the smaller sizes of
// a fitted meaning the face's own line spacing (ascent, descent and leading),
// so that descenders clear the next line's ascenders, and never less than the
// size itself.
int MeaningLineStep(int pixel_size, int face_line_spacing);

// A rectangle in canvas pixels.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
};

// Canvases that measure and draw the same face at different pixel sizes.
class CanvasSizes {
 public:
  virtual ~CanvasSizes() = default;
  virtual Canvas& AtSize(int pixel_size) = 0;
};

// One item as the layout places it.
struct PlacedItem {
  int x = 0;
  int y = 0;
  int width = 0;
  std::string bytes;
  bool operator==(const PlacedItem&) const = default;
};

struct MeaningLayout {
  int pixel_size = kMeaningPixelSize;
  int line_height = 0;
  // False when the text overflows the bounds even at the smallest size.
  bool whole = true;
  std::vector<PlacedItem> items;
};

// Where DrawRightToLeft would draw `text` on `canvas`, without drawing.
std::vector<PlacedItem> PlaceRightToLeft(std::string_view text, Canvas& canvas, int left, int top,
                                         int width);

// Whether every visible item (items of spaces draw nothing) lies inside
// `bounds`, each `line_height` high.
bool LiesInside(const std::vector<PlacedItem>& items, int line_height, const PixelRect& bounds);

// Lays `text` out right to left in `area` (its left, top and width; lines run
// on below as far as needed) at the largest size at which it lies inside
// `bounds`.
MeaningLayout FitMeaning(std::string_view text, CanvasSizes& sizes, const PixelRect& area,
                         const PixelRect& bounds);

// Draws a layout on the canvas of its size.
void DrawMeaningLayout(const MeaningLayout& layout, CanvasSizes& sizes);

}  // namespace velnor
