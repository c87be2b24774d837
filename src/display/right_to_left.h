// Laying out a meaning right to left, with word wrapping.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "display/canvas.h"

namespace velnor {

// Cuts `text` into items: words, and runs of spaces.  A single space between
// items gives no item of its own; a run of k >= 2 spaces between words gives
// an item of k - 1 spaces, a run at the start an item of all k.
std::vector<std::string> SplitWords(std::string_view text);

// Draws `text` (visual order) right-aligned in the area that starts at `left`
// and is `width` wide, lines from `top` downwards.  Items are placed from the
// last one leftwards; an item that would begin left of the area moves to a
// new line, and an item wider than the whole area is broken once, its tail
// ending the current line.  Nothing is clipped or erased.
void DrawRightToLeft(std::string_view text, Canvas& canvas, int left, int top, int width);

}  // namespace velnor
