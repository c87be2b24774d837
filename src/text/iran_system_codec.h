// Conversion between ordinary Unicode Persian (logical order, UTF-8) and
// Iran System bytes in visual order, one display line at a time.
//
// Encoding applies the stand-ins of character_fallback.h, shapes each letter
// by its neighbours (GNU FriBidi's joining), orders the line as the Unicode
// bidi algorithm shows it (GNU FriBidi, right-to-left when the line holds any
// Persian letter, brackets mirrored in right-to-left runs) and writes each
// glyph as the code that holds it.  Decoding undoes that: it reads the bytes
// back into reading order, maps each code to its letter and restores ZWNJ
// (or ZWJ) where the stored forms show a join break (or a join) that the
// letters alone would not make.
//
// The code page has no vowel marks, no letter variants and few joining
// details, so decoding gives the normalised text: for a line the encoder
// takes, DecodeIranSystem(EncodeIranSystem(s)) == NormalisePersian(s) except
// where the bytes cannot tell:
//   - a ZWNJ or ZWJ whose effect no code shows (most letters share one code
//     for isolated and final); a ZWNJ after tah or zah, whose one code serves
//     every form, is written as the no-break space FF before a letter that
//     joins, and a no-break space there decodes as ZWNJ;
//   - the order of a line whose left-to-right parts can be read two ways
//     ("x (y) <Persian>" and "(y) x <Persian>" are the same bytes), or that
//     bidi controls arranged;
// and even then decoding picks a reading that encodes back to the same bytes
// whenever its (bounded) search finds one, which it does for every line of
// the test data.
#pragma once

#include <string>
#include <string_view>

namespace velnor {

// Throws TextError: kInvalidUtf8 with the byte offset, or kNoCode naming the
// first character that has neither a code nor a stand-in, with its 1-based
// character index in `utf8`.
std::string EncodeIranSystem(std::string_view utf8);

// Every byte decodes; the result is UTF-8 in logical order, normalised.
// Where the order of a line's left-to-right parts is ambiguous, the reading
// chosen is one that encodes back to `visual` whenever one is found.
std::string DecodeIranSystem(std::string_view visual);

// `utf8` as the code page can carry it: stand-ins applied, marks, invisible
// characters and bidi controls dropped, ZWNJ and ZWJ kept only where they
// change a join (spelt as joining.h says), and yeh with hamza that does not
// join forward written as yeh.  Throws TextError as EncodeIranSystem does.
std::string NormalisePersian(std::string_view utf8);

}  // namespace velnor
