// English words are single-byte Windows-1252 text, as the dictionary stores
// its headwords: each byte is one character of the word box, and back.  The
// word box's text is UTF-8 here, whatever the toolkit holds it as.
#pragma once

#include <string>
#include <string_view>

namespace velnor {

// `bytes` as the word box shows them, in UTF-8.
std::string WordBoxText(std::string_view bytes);
// The bytes the word box's text (UTF-8) is looked up as: LookupKey, which
// `velnor-dict lookup` uses too (curly quotes and dashes as ASCII, a character
// Windows-1252 lacks as the byte 0x1A).
std::string WordBoxBytes(std::string_view text);

// Without codes 0 to 32 at either end, as the dictionary's own trimming.
std::string TrimmedWordBox(std::string_view text);
// Empty, or only spaces and control characters.
bool WordBoxIsBlank(std::string_view text);

}  // namespace velnor
