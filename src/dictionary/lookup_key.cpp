/*
 * Turns UTF-8 input into Windows-1252 bytes for lookup, and works on such bytes to fold accented
 * letters or to test for a Latin letter. Both of those rest on one table of base letters, so a
 * high byte counts as a letter exactly when it has a folding.
 */
#include "dictionary/lookup_key.h"

#include <algorithm>

#include "text/text_error.h"
#include "text/utf8.h"
#include "text/windows_1252.h"

namespace velnor {
namespace {

constexpr char kSubstitute = 0x1A;

// The ASCII a character is looked up as, where it has one the user would mean.
std::string_view AsciiStandIn(char32_t c) {
  switch (c) {
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: case 0x02BC: case 0x00B4:
      return "'";
    case 0x201C: case 0x201D: case 0x201E: case 0x2033: case 0x00AB: case 0x00BB:
      return "\"";
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2212: case 0x00AD:
      return "-";
    case 0x2026:
      return "...";
    case 0x00A0: case 0x2007: case 0x202F:
      return " ";
    default:
      return {};
  }
}

// Windows-1252 bytes 0x80-0xFF: the base letters of each letter, "" for the
// bytes that are not letters.
std::string_view FoldedHighByte(unsigned char b) {
  // Indexed by b - 0xC0. The two empty places are 0xD7 and 0xF7, the multiplication and division
  // signs.
  static constexpr std::string_view kC0toFF[64] = {
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
      "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "ss",
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
      "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "y"};
  if (b >= 0xC0) return kC0toFF[b - 0xC0];
  switch (b) {
    case 0x83: return "f";   // ƒ
    case 0x8A: case 0x9A: return "s";   // Š š
    case 0x8C: case 0x9C: return "oe";  // Œ œ
    case 0x8E: case 0x9E: return "z";   // Ž ž
    case 0x9F: return "y";   // Ÿ
    default: return {};
  }
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string LookupKey(std::string_view utf8) {
  std::u32string text;
  try {
    text = DecodeUtf8(utf8);
  } catch (const TextError&) {
    return std::string(utf8);
  }
  std::string key;
  key.reserve(utf8.size());
  for (char32_t c : text) {
    // Asked before the code page, because some of these characters, such as U+2019, have a
    // Windows-1252 byte too and would otherwise keep it: a curly "don’t" has to become "don't".
    if (const std::string_view ascii = AsciiStandIn(c); !ascii.empty()) {
      key += ascii;
    } else if (const auto byte = Windows1252Byte(c)) {
      key += static_cast<char>(*byte);
    } else {
      key += kSubstitute;
    }
  }
  return key;
}

// Foldings are lower case while ASCII keeps its case, and the result can grow: byte 0xC6 becomes
// "ae".
std::string FoldLatinLetters(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    const std::string_view folded = b >= 0x80 ? FoldedHighByte(b) : std::string_view();
    if (folded.empty())
      out += c;
    else
      out += folded;
  }
  return out;
}

// False for empty input, digits and substitute bytes alike.
bool HasLatinLetter(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return IsAsciiLetter(c) || (b >= 0x80 && !FoldedHighByte(b).empty());
  });
}

}  // namespace velnor
