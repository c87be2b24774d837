// Usage of the render command, shared by velnor-dict and velnor-dict-render.
#pragma once

#include <string_view>

namespace velnor::cli {

inline constexpr std::string_view kRenderName = "render";
inline constexpr std::string_view kRenderSynopsis =
    "render [--dict DIR] (WORD | --help-text) [--layout] [--png FILE]";
inline constexpr std::string_view kRenderHelp =
    "Draws what the window's translation area shows for WORD, looked up as the\n"
    "window does, or the help text, at the size at which the whole text is seen.\n"
    "--png FILE writes the picture of the window's size (425 x 85); --layout\n"
    "prints one line per drawn item instead of the entry and the font, tab-\n"
    "separated: x, y, width, line height, font size in pixels, and the item's\n"
    "bytes in lower-case hexadecimal.  One of the two is required.  Needs no\n"
    "display.";

}  // namespace velnor::cli
