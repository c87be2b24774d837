/*
 * Turns the raw text of a meaning into one clean line, and strips pronunciations from text.
 * JoinSenses takes the text line by line: each line is trimmed, loses one leading enumeration, has
 * its blanks tidied and is then appended unless the same sense is there already.
 * WithoutPronunciation is a separate single pass that looks ahead for closing marks.
 */
#include "import/senses.h"

#include <string>
#include <unordered_set>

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
  // "12. water" gives "water", but "3.5 kg" stays whole because no blank follows the dot. A line
  // that is only "a)" becomes empty and is later skipped.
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
    // Without the cast, bytes of multi-byte UTF-8 characters would be negative where char is
    // signed and would count as blanks.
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

std::string JoinSenses(std::string_view text, std::size_t enough) {
  std::unordered_set<std::string> seen;  // a hash, not a search of every sense kept
  std::string joined;
  while (!text.empty() && joined.size() <= enough) {
    const auto end = text.find('\n');
    std::string sense = Tidy(WithoutEnumeration(Trim(text.substr(0, end))));
    // Compared after tidying, so "1. water" and "2) water" count as the same sense.
    if (!sense.empty() && !seen.contains(sense)) {
      if (!joined.empty()) joined += kSenseSeparator;
      joined += sense;
      seen.insert(std::move(sense));
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return joined;
}

std::string WithoutPronunciation(std::string_view text) {
  // The next closing mark, blank and line end after the current byte, found
  // again only once passed: each byte is looked at a bounded number of times.
  struct Next {
    std::string_view text;
    char what;
    std::size_t at = 0;
    bool found_once = false;
    // Needs `i` to rise from call to call: a position still ahead is reused, and npos is kept for
    // good.
    std::size_t After(std::size_t i) {
      if (!found_once || (at != std::string_view::npos && at <= i)) {
        at = text.find(what, i + 1);
        found_once = true;
      }
      return at;
    }
  };
  Next slash{text, '/'}, bracket{text, ']'}, blank{text, ' '}, line{text, '\n'};
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/' || c == '[') {
      const auto end = (c == '/' ? slash : bracket).After(i);
      const auto line_end = line.After(i);
      // With no blank left, npos compares greater than any `end`. "/a b/" stays, as its blank
      // comes before the closing slash.
      const bool one_word = end != std::string_view::npos && blank.After(i) > end;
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
