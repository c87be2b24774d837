// UTF-8 at the edges of the text code: strict decoding with the position of
// the first bad byte, and encoding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velnor {

// Code points of `utf8`.  Throws TextError (kInvalidUtf8, position = 1-based
// byte offset) on a malformed, overlong or truncated sequence, a surrogate or
// a value past U+10FFFF.
std::u32string DecodeUtf8(std::string_view utf8);

void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(std::u32string_view text);

// "U+0101 'ā'" (the character itself left out when it is a control).
std::string DescribeCharacter(char32_t c);

}  // namespace velnor
