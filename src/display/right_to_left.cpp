#include "display/right_to_left.h"

namespace velnor {
namespace {

// How far right of the area's left edge the tail of a broken word may start.
constexpr int kBreakMargin = 5;

}  // namespace

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> items;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t space = rest.find(' ');
    std::string item(rest.substr(0, space));
    rest.remove_prefix(space == std::string_view::npos ? rest.size() : space + 1);
    if (item.empty()) {
      item.assign(1, ' ');
      while (!rest.empty() && rest.front() == ' ') {
        item += ' ';
        rest.remove_prefix(1);
      }
    }
    items.push_back(std::move(item));
  }
  return items;
}

void DrawRightToLeft(std::string_view text, Canvas& canvas, int left, int top, int width) {
  const std::vector<std::string> items = SplitWords(text);
  if (items.empty()) return;

  const int right = left + width;
  const int line_height = canvas.TextHeight(" ");
  const int space_width = canvas.TextWidth(" ");
  int x = right;
  int y = top;

  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    std::string_view item = *it;
    int w = canvas.TextWidth(item);

    if (x - w < left && w <= width) {
      x = right;
      y += line_height;
    }

    if (w > width) {
      // The tail is the shortest end of the word whose left edge comes
      // within the margin of the area's left edge.
      std::size_t k = 1;
      int tail_width = canvas.TextWidth(item.substr(item.size() - k));
      while (x - tail_width - kBreakMargin > left && k < item.size()) {
        ++k;
        tail_width = canvas.TextWidth(item.substr(item.size() - k));
      }
      canvas.TextOut(x - tail_width, y, item.substr(item.size() - k));
      item.remove_suffix(k);
      x = right;
      y += line_height;
      w = canvas.TextWidth(item);
    }

    if (!item.empty()) canvas.TextOut(x - w, y, item);
    x -= w + space_width;
  }
}

}  // namespace velnor
