// Which glyph each Iran System byte is drawn with.
//
// The code page stores letters already shaped, but a letter that serves two
// positions (initial-or-medial, isolated-or-final) has one code for both.
// Drawing the joined variant of that code where the glyph to its right joins
// towards it makes a word read as connected script.  The choice looks only at
// the bytes of the string being drawn, so measuring and drawing a string
// always choose the same glyphs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velnor {

// The sides on which a drawn glyph connects to its neighbours.
enum JoinedSides : std::uint8_t {
  kJoinedNone = 0,
  kJoinedRight = 1,  // the glyph to the right joins towards this one
  kJoinedLeft = 2,   // this glyph reaches out to the one on its left (tah, zah)
};
inline constexpr int kJoinedSidesCount = 4;

// The sides on which the byte at `i` of `bytes` is drawn joined, limited to
// what its code can show, so bytes without variants always give kJoinedNone.
std::uint8_t JoinedSidesAt(std::string_view bytes, std::size_t i);

// The code point of the glyph `byte` is drawn with when joined on `sides`:
// the code page's glyph, or its final or medial variant.
char32_t GlyphFor(unsigned char byte, std::uint8_t sides);

// Every glyph some byte can be drawn with, sorted: the code page's glyphs and
// their joined variants.  Control bytes (0x00-0x1F, 0x7F) are left out; they
// stand for no glyph and a font draws its missing-glyph mark for them.
std::vector<char32_t> GlyphsTheCodePageNeeds();

// Whether `byte` is a control code.
inline bool IsControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace velnor
