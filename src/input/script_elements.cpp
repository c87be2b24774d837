#include "input/script_elements.h"

#include "input/shifted_characters.h"

namespace velnor {

std::vector<std::string> ScriptElements(std::string_view script) {
  const RewrittenScript rewritten = RewriteShiftedCharactersTracked(script);
  const std::string& text = rewritten.text;
  std::vector<std::string> elements;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c != '[' && c != '{') {
      elements.emplace_back(1, c);
      ++at;
      continue;
    }
    const std::size_t close = text.find(c == '[' ? ']' : '}', at + 1);
    if (close != std::string::npos) {
      elements.push_back(text.substr(at, close - at + 1));
      at = close + 1;
      continue;
    }
    // An unclosed opener is never one the rewrite inserted (those are always
    // closed), so it and what follows are read from the script as written.
    for (std::size_t i = rewritten.source[at]; i < script.size(); ++i) {
      elements.push_back(OrdinaryCharacterElement(script[i]));
    }
    break;
  }
  return elements;
}

}  // namespace velnor
