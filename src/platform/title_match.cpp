/*
 * Finds a text anywhere in a title, ignoring case for A to Z only; other bytes must match exactly.
 */
#include "platform/title_match.h"

#include <algorithm>

namespace velnor {
namespace {

char FoldAToZ(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool TitleContains(std::string_view title, std::string_view text) {
  const auto found = std::search(title.begin(), title.end(), text.begin(), text.end(),
                                 [](char a, char b) { return FoldAToZ(a) == FoldAToZ(b); });
  // In an empty title even an empty text is found at the end, hence the second test.
  return found != title.end() || text.empty();
}

}  // namespace velnor
