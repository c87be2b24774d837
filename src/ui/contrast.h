// Contrast between two colours as WCAG 2 defines it, from 1 (the same) to
// 21 (black on white).  Text below 3:1 is hard to read.
#pragma once

namespace velnor {

struct Rgb {
  int red = 0, green = 0, blue = 0;  // 0 to 255
};

double RelativeLuminance(Rgb colour);
double ContrastRatio(Rgb a, Rgb b);

inline constexpr double kReadableContrast = 3.0;

}  // namespace velnor
