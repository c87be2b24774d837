// The Iran System single-byte Persian code page, byte by byte.
//
// Persian letters are stored already shaped: most letters have one code for
// the isolated-or-final glyph and one for the initial-or-medial glyph.  Each
// byte is described by the glyph it stands for (a Unicode presentation form,
// or a plain code point for ASCII, digits and box drawing), the logical
// letter(s) behind it, and the contextual positions it serves.
#pragma once

#include <array>
#include <cstdint>

namespace velnor {

enum class GlyphForm : std::uint8_t { None, Isolated, Final, Initial, Medial };

// Bit set of the contextual positions a code serves.
enum GlyphPosition : std::uint8_t {
  kIsolated = 1,
  kFinal = 2,
  kInitial = 4,
  kMedial = 8,
};

struct IranSystemCode {
  char32_t glyph;      // the glyph drawn for this byte
  char32_t base;       // the logical letter (first of two for lam-alef)
  char32_t base2;      // the second logical letter, or 0
  GlyphForm form;      // the form of `glyph`
  std::uint8_t positions;  // GlyphPosition bits; 0 for non-letters
};

// Entry b describes byte b.
extern const std::array<IranSystemCode, 256> kIranSystemCodePage;

inline const IranSystemCode& IranSystemCodeOf(unsigned char byte) {
  return kIranSystemCodePage[byte];
}

}  // namespace velnor
