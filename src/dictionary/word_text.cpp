/*
 * Normalisation works on bytes: it lower-cases a copy, narrows views onto it from both ends, and
 * copies what is left before the first copy goes away.
 */
#include "dictionary/word_text.h"

namespace velnor {
namespace {

// The signs #, @, = and _ are absent, so "c#" keeps its sign while "c++" becomes "c".
constexpr std::string_view kSigns = "`~!$%^&*()\\|]}[{:;\"'?/><.,-+ ";

bool IsSign(char c) { return kSigns.find(c) != std::string_view::npos; }
// Without the cast, accented bytes would be negative where char is signed and count as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

template <typename Pred>
std::string_view TrimBoth(std::string_view s, Pred strip) {
  while (!s.empty() && strip(s.front())) s.remove_prefix(1);
  while (!s.empty() && strip(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

char LowerAsciiChar(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerAsciiChar(c);
  return out;
}

std::string_view TrimBlanks(std::string_view s) { return TrimBoth(s, IsBlank); }

std::string_view TrimSigns(std::string_view s) { return TrimBoth(s, IsSign); }

std::string NormaliseWord(std::string_view word) {
  const std::string lowered = LowerAscii(word);
  return std::string(TrimSigns(TrimBlanks(lowered)));
}

}  // namespace velnor
