// Byte-string helpers for English words: case folding, trimming, and the
// normalisation a word goes through before it is looked up.
#pragma once

#include <string>
#include <string_view>

namespace velnor {

// Only the letters A-Z change; every other byte stays as it is.
char LowerAsciiChar(char c);
std::string LowerAscii(std::string_view s);

// Removes every byte of value 0x20 or less from both ends.
std::string_view TrimBlanks(std::string_view s);

// Removes leading and trailing punctuation of the sign set (`~!$%^&*()\|]}[{:;"'?/>.<,-+
// and space); bytes inside the word are never touched.
std::string_view TrimSigns(std::string_view s);

// Lower-case, then trim blanks, then trim signs, in that order: a tab that the
// sign trimming uncovers stays.
std::string NormaliseWord(std::string_view word);

}  // namespace velnor
