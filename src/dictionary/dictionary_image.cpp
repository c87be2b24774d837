/*
 * Builds both files in memory in one pass: each record takes the current end of the data as its
 * offset, and the entry's two texts are then appended there.
 */
#include "dictionary/dictionary_image.h"

#include <stdexcept>

#include "dictionary/idx_entry.h"

namespace velnor {

DictionaryImage EncodeDictionary(const std::vector<TDicWord>& entries) {
  DictionaryImage image;
  image.index.resize(entries.size() * kIdxEntrySize);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TDicWord& e = entries[i];
    if (e.Word.size() > 255 || e.Meaning.size() > 255)
      throw std::length_error("dictionary entry text over 255 bytes");
    // Tests the offset this entry is about to get, so every offset written stays below 2^31 and
    // fits its 32-bit field.
    if (image.data.size() >= 0x80000000u)
      throw std::length_error("dictionary data over 2 GiB");
    TIdxEntry record;
    record.Offset = static_cast<std::uint32_t>(image.data.size());
    record.WordLen = static_cast<std::uint8_t>(e.Word.size());
    record.MeaningLen = static_cast<std::uint8_t>(e.Meaning.size());
    EncodeIdxEntry(record, reinterpret_cast<unsigned char*>(&image.index[i * kIdxEntrySize]));
    image.data += e.Word;
    image.data += e.Meaning;
  }
  return image;
}

}  // namespace velnor
