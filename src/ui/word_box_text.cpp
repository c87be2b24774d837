#include "ui/word_box_text.h"

namespace velnor {

QString WordBoxText(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string WordBoxBytes(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace velnor
