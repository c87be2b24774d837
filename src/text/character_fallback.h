// What becomes of each Unicode character on its way into Iran System text.
//
// Characters the code page holds stand as themselves.  The rest either have a
// documented stand-in or are an error; nothing is replaced silently:
//
//   Arabic kaf ك                          -> keheh ک
//   Arabic yeh ي, alef maksura ى, yeh ێ   -> Farsi yeh ی
//   alef with hamza أ إ, alef wasla ٱ     -> alef ا
//   waw with hamza ؤ                      -> waw و
//   teh marbuta ة, heh with yeh ۀ, ae ە   -> heh ه that does not join forward
//                                            (heh + ZWNJ: they are right-joining)
//   heh goal ہ, heh doachashmee ھ         -> heh ه
//   Arabic-Indic digits ٠-٩               -> Persian digits ۰-۹
//   Arabic semicolon ؛                    -> ";"
//   Arabic percent ٪, decimal ٫, thousands ٬, full stop ۔ -> "%" "." "," "."
//   guillemets « » and double quotes “ ” „ ‟ -> '"'
//   single quotes ‘ ’ ‚ ‛ and ‹ ›         -> "'"
//   hyphens and dashes ‐ ‑ ‒ – — ― and minus − -> "-"
//   ellipsis …                            -> "..."
//   spaces U+2000-200A, U+205F, U+3000    -> " "
//   narrow no-break space U+202F          -> no-break space
//
// Yeh with hamza ئ has codes only where it joins forward; elsewhere it is
// written as the yeh of that position (the encoder and the normaliser do it,
// since it depends on the neighbours).
//
// Vowel marks (U+064B-065F, U+0670, U+06D6-06ED) have no code either: they are
// left out, and that counts as a stand-in (written as nothing), since the word
// then reads otherwise ("اِ" becomes a bare alef).  Invisible characters (soft
// hyphen, zero-width space, word joiner, U+FEFF) are dropped; joining looks
// through both.  ZWNJ and
// ZWJ shape their neighbours and bidi controls (LRM, RLM, ALM, embeddings,
// isolates) order the line; none of them is written as a byte, except a ZWNJ
// between tah or zah and a joining letter, which the encoder writes as the
// no-break space (tah and zah have one code for all forms, so nothing else
// would keep the next letter from being drawn joined to them).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velnor {

enum class CharacterRole : std::uint8_t {
  kCoded,        // the code page holds it (a letter takes its form's code)
  kJoiner,       // ZWNJ or ZWJ
  kBidiControl,  // changes the order, written as nothing
  kDropped,      // invisible characters
  kSubstituted,  // written as `replacement` (vowel marks: as nothing)
  kNoCode,       // neither code nor stand-in: an error
};

struct CharacterTreatment {
  CharacterRole role;
  std::u32string_view replacement;  // for kSubstituted
};

CharacterTreatment TreatmentOf(char32_t c);

// `text` with stand-ins applied and dropped characters gone.  Joiners stay;
// bidi controls stay only when `keep_bidi_controls` (the encoder orders the
// line by them).  Throws TextError (kNoCode) for the first character with
// neither code nor stand-in, with its 1-based index in `text`.
std::u32string ApplyFallbacks(std::u32string_view text, bool keep_bidi_controls);

inline constexpr char32_t kZwnj = 0x200C;
inline constexpr char32_t kZwj = 0x200D;

}  // namespace velnor
