// The Persian line shown in place of a meaning when a word finds no entry.
#pragma once

#include <string>

namespace velnor {

// Iran System bytes, visual order: "this word is not in the dictionary".
const std::string& NotFoundText();

}  // namespace velnor
