// The layer the meaning is drawn on: a child of the window above its frame
// and below its controls, so that whatever a style paints beneath (a style
// sheet that gives every widget a background) never covers the meaning.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <functional>

class QPainter;

namespace velnor {

// The colour to draw text in over `palette`'s background: its text colour,
// or black or white, whichever reads better, when a style has made the two
// too alike to read.
QColor ReadableTextColour(const QPalette& palette);

class TranslationPane : public QWidget {
 public:
  using Paint = std::function<void(QPainter&)>;
  // `paint` draws on the pane, whose painter has the readable pen set.
  TranslationPane(QWidget* parent, Paint paint);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Paint paint_;
};

}  // namespace velnor
