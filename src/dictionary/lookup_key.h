// From what a user typed or selected to the bytes a lookup compares with
// headwords.  The window and `velnor-dict lookup` both start here, so one word
// gives one answer wherever it comes from.
#pragma once

#include <string>
#include <string_view>

namespace velnor {

// Headwords are Windows-1252; `utf8` is turned into that code page.  Curly
// quotes and apostrophes, dashes, the ellipsis and no-break spaces become
// their ASCII forms (a word selected in a browser reads "don’t"), and any
// other character the code page lacks (Persian, Greek) becomes the control
// byte SUB (0x1A), which the normalisation trims at the ends like a blank and
// which no headword holds.  Bytes that are not UTF-8 are taken as
// Windows-1252 already.
std::string LookupKey(std::string_view utf8);

// `bytes` (Windows-1252, lower-cased) with each accented Latin letter turned
// into its base letter or letters: "résumé" -> "resume", "œuvre" -> "oeuvre",
// "straße" -> "strasse".  Every other byte stays.
std::string FoldLatinLetters(std::string_view bytes);

// Whether `bytes` (Windows-1252) holds a Latin letter, accented or not.
// Digits, signs and what the code page lacks are not letters.
bool HasLatinLetter(std::string_view bytes);

}  // namespace velnor
