// Draws the history's items plainly: background, then the text 2 pixels from
// the item's left edge at its top, in the list's font, items of fixed height.
#pragma once

#include <QStyledItemDelegate>

namespace velnor {

class HistoryItemDelegate : public QStyledItemDelegate {
 public:
  static constexpr int kItemHeight = 16;

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace velnor
