/*
 * Converts word box text from Windows-1252 bytes, one character each, and back to bytes through
 * LookupKey.
 */
#include "ui/word_box_text.h"

#include <QList>

#include "dictionary/lookup_key.h"
#include "text/windows_1252.h"

namespace velnor {

QString WordBoxText(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  // The unsigned cast matters from 0x80 up, where a plain char may be negative.
  for (char byte : bytes)
    text += QChar(static_cast<char16_t>(Windows1252Character(static_cast<unsigned char>(byte))));
  return text;
}

std::string WordBoxBytes(const QString& text) { return LookupKey(text.toStdString()); }

}  // namespace velnor
