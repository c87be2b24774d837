// English words are single-byte text: each byte is one character of the
// word box, and back.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace velnor {

QString WordBoxText(std::string_view bytes);
// A character with no single byte becomes '?'.
std::string WordBoxBytes(const QString& text);

}  // namespace velnor
