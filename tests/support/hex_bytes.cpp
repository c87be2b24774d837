/*
 * Turns spaced hex text into bytes and back, throwing on input that is not whole pairs of hex
 * digits.
 */
#include "support/hex_bytes.h"

#include <stdexcept>

namespace velnor::testing {
namespace {

int Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument("not a hex digit");
}

}  // namespace

std::string Bytes(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    // A pair must stand together: "2 E" fails in Digit on the blank.
    if (i + 1 >= hex.size()) throw std::invalid_argument("odd number of hex digits");
    out += static_cast<char>(Digit(hex[i]) * 16 + Digit(hex[i + 1]));
    i += 2;
  }
  return out;
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : bytes) {
    // A negative char would index before the table. As unsigned, 0xA2 gives 10 and 2, printed as
    // "A2".
    const auto c = static_cast<unsigned char>(ch);
    if (!out.empty()) out += ' ';
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

}  // namespace velnor::testing
