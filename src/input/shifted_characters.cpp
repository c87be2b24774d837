/*
 * Rewrites characters that need Shift into brace groups on their unshifted key, so "a!" becomes
 * "a{!1}". The tracked form also records, for each byte written, the index of the script byte it
 * came from, which lets a caller go back to the script as written.
 */
#include "input/shifted_characters.h"

#include <utility>

namespace velnor {
namespace {

constexpr std::pair<char, char> kShiftedCharacters[] = {
    {'!', '1'},         {'"', '2'},  {'\xA3', '3'} /* pound sign */,
    {'$', '4'},         {'%', '5'},  {'^', '6'},
    {'&', '7'},         {'*', '8'},  {'(', '9'},
    {')', '0'},         {'_', '-'},  {'+', '='},
    {'~', '#'},         {'@', '\''}, {':', ';'},
    {'<', ','},         {'>', '.'},  {'?', '/'},
    {'|', '\\'},        {'\xAC', '`'} /* not sign */,
};

bool IsModifierCharacter(char c) { return c == '!' || c == '&' || c == '^'; }

std::string ShiftedGroup(char base) { return std::string{'{', '!', base, '}'}; }

}  // namespace

std::optional<char> ShiftedCharacterBase(char c) {
  for (const auto& [shifted, base] : kShiftedCharacters) {
    if (shifted == c) return base;
  }
  return std::nullopt;
}

RewrittenScript RewriteShiftedCharactersTracked(std::string_view script) {
  RewrittenScript out;
  out.text.reserve(script.size());
  out.source.reserve(script.size());
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    const auto base = ShiftedCharacterBase(c);
    // The byte before, as rewritten so far: an inserted group ends in "}",
    // so only an original "{" keeps a modifier character.
    const bool after_brace = !out.text.empty() && out.text.back() == '{';
    // In "{!a}" the "!" follows the brace and stays a modifier, while in "!a" it becomes "{!1}".
    // Only the first place counts: "{^!c}" turns into "{^{!1}c}".
    const std::string replacement =
        base && !(IsModifierCharacter(c) && after_brace) ? ShiftedGroup(*base) : std::string{c};
    out.text += replacement;
    // Keeps source as long as text: "a!" gives the indexes 0, 1, 1, 1, 1.
    out.source.insert(out.source.end(), replacement.size(), i);
  }
  return out;
}

std::string RewriteShiftedCharacters(std::string_view script) {
  return RewriteShiftedCharactersTracked(script).text;
}

// Looks at no neighbour, so a modifier character is also typed as itself: "^" gives "{!6}".
std::string OrdinaryCharacterElement(char c) {
  const auto base = ShiftedCharacterBase(c);
  return base ? ShiftedGroup(*base) : std::string{c};
}

}  // namespace velnor
