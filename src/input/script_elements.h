// Cutting a keystroke script into the elements that are typed one by one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velnor {

// The elements of `script` after its shifted characters are rewritten, left
// to right: "[" up to the first "]" after it, "{" up to the first "}" after
// it, any other character alone ("]" and "}" included).
//
// An opener with no closer after it begins plain text: it and every
// character after it in the script become ordinary characters, one element
// each, each typed as if it stood alone (a shifted character as its shifted
// group).  So "{^c" types "{", then "^" (Shift+6), then "c"; and "[a!" types
// "[", "a", "!" (Shift+1) rather than the brace group the rewrite made.
std::vector<std::string> ScriptElements(std::string_view script);

}  // namespace velnor
