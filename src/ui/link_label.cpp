#include "ui/link_label.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <algorithm>

#include "ui/contrast.h"

namespace velnor {
namespace {

Rgb ToRgb(const QColor& c) { return {c.red(), c.green(), c.blue()}; }

}  // namespace

QColor LinkColour(const QPalette& palette) {
  const QColor blue(Qt::blue);
  const QColor background = palette.color(QPalette::Window);
  if (ContrastRatio(ToRgb(blue), ToRgb(background)) >= kReadableContrast) return blue;
  return palette.color(QPalette::Link);
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  FollowPalette();
}

void LinkLabel::SetLinkFont(const QFont& font) {
  setFont(font);
  // The text's ascent and descent, and the underline, which may lie below
  // the descent.
  const QFontMetrics metrics(font);
  const int underline_bottom = metrics.ascent() + metrics.underlinePos() + metrics.lineWidth();
  resize(width(), std::max(metrics.height(), underline_bottom + 1));
}

void LinkLabel::FollowPalette() {
  const QColor colour = LinkColour(palette());
  // Setting the palette raises another change: only a new colour is set.
  if (palette().color(QPalette::WindowText) == colour) return;
  QPalette own = palette();
  own.setColor(QPalette::WindowText, colour);
  setPalette(own);
}

void LinkLabel::changeEvent(QEvent* event) {
  // The desktop's palette changed: a light theme turned dark, or back.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
    FollowPalette();
  QLabel::changeEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the label and released elsewhere is no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
  QLabel::mouseReleaseEvent(event);
}

}  // namespace velnor
