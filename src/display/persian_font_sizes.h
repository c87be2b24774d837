// The Persian font at every size a meaning may be drawn in, each loaded once.
#pragma once

#include <map>

#include "display/persian_font.h"

namespace velnor {

class PersianFontSizes {
 public:
  // Other sizes share the face loaded for `base`.
  explicit PersianFontSizes(PersianFont base);

  // Makes a size on first use and keeps it: a repaint only looks it up.
  const PersianFont& At(int pixel_size);

  const PersianFont& base() const { return fonts_.at(base_size_); }

 private:
  int base_size_;
  std::map<int, PersianFont> fonts_;
};

}  // namespace velnor
