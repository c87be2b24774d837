// Draws the history's items plainly: background, then the text 2 pixels from
// the item's left edge at its top, items of fixed height, in the largest
// size of the window's face whose ascent and descent fit the row, so that
// no descender is cut.
#pragma once

#include <QFont>
#include <QStyledItemDelegate>

namespace velnor {

class HistoryItemDelegate : public QStyledItemDelegate {
 public:
  static constexpr int kItemHeight = 16;

  // `family` is the window's face.
  HistoryItemDelegate(const QString& family, QObject* parent);

  // The largest pixel size of `family`, at most `row_height`, whose ascent
  // plus descent is no more than `row_height`.
  static QFont RowFont(const QString& family, int row_height);

  const QFont& font() const { return font_; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QFont font_;
};

}  // namespace velnor
