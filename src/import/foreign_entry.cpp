#include "import/foreign_entry.h"

#include "import/import_error.h"

namespace velnor {

std::string BoundedMeaning(std::string text, bool& cut) {
  cut = text.size() > kMaxMeaningBytes;
  if (!cut) return text;
  std::size_t end = kMaxMeaningBytes;
  // Back to the first byte of a character (UTF-8 continuation bytes are 10xxxxxx).
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

void MeaningsByRange::Count(std::size_t bytes) {
  total_ += bytes;
  if (total_ > kMaxMeaningsTotalBytes)
    throw ImportError(file_, "its meanings come to more than " +
                                 std::to_string(kMaxMeaningsTotalBytes >> 20) +
                                 " MiB of text, more than any dictionary holds");
}

}  // namespace velnor
