// English words are single-byte Windows-1252 text, as the dictionary stores
// its headwords: each byte is one character of the word box, and back.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace velnor {

QString WordBoxText(std::string_view bytes);
// The bytes the word box's text is looked up as: LookupKey, which
// `velnor-dict lookup` uses too (curly quotes and dashes as ASCII, a character
// Windows-1252 lacks as the byte 0x1A).
std::string WordBoxBytes(const QString& text);

}  // namespace velnor
