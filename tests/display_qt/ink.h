// Looking at what was drawn: where the ink is on an image painted on white.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace velnor::testing {

inline bool IsInk(const QImage& image, int x, int y) {
  return image.pixel(x, y) != qRgb(255, 255, 255);
}

// The bounding box of all ink inside `within`, empty when there is none.
inline QRect InkBounds(const QImage& image, const QRect& within) {
  QRect bounds;
  const QRect area = within.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (IsInk(image, x, y)) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// A white image with a black pen ready on it.
inline QImage BlankImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

}  // namespace velnor::testing
