#include "dictionary/character_substitutions.h"

#include <set>

#include "text/character_fallback.h"
#include "text/utf8.h"

namespace velnor {

void SubstitutionTally::Note(std::size_t line, std::string_view headword, std::string_view meaning) {
  std::set<char32_t> seen;
  for (char32_t c : DecodeUtf8(meaning)) {
    const CharacterTreatment treatment = TreatmentOf(c);
    if (treatment.role != CharacterRole::kSubstituted || !seen.insert(c).second) continue;
    CharacterSubstitution& s = by_character_[c];
    if (s.entries++ == 0) {
      s.character = c;
      s.stand_in = EncodeUtf8(treatment.replacement);
    }
    if (s.examples.size() < kSubstitutionExamples) s.examples.emplace_back(line, headword);
  }
}

std::vector<CharacterSubstitution> SubstitutionTally::Summary() const {
  std::vector<CharacterSubstitution> out;
  for (const auto& [c, s] : by_character_) out.push_back(s);
  return out;
}

std::string DescribeSubstitution(const CharacterSubstitution& s) {
  // A heh that stands for teh marbuta is followed by a ZWNJ, which shows nothing.
  std::u32string stand_in = DecodeUtf8(s.stand_in);
  const bool zwnj = !stand_in.empty() && stand_in.back() == kZwnj;
  if (zwnj) stand_in.pop_back();
  const std::string how = stand_in.empty() ? " is left out in "
                          : " is written as '" + EncodeUtf8(stand_in) +
                                (zwnj ? "' not joined to the next letter in " : "' in ");
  std::string text = DescribeCharacter(s.character) + how +
                     std::to_string(s.entries) + (s.entries == 1 ? " entry (" : " entries (");
  for (std::size_t i = 0; i < s.examples.size(); ++i) {
    if (i > 0) text += ", ";
    const auto& [line, headword] = s.examples[i];
    text += line == 0 ? headword : "line " + std::to_string(line) + " \"" + headword + "\"";
  }
  if (s.entries > s.examples.size()) text += ", ...";
  return text + ")";
}

}  // namespace velnor
