// The readable source of a dictionary and its compilation into entries.
//
// A source is UTF-8 text, one entry a line: the English headword, a tab, the
// Persian meaning in ordinary Unicode (logical order).  Lines that start with
// '#' and lines of nothing but blanks are ignored; a line ends in LF, CR LF or
// a bare CR, is at most kMaxLineBytes long (line_splitter.h), and a byte
// order mark at the start is skipped.  Headwords become
// Windows-1252 bytes, meanings Iran System bytes in visual order, and the
// entries are sorted as the lookup needs them: by bytes after lower-casing
// A-Z, entries with the same key keeping their source order.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/character_substitutions.h"
#include "dictionary/dic_word.h"

namespace velnor {

enum class SourceProblem {
  // Errors: the source cannot be compiled as it stands.
  kInvalidUtf8,
  kMissingTab,
  kExtraTab,
  kEmptyHeadword,
  kControlCharacter,
  kHeadwordNotEncodable,
  kHeadwordTooLong,
  kMeaningNotEncodable,
  kMeaningTooLong,
  kMeaningStoresNothing,  // only characters the code page leaves out
  kTooManyEntries,
  kLineTooLong,  // the source is read no further
  // Warnings.
  kMeaningShortened,   // by `fit`
  kDuplicateHeadword,  // a lookup finds only one of them
  kBlankEntryIgnored,  // a line of blanks with a tab: nothing is stored for it
};

bool IsError(SourceProblem problem);

struct SourceDiagnostic {
  std::size_t line;  // 1-based
  SourceProblem problem;
  std::string message;  // without the line number
};

struct SourceOptions {
  // Shorten a meaning that is too long at its last sense separator (؛ or ،)
  // that leaves it short enough, with a warning, instead of failing.
  bool fit = false;
  // Keep the entries past the most a dictionary holds, for a caller that
  // chooses itself which to keep; otherwise they are only counted.
  bool keep_entries_past_limit = false;
};

struct CompiledSource {
  std::vector<TDicWord> entries;              // sorted
  std::vector<std::size_t> lines;             // source line of each entry
  std::vector<SourceDiagnostic> diagnostics;  // in line order
  // Characters of the meanings stored that the code page lacks and that were
  // written as a stand-in, per character.
  std::vector<CharacterSubstitution> substitutions;

  bool HasErrors() const;
};

// An entry's texts: each at most 255 bytes, together at most 300.
inline constexpr std::size_t kMaxTextBytes = 255;
inline constexpr std::size_t kMaxEntryBytes = 300;

// Compiles every line, collecting every problem; lines with errors give no
// entry.  Never throws for bad input.
CompiledSource CompileDictionarySource(std::string_view source, SourceOptions options = {});

// One entry, its headword and meaning checked and encoded as those of a
// source line are (a tab or line break in them is a control character).
// Its problems, warnings too, are added to `diagnostics` as of line 1; the
// entry is returned when it can be stored.  Duplicates and the most a
// dictionary holds are for the caller.
std::optional<TDicWord> CompileEntry(std::string_view headword, std::string_view meaning,
                                     const SourceOptions& options,
                                     std::vector<SourceDiagnostic>& diagnostics);

// The meaning alone, checked and encoded as CompileEntry does for a
// headword of `headword_bytes` encoded bytes (which leave it the rest of an
// entry's room).
std::optional<std::string> CompileMeaning(std::string_view meaning, std::size_t headword_bytes,
                                          const SourceOptions& options,
                                          std::vector<SourceDiagnostic>& diagnostics);

// The same, reading the source from the open file `fd` in bounded memory: a
// line over the bound is reported and ends the reading at once.  Throws
// std::system_error for a read error.
CompiledSource CompileDictionarySourceFile(int fd, SourceOptions options = {});

}  // namespace velnor
