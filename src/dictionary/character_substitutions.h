// The characters of meanings that the Iran System code page lacks and that
// are written as a stand-in ("؛" as ";", "أ" as "ا", "«" as '"'): counted per
// character, with the first entries that hold each, so that the builder and
// the importer can say what they changed.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velnor {

struct CharacterSubstitution {
  char32_t character = 0;
  std::string stand_in;  // UTF-8
  std::size_t entries = 0;  // how many meanings hold it
  // The first few of them: source line and headword (UTF-8); a line of 0
  // means the text says where the entry stands itself.
  std::vector<std::pair<std::size_t, std::string>> examples;
};

inline constexpr std::size_t kSubstitutionExamples = 3;

class SubstitutionTally {
 public:
  // Notes every character of `meaning` (valid UTF-8) written as a stand-in.
  void Note(std::size_t line, std::string_view headword, std::string_view meaning);
  // In the order of the characters' code points.
  std::vector<CharacterSubstitution> Summary() const;

 private:
  std::map<char32_t, CharacterSubstitution> by_character_;
};

// "U+061B '؛' is written as ';' in 5098 entries (line 12 "about", ...)".
std::string DescribeSubstitution(const CharacterSubstitution& s);

}  // namespace velnor
