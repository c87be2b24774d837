/*
 * Fits text by trial: the real right-to-left drawing code runs against a canvas that records
 * instead of drawing, and the recorded items are tested against the bounds, one size after
 * another. The chosen items are later replayed on the canvas of the same size, so they land where
 * they were measured.
 */
#include "display/fitted_meaning.h"

#include <algorithm>

#include "display/right_to_left.h"

namespace velnor {
namespace {

// Measures with another canvas and notes each drawing instead of making it.
class PlacingCanvas final : public Canvas {
 public:
  // Only a reference is kept, so `measure` must outlive this object.
  explicit PlacingCanvas(Canvas& measure) : measure_(measure) {}

  int TextWidth(std::string_view bytes) override { return measure_.TextWidth(bytes); }
  int TextHeight(std::string_view bytes) override { return measure_.TextHeight(bytes); }
  void TextOut(int x, int y, std::string_view bytes) override {
    placed.push_back({x, y, measure_.TextWidth(bytes), std::string(bytes)});
  }

  std::vector<PlacedItem> placed;

 private:
  Canvas& measure_;
};

bool OnlySpaces(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' '; });
}

}  // namespace

int MeaningLineStep(int pixel_size, int face_line_spacing) {
  // The regular size ignores the face: 16 with spacing 19 gives 16, but 12 with spacing 15 gives
  // 15, and with spacing 11 gives 12.
  if (pixel_size == kMeaningPixelSize) return kMeaningPixelSize;
  return std::max(pixel_size, face_line_spacing);
}

std::vector<PlacedItem> PlaceRightToLeft(std::string_view text, Canvas& canvas, int left, int top,
                                         int width) {
  PlacingCanvas placing(canvas);
  DrawRightToLeft(text, placing, left, top, width);
  return std::move(placing.placed);
}

// Edges may touch: with left 0 and width 100, an item at x 90 fits at width 10 but not at 11. An
// empty list counts as inside.
bool LiesInside(const std::vector<PlacedItem>& items, int line_height, const PixelRect& bounds) {
  return std::all_of(items.begin(), items.end(), [&](const PlacedItem& item) {
    return OnlySpaces(item.bytes) ||
           (item.x >= bounds.left && item.x + item.width <= bounds.right() &&
            item.y >= bounds.top && item.y + line_height <= bounds.bottom());
  });
}

MeaningLayout FitMeaning(std::string_view text, CanvasSizes& sizes, const PixelRect& area,
                         const PixelRect& bounds) {
  MeaningLayout layout;
  // Each round overwrites the last, so if no size fits, the layout of size 10 remains with `whole`
  // false.
  for (int size = kMeaningPixelSize; size >= kSmallestMeaningPixelSize; --size) {
    Canvas& canvas = sizes.AtSize(size);
    layout.pixel_size = size;
    layout.line_height = canvas.TextHeight(" ");
    layout.items = PlaceRightToLeft(text, canvas, area.left, area.top, area.width);
    layout.whole = LiesInside(layout.items, layout.line_height, bounds);
    if (layout.whole) break;
  }
  return layout;
}

void DrawMeaningLayout(const MeaningLayout& layout, CanvasSizes& sizes) {
  Canvas& canvas = sizes.AtSize(layout.pixel_size);
  for (const PlacedItem& item : layout.items) canvas.TextOut(item.x, item.y, item.bytes);
}

}  // namespace velnor
