// Usage of the render command, shared by velnor-dict and velnor-dict-render.
#pragma once

#include <string_view>

namespace velnor::cli {

inline constexpr std::string_view kRenderName = "render";
inline constexpr std::string_view kRenderSynopsis =
    "render [--dict DIR] (WORD | --help-text) --png FILE";
inline constexpr std::string_view kRenderHelp =
    "Draws what the window's translation area shows for WORD, looked up as the\n"
    "window does, or the help text, into a PNG image of the window's size\n"
    "(425 x 85).  Needs no display.";

}  // namespace velnor::cli
