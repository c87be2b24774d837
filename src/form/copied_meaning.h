// The text that "Copy meaning" puts on the clipboard: the headword and the
// meaning as Unicode Persian in reading order, separated by a tab as in a
// dictionary source line, so that it pastes into a table or back into a
// source.  The help text, which has no headword, is copied alone.
#pragma once

#include <string>
#include <string_view>

namespace velnor {

// `headword` is Windows-1252 bytes, `meaning` Iran System bytes in visual
// order; the result is UTF-8.
std::string CopiedMeaning(std::string_view headword, std::string_view meaning);

}  // namespace velnor
