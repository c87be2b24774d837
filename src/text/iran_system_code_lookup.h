// The code page read the other way: from a character (and, for a letter,
// its contextual form) to the byte that holds it, and from a byte to what it
// tells about joining.
#pragma once

#include <cstdint>

#include "text/iran_system_code_page.h"

namespace velnor {

// A character that stands as itself in Iran System text: ASCII, the Persian
// digits and signs, the no-break space, box drawing, and the letters (which
// need a form, see IranSystemLetterByte).
bool HasIranSystemCode(char32_t c);
bool IsIranSystemLetter(char32_t c);

// The byte of a character that is not a letter; -1 when it has none.
int IranSystemByte(char32_t c);

// The byte of `letter` in the contextual `position` (one GlyphPosition bit);
// -1 when the code page has no such code.
int IranSystemLetterByte(char32_t letter, GlyphPosition position);

inline constexpr unsigned char kLamAlefByte = 0xF2;

// What a stored byte says about how its glyph joins, in reading order:
// towards the next letter (forward) and towards the previous one (back).
enum class Joins : std::uint8_t { kUnknown, kYes, kNo };
struct StoredJoining {
  Joins forward = Joins::kUnknown;
  Joins back = Joins::kUnknown;
};
StoredJoining StoredJoiningOf(unsigned char byte);

}  // namespace velnor
