// velnor-dict lookup: finds words as the window does.
#include <cstdio>
#include <iostream>

#include "cli_support.h"
#include "command.h"
#include "dictionary/find_word.h"
#include "meaning_text.h"

namespace velnor::cli {
namespace {

void AppendFound(std::string& out, const FoundWord& found, bool tsv) {
  if (tsv) {
    out += std::to_string(found.index);
    out += '\t';
    AppendEscaped(out, found.word);
    out += '\t';
    AppendEscaped(out, found.entry.Word);
    out += '\t';
    AppendHex(out, found.entry.Meaning);
    out += '\n';
    return;
  }
  if (found.index == 0) {
    out += "(the dictionary is empty)\n";
    return;
  }
  AppendEscaped(out, found.entry.Word);
  out += "  [";
  out += std::to_string(found.index);
  out += "]\n    ";
  AppendMeaningForPeople(out, found.entry.Meaning);
  out += '\n';
}

int RunLookup(std::span<const std::string_view> raw) {
  const ParsedArgs args = ParseArgs(raw, {"--tsv"}, {"--dict"});
  const Dictionary dictionary = OpenDictionaryOrFail(args);
  const bool tsv = args.Has("--tsv");

  std::string out;
  if (!args.operands.empty()) {
    for (auto word : args.operands) AppendFound(out, FindWord(dictionary, word), tsv);
    WriteOut(out);
    return kExitOk;
  }
  // One word a line from standard input, written out in batches.
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    AppendFound(out, FindWord(dictionary, line), tsv);
    if (out.size() > (1 << 16)) {
      WriteOut(out);
      out.clear();
    }
  }
  WriteOut(out);
  return kExitOk;
}

}  // namespace

extern const Command kLookupCommand{
    "lookup", "lookup [--dict DIR] [--tsv] [WORD...]",
    "Looks each WORD up as the window does (normalised, then shortened until\n"
    "an entry agrees) and prints the headword found and its meaning.  With no\n"
    "WORD, reads one word a line from standard input.  --tsv prints one line a\n"
    "word: entry number, normalised word, stored headword, meaning as hex.",
    RunLookup};

}  // namespace velnor::cli
