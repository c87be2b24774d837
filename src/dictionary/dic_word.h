// One dictionary entry as read from the data file.
#pragma once

#include <string>

namespace velnor {

// Both texts are byte strings taken exactly as stored: `Word` is the English
// headword (single-byte text), `Meaning` the Persian meaning in Iran System
// bytes, visual order.  Any byte value, 0 included, is kept.
struct TDicWord {
  std::string Word;
  std::string Meaning;

  friend bool operator==(const TDicWord&, const TDicWord&) = default;
};

}  // namespace velnor
