// Matching a window title against a text, the letters A to Z folded.
#pragma once

#include <string_view>

namespace velnor {

// Whether `title` contains `text`, upper- and lower-case A-Z alike; other
// characters, Unicode letters included, must match exactly.
bool TitleContains(std::string_view title, std::string_view text);

}  // namespace velnor
