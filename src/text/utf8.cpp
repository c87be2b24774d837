/*
 * Converts between UTF-8 bytes and code points, and words characters for messages. Decoding checks
 * each sequence in full before appending its code point, and the first bad one ends it with a
 * TextError, so no partial text is returned.
 */
#include "text/utf8.h"

#include <cstdio>

#include "text/text_error.h"

namespace velnor {
namespace {

[[noreturn]] void ThrowInvalid(std::size_t offset) {
  throw TextError(TextError::Kind::kInvalidUtf8, offset + 1, 0,
                  "invalid UTF-8 at byte " + std::to_string(offset + 1));
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char lead = p[i];
    if (lead < 0x80) {
      out += static_cast<char32_t>(lead);
      ++i;
      continue;
    }
    std::size_t length;
    char32_t c;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
      // A stray continuation byte (80 to BF) or F8 and above lands here; the throw never returns,
      // so the three variables are set whenever the loop below runs.
      ThrowInvalid(i);
    }
    for (std::size_t k = 1; k < length; ++k) {
      // A wrong byte inside the sequence is blamed itself, but input that ends too soon is blamed
      // on the lead: E2 41 reports byte 2, a lone E2 byte 1.
      if (i + k >= n || (p[i + k] & 0xC0) != 0x80) ThrowInvalid(i + k < n ? i + k : i);
      c = (c << 6) | (p[i + k] & 0x3F);
    }
    // The length alone does not prove the value: C0 80 yields 0, below the minimum 0x80, so it is
    // refused as overlong.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) ThrowInvalid(i);
    out += c;
    i += length;
  }
  return out;
}

// The lead byte takes the top bits and each later byte six more: U+06CC becomes DB 8C.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

std::string DescribeCharacter(char32_t c) {
  // Room for "U+", at most eight hex digits and the terminator.
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  std::string out = code;
  const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
  if (!control) {
    out += " '";
    AppendUtf8(out, c);
    out += '\'';
  }
  return out;
}

}  // namespace velnor
