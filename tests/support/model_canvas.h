// A canvas with a model font, every byte 8 pixels wide and lines 16 pixels
// high, that records what it is asked to draw.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "display/canvas.h"

namespace velnor::testing {

struct Drawn {
  int x = 0;
  int y = 0;
  std::string bytes;
  bool operator==(const Drawn&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Drawn& d) {
  return out << "{" << d.x << ", " << d.y << ", " << d.bytes.size() << " bytes \"" << d.bytes
             << "\"}";
}

class ModelCanvas final : public Canvas {
 public:
  static constexpr int kByteWidth = 8;
  static constexpr int kLineHeight = 16;

  int TextWidth(std::string_view bytes) override {
    return kByteWidth * static_cast<int>(bytes.size());
  }
  int TextHeight(std::string_view) override { return kLineHeight; }
  void TextOut(int x, int y, std::string_view bytes) override {
    drawn.push_back({x, y, std::string(bytes)});
  }

  std::vector<Drawn> drawn;
};

}  // namespace velnor::testing
