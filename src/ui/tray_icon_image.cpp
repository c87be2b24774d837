/*
 * Draws the icon from plain shapes, with every measure derived from the requested size. DrawAt
 * lays out a rounded tile with two facing pages and has DrawLines rule each of them in the tile's
 * colour; VelnorIcon collects separately drawn sizes into one icon.
 */
#include "ui/tray_icon_image.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace velnor {
namespace {

const QColor kTile(0x24, 0x56, 0xa4);
const QColor kPage(0xff, 0xff, 0xff);

// Lines of text on a page; `from_right` sets them flush right, as Persian is.
void DrawLines(QPainter& painter, const QRect& page, int size, bool from_right) {
  // Integer division reaches 0 at small sizes (16 / 32), so the minimums keep each line visible
  // and a pixel between lines.
  const int inset = std::max(1, size / 16);
  const int thickness = std::max(1, size / 32);
  const int pitch = std::max(2, size / 8);
  const int full = page.width() - 2 * inset;
  int line = 0;
  // QRect's bottom() and right() are the last pixel inside, hence the + 1. A line is drawn only if
  // its whole thickness fits above the inset; every second one is two thirds long.
  for (int y = page.top() + inset; y + thickness <= page.bottom() + 1 - inset; y += pitch, ++line) {
    const int length = (line % 2 == 1) ? std::max(1, full * 2 / 3) : full;
    const int x = from_right ? page.right() + 1 - inset - length : page.left() + inset;
    painter.fillRect(QRect(x, y, length, thickness), kTile);
  }
}

QPixmap DrawAt(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kTile);
  const qreal radius = size / 6.0;
  painter.drawRoundedRect(QRectF(0, 0, size, size), radius, radius);
  painter.setRenderHint(QPainter::Antialiasing, false);

  // Whole-pixel geometry, symmetric about the middle.
  const int margin = (size * 3 + 8) / 16;
  // Kept even so that half of it is whole. At size 16 the margin is 3, the gap 2 and each page 4
  // wide: the pages start at x 3 and 9, leaving 3 pixels on both sides.
  const int gap = std::max(2, 2 * (size / 32));
  const int page_width = (size - 2 * margin - gap) / 2;
  const int top = (size + 2) / 4;
  const int height = size - margin - top;
  const QRect left_page(size / 2 - gap / 2 - page_width, top, page_width, height);
  const QRect right_page(size / 2 + gap / 2, top, page_width, height);
  painter.fillRect(left_page, kPage);
  painter.fillRect(right_page, kPage);
  DrawLines(painter, left_page, size, false);
  DrawLines(painter, right_page, size, true);
  painter.end();
  return QPixmap::fromImage(image);
}

}  // namespace

QIcon VelnorIcon() {
  QIcon icon;
  for (int size : {16, 20, 22, 24, 32, 40, 48, 64}) icon.addPixmap(DrawAt(size));
  return icon;
}

QPixmap VelnorIconPixmap(int size) { return DrawAt(size); }

}  // namespace velnor
