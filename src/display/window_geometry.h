// Where the main window draws meanings: shared by the window and by
// velnor-dict render, which shows what the window would.
#pragma once

#include <QRect>

#include "display/window_layout.h"

namespace velnor {

// All that is seen of the window's drawing.
inline constexpr QRect ClientArea() { return QRect(0, 0, kClientWidth, kClientHeight); }

// Only the bounds of this rectangle are used: they place the translation area.
inline constexpr QRect kLblTrans{kTranslationBounds.left, kTranslationBounds.top,
                                 kTranslationBounds.width, kTranslationBounds.height};

// Meanings are drawn from 2 pixels inside its left edge to its right edge.
inline constexpr QRect TranslationArea() {
  return QRect(kLblTrans.left() + 2, kLblTrans.top(), kLblTrans.width() - 2, kLblTrans.height());
}

}  // namespace velnor
