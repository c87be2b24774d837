/*
 * Paints a list's rows in a font that is fitted once, in the constructor, to the fixed row height.
 * Painting and the size hint rely on that same height, so changing it changes the font too.
 */
#include "ui/history_item_delegate.h"

#include <QFontMetrics>
#include <QPainter>

namespace velnor {
namespace {

constexpr int kSmallestSize = 6;

}  // namespace

HistoryItemDelegate::HistoryItemDelegate(const QString& family, QObject* parent)
    : QStyledItemDelegate(parent), font_(RowFont(family, kItemHeight)) {}

QFont HistoryItemDelegate::RowFont(const QString& family, int row_height) {
  QFont font(family);
  // If a face needs 19 pixels at size 16, 17 at 14 and 16 at 13, a row of 16 gets size 13. When no
  // size fits, the smallest one tried stays set.
  for (int size = row_height; size >= kSmallestSize; --size) {
    font.setPixelSize(size);
    const QFontMetrics metrics(font);
    if (metrics.ascent() + metrics.descent() <= row_height) break;
  }
  return font;
}

void HistoryItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette& palette = option.palette;
  // The view paints its other items with the same painter, so the pen and font set here must not
  // outlive the call.
  painter->save();
  painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
  painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
  painter->setFont(font_);
  const QRect text_area = option.rect.adjusted(2, 0, 0, 0);
  painter->drawText(text_area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
  painter->restore();
}

QSize HistoryItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
}

}  // namespace velnor
