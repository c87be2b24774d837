/*
 * Measures and draws byte strings through the font's GlyphTable, so the widths used for layout
 * match the glyphs painted. TextOut turns the table's run into a QGlyphRun and shifts it from the
 * top of the line to the baseline, which is computed once in the constructor.
 */
#include "display/qt_canvas.h"

#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <cmath>

#include "display/fitted_meaning.h"
#include "display/glyph_table.h"
#include "display/right_to_left.h"

namespace velnor {
namespace {

int LineStepOf(const QRawFont& font) {
  const double spacing = font.ascent() + font.descent() + font.leading();
  return MeaningLineStep(static_cast<int>(std::lround(font.pixelSize())),
                         static_cast<int>(std::ceil(spacing)));
}

// A line may be less high than the font's ascent and descent together; the
// baseline shares the line between them in their own proportion.
int BaselineOf(const QRawFont& font) {
  const double extent = font.ascent() + font.descent();
  // Avoids dividing by zero when the font reports no height; the baseline then lies at the bottom
  // of the line.
  if (extent <= 0) return LineStepOf(font);
  // With a line step of 16, an ascent of 15 and a descent of 5, the baseline is at 16 * 15 / 20 =
  // 12.
  return static_cast<int>(std::lround(LineStepOf(font) * font.ascent() / extent));
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, const PersianFont& font)
    : painter_(painter), font_(font), baseline_(BaselineOf(font.raw)) {}

int QtCanvas::TextWidth(std::string_view bytes) { return font_.glyphs->Width(bytes); }

int QtCanvas::TextHeight(std::string_view) { return LineStepOf(font_.raw); }

void QtCanvas::TextOut(int x, int y, std::string_view bytes) {
  if (bytes.empty()) return;
  // The two member vectors are refilled on each call, which reuses their storage from one string
  // to the next.
  font_.glyphs->Lay(bytes, indexes_, lefts_);
  QList<quint32> indexes(indexes_.begin(), indexes_.end());
  QList<QPointF> positions;
  positions.reserve(static_cast<qsizetype>(lefts_.size()));
  for (int left : lefts_) positions.append(QPointF(left, 0));
  QGlyphRun run;
  run.setRawFont(font_.raw);
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  painter_.drawGlyphRun(QPointF(x, y + baseline_), run);
}

void PaintMeaning(QPainter& painter, const PersianFont& font, std::string_view meaning,
                  const QRect& area) {
  QtCanvas canvas(painter, font);
  DrawRightToLeft(meaning, canvas, area.left(), area.top(), area.width());
}

}  // namespace velnor
