#include "import/senses.h"

#include <algorithm>
#include <vector>

namespace velnor {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view WithoutEnumeration(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsDigit(s[i])) ++i;
  if (i == 0 && s.size() >= 2 && s[0] >= 'a' && s[0] <= 'z') i = 1;  // "a)"
  if (i > 0 && i < s.size() && (s[i] == '.' || s[i] == ')') &&
      (i + 1 == s.size() || IsBlank(s[i + 1])))
    return Trim(s.substr(i + 1));
  for (std::string_view bullet : {"-", "*", "\u2022"})
    if (s.starts_with(bullet) && s.size() > bullet.size() && IsBlank(s[bullet.size()]))
      return Trim(s.substr(bullet.size()));
  return s;
}

// Control characters become spaces and blanks collapse to one.
std::string Tidy(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    const bool blank = static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
    if (blank) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string JoinSenses(std::string_view text) {
  std::vector<std::string> senses;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string sense = Tidy(WithoutEnumeration(Trim(text.substr(0, end))));
    if (!sense.empty() && std::find(senses.begin(), senses.end(), sense) == senses.end())
      senses.push_back(sense);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  std::string joined;
  for (const std::string& sense : senses) {
    if (!joined.empty()) joined += kSenseSeparator;
    joined += sense;
  }
  return joined;
}

std::string WithoutPronunciation(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/' || c == '[') {
      const char close = c == '/' ? '/' : ']';
      const auto end = text.find(close, i + 1);
      const auto line_end = text.find('\n', i + 1);
      const bool one_word = end != std::string_view::npos &&
                            text.substr(i + 1, end - i - 1).find(' ') == std::string_view::npos;
      if (one_word && end > i + 1 && end < line_end) {
        i = end;
        while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace velnor
