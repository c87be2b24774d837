// A label that reports a left click, for the web address on the window.  It
// is as high as its font needs, underline included, and blue where blue
// reads well on the window's background; elsewhere (dark palettes) it takes
// the palette's link colour.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>

namespace velnor {

// Blue, or the palette's link colour when blue has less than 3:1 contrast
// against the palette's window background.
QColor LinkColour(const QPalette& palette);

class LinkLabel : public QLabel {
  Q_OBJECT
 public:
  LinkLabel(const QString& text, QWidget* parent);

  // Sets the font and fits the height to it.
  void SetLinkFont(const QFont& font);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FollowPalette();
};

}  // namespace velnor
