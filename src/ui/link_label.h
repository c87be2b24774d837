// A label that reports a left click, for the web address on the window.
#pragma once

#include <QLabel>

namespace velnor {

class LinkLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace velnor
