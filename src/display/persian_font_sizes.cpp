/*
 * Keeps one PersianFont per pixel size in a map, seeded with the base font, from which missing
 * sizes are derived.
 */
#include "display/persian_font_sizes.h"

#include <cmath>

namespace velnor {

PersianFontSizes::PersianFontSizes(PersianFont base)
    : base_size_(static_cast<int>(std::lround(base.raw.pixelSize()))) {
  fonts_.emplace(base_size_, std::move(base));
}

const PersianFont& PersianFontSizes::At(int pixel_size) {
  auto it = fonts_.find(pixel_size);
  if (it == fonts_.end()) {
    it = fonts_.emplace(pixel_size, ResizedPersianFont(base(), pixel_size)).first;
  }
  // References into a std::map survive later insertions, so canvases can hold on to this font
  // while other sizes are added.
  return it->second;
}

}  // namespace velnor
