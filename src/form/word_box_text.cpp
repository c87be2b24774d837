#include "form/word_box_text.h"

#include "dictionary/lookup_key.h"
#include "dictionary/word_text.h"
#include "text/windows_1252.h"

namespace velnor {

std::string WordBoxText(std::string_view bytes) { return DecodeWindows1252(bytes); }

std::string WordBoxBytes(std::string_view text) { return LookupKey(text); }

// Bytes 0 to 32 are the same characters in UTF-8, and never part of a longer
// sequence.
std::string TrimmedWordBox(std::string_view text) { return std::string(TrimBlanks(text)); }

bool WordBoxIsBlank(std::string_view text) { return TrimBlanks(text).empty(); }

}  // namespace velnor
