// Drawing a meaning with Qt at the size at which all of it is seen.
#pragma once

#include <QPainter>
#include <QRect>
#include <map>
#include <memory>
#include <string_view>

#include "display/fitted_meaning.h"
#include "display/persian_font_sizes.h"
#include "display/qt_canvas.h"

namespace velnor {

// Canvases on one painter, one for each size of the Persian font.
class QtCanvasSizes final : public CanvasSizes {
 public:
  QtCanvasSizes(QPainter& painter, PersianFontSizes& fonts) : painter_(painter), fonts_(fonts) {}
  Canvas& AtSize(int pixel_size) override;

 private:
  QPainter& painter_;
  PersianFontSizes& fonts_;
  std::map<int, std::unique_ptr<QtCanvas>> canvases_;
};

inline PixelRect ToPixelRect(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

// Lays `meaning` out in `area` (left, top and width) at the largest size at
// which it lies inside `bounds`, draws it in the painter's pen colour and
// returns where each item went.
MeaningLayout PaintFittedMeaning(QPainter& painter, PersianFontSizes& fonts,
                                 std::string_view meaning, const QRect& area,
                                 const QRect& bounds);

}  // namespace velnor
