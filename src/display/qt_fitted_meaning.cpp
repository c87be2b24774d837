/*
 * Fits a meaning and draws it through one set of canvases, so the sizes measured by FitMeaning are
 * the ones DrawMeaningLayout paints with.
 */
#include "display/qt_fitted_meaning.h"

namespace velnor {

Canvas& QtCanvasSizes::AtSize(int pixel_size) {
  // A new size first gets a null pointer here and its canvas on the next line; later calls return
  // the same canvas.
  auto& canvas = canvases_[pixel_size];
  if (!canvas) canvas = std::make_unique<QtCanvas>(painter_, fonts_.At(pixel_size));
  return *canvas;
}

MeaningLayout PaintFittedMeaning(QPainter& painter, PersianFontSizes& fonts,
                                 std::string_view meaning, const QRect& area,
                                 const QRect& bounds) {
  QtCanvasSizes sizes(painter, fonts);
  MeaningLayout layout = FitMeaning(meaning, sizes, ToPixelRect(area), ToPixelRect(bounds));
  DrawMeaningLayout(layout, sizes);
  return layout;
}

}  // namespace velnor
