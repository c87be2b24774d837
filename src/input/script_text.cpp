/*
 * Lower-cases and trims script bytes by fixed ASCII ranges, independent of the locale.
 */
#include "input/script_text.h"

namespace velnor {

std::string LowerAsciiLetters(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string_view TrimControlsAndSpace(std::string_view text) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and be trimmed as
  // blanks.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace velnor
