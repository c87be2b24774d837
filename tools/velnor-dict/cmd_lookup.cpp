// velnor-dict lookup: finds words as the window does.
#include <cstdio>
#include <cstring>

#include "cli_support.h"
#include "command.h"
#include "dictionary/find_word.h"
#include "dictionary/line_splitter.h"
#include "dictionary/lookup_key.h"
#include "dictionary/word_text.h"
#include "meaning_text.h"

namespace velnor::cli {
namespace {

// The word is shown as it was typed, not as it was normalised, but trimmed of blanks and escaped
// so that a control character in it cannot disturb the terminal.
void AppendQuoted(std::string& out, std::string_view typed) {
  out += '"';
  AppendEscapedText(out, TrimBlanks(typed));
  out += '"';
}

// What stands after the entry number: nothing for the word's own entry.
void AppendMatchNote(std::string& out, const FoundWord& found, std::string_view typed) {
  if (found.match == MatchKind::kExact) return;
  if (found.match == MatchKind::kBaseForm) {
    out += "  base form of ";
    AppendQuoted(out, typed);
  } else if (found.match == MatchKind::kPart) {
    out += "  part of ";
    AppendQuoted(out, typed);
    out += ", which is not in the dictionary";
  } else {
    out += "  nearest entry: ";
    AppendQuoted(out, typed);
    out += " is not in the dictionary";
  }
}

// `typed` is the word as given (UTF-8), for the notes.
void AppendFound(std::string& out, const FoundWord& found, std::string_view typed, bool tsv,
                 bool empty_dictionary) {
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
    out += '\t';
    out += MatchKindName(found.match);
    out += '\n';
    return;
  }
  if (found.index == 0) {
    if (empty_dictionary) {
      out += "(the dictionary is empty)\n";
    } else {
      AppendQuoted(out, typed);
      out += HasLatinLetter(found.word) ? ": not found\n" : ": not found (no Latin letter)\n";
    }
    return;
  }
  AppendHeadwordForPeople(out, found.entry.Word);
  out += "  [";
  out += std::to_string(found.index);
  out += "]";
  AppendMatchNote(out, found, typed);
  out += "\n    ";
  AppendMeaningForPeople(out, found.entry.Meaning);
  out += '\n';
}

int RunLookup(std::span<const std::string_view> raw) {
  const ParsedArgs args = ParseArgs(raw, {"--tsv", "--literal"}, {"--dict"});
  const Dictionary dictionary = OpenDictionaryOrFail(args);
  const bool tsv = args.Has("--tsv");
  const auto find = args.Has("--literal") ? FindWord : FindWordOrBaseForm;

  std::string out;
  if (!args.operands.empty()) {
    for (auto word : args.operands) {
      AppendFound(out, find(dictionary, LookupKey(word)), word, tsv, dictionary.FCount() == 0);
    }
    WriteOut(out);
    return kExitOk;
  }
  // One word a line from standard input, written out in batches; a line
  // longer than any word could be ends it, in bounded memory.
  LineSplitter lines(LineEnds::kLineFeed);
  const int error = ReadLines(0, lines, [&](std::string_view line) {
    AppendFound(out, find(dictionary, LookupKey(line)), line, tsv, dictionary.FCount() == 0);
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
    "its meaning, shown as Unicode Persian (UTF-8, logical order).  The word is\n"
    "normalised (lower case, no surrounding blanks or punctuation; of more than\n"
    "four words only the first counts, unless all of up to six are an idiom).\n"
    "A word without a Latin letter finds nothing.  Otherwise the first that is\n"
    "a headword is shown: the word, its accents folded (\"resume\" for \"résumé\"),\n"
    "its hyphen dropped or made a space (\"email\" for \"e-mail\"); then as a \"base\n"
    "form\" its English base form (\"played\" -> play, \"went\" -> go, \"gave up\" ->\n"
    "give up), for -ed, -ing and -ies one stored in lower case before a name's\n"
    "(\"allies\" -> ally, not Allie), or a contraction's first word (\"don't\" ->\n"
    "do); then the first of words joined by punctuation (\"and/or\" -> and); then\n"
    "as a \"part\" a part of a hyphenated compound (\"long-term\" -> long,\n"
    "\"co-founder\" -> founder).  An abbreviation in capitals that is not there\n"
    "(\"GPL\") finds nothing; any other word is only then shortened until an\n"
    "entry agrees with it, the \"nearest\" entry.  --literal only shortens, for\n"
    "scripts that rely on that.  With no WORD, reads one word a line from\n"
    "standard input.  A word in UTF-8 is looked up in Windows-1252, as\n"
    "headwords are stored; curly quotes and dashes count as their ASCII forms.\n"
    "--tsv prints one line a word: entry number (0 for none), normalised word,\n"
    "stored headword, meaning as hex, meaning in Unicode, and how the entry\n"
    "matches: exact, base form, part, nearest or none.  Text columns write a\n"
    "backslash as \\\\ and bytes below 0x20 and 0x7F as \\xHH (lower-case hex);\n"
    "the word columns write bytes 0x80-0xFF as \\xHH too, while the Unicode\n"
    "column leaves them as they are (its UTF-8).",
    RunLookup};

}  // namespace velnor::cli
