// velnor-dict lookup: finds words as the window does.
#include <cstdio>
#include <cstring>

#include "cli_support.h"
#include "command.h"
#include "dictionary/find_word.h"
#include "dictionary/line_splitter.h"
#include "meaning_text.h"
#include "text/text_error.h"
#include "text/windows_1252.h"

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
    out += '\t';
    AppendMeaningForPeople(out, found.entry.Meaning);
    out += '\n';
    return;
  }
  if (found.index == 0) {
    out += "(the dictionary is empty)\n";
    return;
  }
  AppendHeadwordForPeople(out, found.entry.Word);
  out += "  [";
  out += std::to_string(found.index);
  out += "]\n    ";
  AppendMeaningForPeople(out, found.entry.Meaning);
  out += '\n';
}

// Headwords are Windows-1252; a word typed in UTF-8 ("café") is looked up in
// that code page when it can be, and as the bytes given otherwise.
std::string TypedWord(std::string_view typed) {
  try {
    return EncodeWindows1252(typed);
  } catch (const TextError&) {
    return std::string(typed);
  }
}

int RunLookup(std::span<const std::string_view> raw) {
  const ParsedArgs args = ParseArgs(raw, {"--tsv", "--literal"}, {"--dict"});
  const Dictionary dictionary = OpenDictionaryOrFail(args);
  const bool tsv = args.Has("--tsv");
  const auto find = args.Has("--literal") ? FindWord : FindWordOrBaseForm;

  std::string out;
  if (!args.operands.empty()) {
    for (auto word : args.operands) AppendFound(out, find(dictionary, TypedWord(word)), tsv);
    WriteOut(out);
    return kExitOk;
  }
  // One word a line from standard input, written out in batches; a line
  // longer than any word could be ends it, in bounded memory.
  LineSplitter lines(LineEnds::kLineFeed);
  const int error = ReadLines(0, lines, [&](std::string_view line) {
    AppendFound(out, find(dictionary, TypedWord(line)), tsv);
    if (out.size() > (1 << 16)) {
      WriteOut(out);
      out.clear();
    }
  });
  WriteOut(out);
  if (error != 0)
    throw CommandError(std::string("cannot read standard input: ") + std::strerror(error),
                       kExitFailure);
  if (lines.too_long())
    throw CommandError("a line of standard input is longer than " +
                           std::to_string(kMaxLineBytes) + " bytes",
                       kExitFailure);
  return kExitOk;
}

}  // namespace

extern const Command kLookupCommand{
    "lookup", "lookup [--dict DIR] [--tsv] [--literal] [WORD...]",
    "Looks each WORD up as the window does and prints the headword found and\n"
    "its meaning, shown as Unicode Persian (UTF-8, logical order).  The word\n"
    "is normalised (lower case, no surrounding blanks or punctuation); if it\n"
    "is not a headword but its English base form is (\"played\" -> play,\n"
    "\"studies\" -> study, \"went\" -> go), that entry is shown; otherwise the\n"
    "word is shortened until an entry agrees with it.  --literal skips the\n"
    "base forms and only shortens, for scripts that rely on that.  With no WORD, reads one word a\n"
    "line from standard input.  A word in UTF-8 is looked up in Windows-1252,\n"
    "as headwords are stored, when that code page holds it.  --tsv prints one\n"
    "line a word: entry number, normalised word, stored headword, meaning as\n"
    "hex, meaning in Unicode.  Text columns write a backslash as \\\\ and bytes\n"
    "below 0x20 and 0x7F as \\xHH (lower-case hex); the word columns write\n"
    "bytes 0x80-0xFF as \\xHH too, while the Unicode column leaves them as they\n"
    "are (its UTF-8).",
    RunLookup};

}  // namespace velnor::cli
