// The Persian help text shown in place of a meaning.
#pragma once

#include <string_view>

namespace velnor {

// Iran System bytes, visual order, 199 bytes: how to look a word up with
// Ctrl+F12 or Ctrl+Q, and where to find more help.
extern const std::string_view HelpText;

}  // namespace velnor
