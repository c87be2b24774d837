// Turning another program's entries into a dictionary of our own: each entry
// checked and encoded by the dictionary builder, the unusable ones skipped
// (or, when strict, the first of them an error), at most a table's worth kept.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/character_substitutions.h"
#include "dictionary/dic_word.h"
#include "import/foreign_entry.h"

namespace velnor {

struct ImportOptions {
  bool fit = false;     // shorten a meaning that is too long at a sense boundary
  // The first unusable entry, or the first character written as a stand-in,
  // is an error.
  bool strict = false;
  // Told of the work as it goes: a phase and how far it got.
  std::function<void(std::string_view phase, std::size_t done, std::size_t total)> progress = {};
};

// Why entries were left out, with how many and the first few of them.
struct SkipReport {
  std::string kind;
  std::size_t count = 0;
  std::vector<std::string> examples;  // "LOCATION: HEADWORD: why"
};

struct ImportResult {
  std::size_t read = 0;           // entries read from the dictionary
  std::vector<TDicWord> entries;  // sorted for lookup, ready for the builder
  std::string source;             // the builder's source of the same entries
  std::size_t shortened = 0;      // meanings shortened by `fit`
  std::vector<SkipReport> skipped;  // by kind, in a fixed order; kinds with none left out
  // Characters written as a stand-in, each example "LOCATION: HEADWORD".
  std::vector<CharacterSubstitution> substitutions;
};

// Thrown in strict mode for the first unusable entry, with its location.
struct UnusableEntry : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How many examples a SkipReport keeps.
inline constexpr std::size_t kSkipExamples = 3;

// When more entries are usable than a dictionary holds, these are kept: single
// words before phrases, then shorter headwords before longer ones, then the
// dictionary's own order.  A reader selects single words far more than
// phrases, and the short words are the common ones.
ImportResult ImportEntries(const std::vector<ForeignEntry>& foreign, const ImportOptions& options);

}  // namespace velnor
