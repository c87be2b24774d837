/*
 * Takes one whole character, or one byte that starts no valid sequence, off the front of the text
 * at a time, and copies or escapes it.
 */
#include "text/printable.h"

namespace velnor {
namespace {

void AppendHexEscape(std::string& out, unsigned char c) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[c >> 4];
  out += kDigits[c & 15];
}

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t Utf8Length(std::string_view s) {
  // `s` must not be empty. The lead byte fixes the length `n` and the smallest value that needs
  // that many bytes.
  const auto b0 = static_cast<unsigned char>(s[0]);
  std::size_t n;
  char32_t min;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4, min = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  // Keeps the lead byte's payload bits: C3 with n = 2 gives C3 & 1F = 3, and a following A9 makes
  // 3 << 6 | 29 = E9.
  char32_t c = b0 & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 0;
    c = c << 6 | (b & 0x3F);
  }
  // `min` refuses overlong forms: E0 80 80 decodes to 0, below 0x800.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text[0]);
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7F) {
        AppendHexEscape(out, c);
      } else {
        out += text[0];
      }
      text.remove_prefix(1);
      continue;
    }
    const std::size_t n = Utf8Length(text);
    if (n == 0) {
      // Only the first byte is given up, so a valid character right after it is still found.
      AppendHexEscape(out, c);
      text.remove_prefix(1);
    } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
      AppendHexEscape(out, c);  // a C1 control
      AppendHexEscape(out, static_cast<unsigned char>(text[1]));
      text.remove_prefix(2);
    } else {
      out.append(text.substr(0, n));
      text.remove_prefix(n);
    }
  }
  return out;
}

}  // namespace velnor
