// Windows-1252, the single-byte text of English headwords ("café").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velnor {

// The byte for `c`, or nothing when the code page lacks it.  The five bytes
// the code page leaves undefined (81 8D 8F 90 9D) stand for the C1 controls
// of the same value, so every byte decodes and encodes back to itself.
std::optional<unsigned char> Windows1252Byte(char32_t c);
char32_t Windows1252Character(unsigned char byte);

// Throws TextError (kNoCode, 1-based character index) for a character the
// code page lacks, or (kInvalidUtf8) for bad UTF-8.
std::string EncodeWindows1252(std::string_view utf8);
std::string DecodeWindows1252(std::string_view bytes);

}  // namespace velnor
