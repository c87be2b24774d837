// English words are single-byte Windows-1252 text, as the dictionary stores
// its headwords: each byte is one character of the word box, and back.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace velnor {

QString WordBoxText(std::string_view bytes);
// A character that Windows-1252 lacks becomes '?'.
std::string WordBoxBytes(const QString& text);

}  // namespace velnor
