/*
 * Gives the meaning a transparent-to-mouse layer and a pen that can be read over the palette's
 * background, then leaves the drawing itself to the callback passed in.
 */
#include "ui/translation_pane.h"

#include <QPainter>

#include "ui/contrast.h"

namespace velnor {
namespace {

Rgb ToRgb(const QColor& c) { return {c.red(), c.green(), c.blue()}; }

}  // namespace

QColor ReadableTextColour(const QPalette& palette) {
  const QColor text = palette.color(QPalette::WindowText);
  const Rgb background = ToRgb(palette.color(QPalette::Window));
  // The style's own colour wins whenever it reaches kReadableContrast; black and white are
  // compared only below that, and a tie goes to black.
  if (ContrastRatio(ToRgb(text), background) >= kReadableContrast) return text;
  const QColor black(Qt::black), white(Qt::white);
  return ContrastRatio(ToRgb(black), background) >= ContrastRatio(ToRgb(white), background) ? black
                                                                                            : white;
}

TranslationPane::TranslationPane(QWidget* parent, Paint paint)
    : QWidget(parent), paint_(std::move(paint)) {
  // The window under it takes the clicks, the tooltip and the context menu.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void TranslationPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Worked out at each paint, so a changed palette takes effect at the next one.
  painter.setPen(ReadableTextColour(palette()));
  paint_(painter);
}

}  // namespace velnor
