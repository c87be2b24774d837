// Byte-string helpers of keystroke scripts, which are Windows-1252 text.
#pragma once

#include <string>
#include <string_view>

namespace velnor {

// Changes only the letters A-Z.
std::string LowerAsciiLetters(std::string_view text);

// Removes every character of code 0 to 32 from both ends.
std::string_view TrimControlsAndSpace(std::string_view text);

}  // namespace velnor
