// Drawing Iran System text with Qt: each byte as its own glyph, one glyph run
// per string, no bidi and no shaping engine on top.
#pragma once

#include <QPainter>
#include <QRect>
#include <cstdint>
#include <string_view>
#include <vector>

#include "display/canvas.h"
#include "display/persian_font.h"

namespace velnor {

class QtCanvas final : public Canvas {
 public:
  // Draws with `painter`'s pen colour.  `font` comes from LoadPersianFont;
  // the painter and the font must outlive the canvas.
  QtCanvas(QPainter& painter, const PersianFont& font);

  // The sum of the whole-pixel advances of the glyphs TextOut would draw.
  int TextWidth(std::string_view bytes) override;
  // The line height, whatever `bytes` holds: MeaningLineStep, the pixel size
  // (16) at the window's own size, where a TrueType face's tall and deep
  // glyphs reach a few pixels past the line (DejaVu Sans: 3 above, 1 below),
  // and the face's own line spacing at the smaller sizes.
  int TextHeight(std::string_view bytes) override;
  // One glyph run with its top-left corner at (x, y); only the glyphs are
  // painted.
  void TextOut(int x, int y, std::string_view bytes) override;

  // From the top of a line down to the baseline of its glyphs.
  int baseline() const { return baseline_; }

 private:
  QPainter& painter_;
  const PersianFont& font_;
  int baseline_;
  std::vector<std::uint32_t> indexes_;
  std::vector<int> lefts_;
};

// Draws `meaning` right to left in `area` (its left, top and width; lines run
// on below it as far as the text needs) in the painter's pen colour.
void PaintMeaning(QPainter& painter, const PersianFont& font, std::string_view meaning,
                  const QRect& area);

}  // namespace velnor
