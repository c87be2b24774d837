// Characters that need Shift are rewritten into brace groups that type their
// unshifted key with Shift, before a script is cut into elements.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velnor {

// The unshifted character that types `c` with Shift, by the United Kingdom
// layout's pairs ("!" on "1", "~" on "#", ...); nothing for the others.
std::optional<char> ShiftedCharacterBase(char c);

// A script with each such character replaced by "{!" base "}".  "!", "&"
// and "^" directly after "{" stay, as the modifier of their group.
std::string RewriteShiftedCharacters(std::string_view script);

// The same, with the position in `script` that each byte comes from.
struct RewrittenScript {
  std::string text;
  std::vector<std::size_t> source;  // one per byte of `text`
};
RewrittenScript RewriteShiftedCharactersTracked(std::string_view script);

// How `c` is typed as an ordinary character: its shifted group when it has
// one, whatever comes before it; else the character alone.
std::string OrdinaryCharacterElement(char c);

}  // namespace velnor
