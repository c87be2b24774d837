// Where the main window draws meanings, in plain numbers for any toolkit.
#pragma once

#include "display/fitted_meaning.h"

namespace velnor {

inline constexpr int kClientWidth = 425;
inline constexpr int kClientHeight = 85;

// All that is seen of the window's drawing.
inline constexpr PixelRect ClientBounds() { return {0, 0, kClientWidth, kClientHeight}; }

// Only the bounds of this rectangle are used: they place the translation area.
inline constexpr PixelRect kTranslationBounds{156, 4, 261, 77};

// Meanings are drawn from 2 pixels inside its left edge to its right edge.
inline constexpr PixelRect MeaningArea() {
  return {kTranslationBounds.left + 2, kTranslationBounds.top, kTranslationBounds.width - 2,
          kTranslationBounds.height};
}

}  // namespace velnor
