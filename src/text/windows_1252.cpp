/*
 * Converts text between UTF-8 and a single-byte code page by one 32-entry table for the bytes
 * 0x80-0x9F; every other byte equals its code point. Encoding turns the UTF-8 into code points
 * first and searches the table for a byte, while decoding indexes the same table directly.
 */
#include "text/windows_1252.h"

#include "text/text_error.h"
#include "text/utf8.h"

namespace velnor {
namespace {

// Bytes 0x80-0x9F; the rest of the code page is Latin-1.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

char32_t Windows1252Character(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

std::optional<unsigned char> Windows1252Byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  // Reached only by 0x80-0x9F and code points above 0xFF. U+20AC is entry 0 and gives byte 0x80,
  // U+0081 is entry 1 and gives 0x81, but U+0080 is in no entry and gives nothing.
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == c) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

std::string EncodeWindows1252(std::string_view utf8) {
  const std::u32string text = DecodeUtf8(utf8);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = Windows1252Byte(text[i]);
    if (!byte)
      throw TextError(TextError::Kind::kNoCode, i + 1, text[i],
                      DescribeCharacter(text[i]) + " at character " + std::to_string(i + 1) +
                          " has no Windows-1252 code");
    out += static_cast<char>(*byte);
  }
  return out;
}

std::string DecodeWindows1252(std::string_view bytes) {
  std::string out;
  // A first guess, not a limit: byte 0x80 becomes the three bytes of U+20AC, and the string then
  // grows.
  out.reserve(bytes.size() * 2);
  for (char b : bytes) AppendUtf8(out, Windows1252Character(static_cast<unsigned char>(b)));
  return out;
}

}  // namespace velnor
