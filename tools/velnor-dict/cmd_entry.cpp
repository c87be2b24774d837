// velnor-dict entry: reads entries by number, as stored.
#include <charconv>

#include "cli_support.h"
#include "command.h"
#include "meaning_text.h"

namespace velnor::cli {
namespace {

// The whole text must be one decimal number that fits 32 bits. from_chars skips no blanks and
// takes no sign for an unsigned type.
std::uint32_t ParseEntryNumber(std::string_view text) {
  std::uint32_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // "12x" reads as 12 but stops at the x, so the end test refuses it; an empty text or 4294967296
  // fails through ec.
  if (ec != std::errc() || end != text.data() + text.size())
    throw UsageError("not an entry number: " + std::string(text));
  return n;
}

int RunEntry(std::span<const std::string_view> raw) {
  const ParsedArgs args = ParseArgs(raw, {"--tsv"}, {"--dict"});
  if (args.operands.empty()) throw UsageError("entry needs at least one entry number");
  std::vector<std::uint32_t> numbers;
  // Every operand is parsed before the dictionary is opened, so one bad number ends the command
  // with a usage error and no output.
  for (auto operand : args.operands) numbers.push_back(ParseEntryNumber(operand));

  const Dictionary dictionary = OpenDictionaryOrFail(args);
  const bool tsv = args.Has("--tsv");
  std::string out;
  // One buffer serves all the reads; each turn of the loop uses it up before the next read fills
  // it again.
  TDicWord entry;
  for (std::uint32_t n : numbers) {
    dictionary.ReadDicWord(n, entry);
    out += std::to_string(n);
    if (tsv) {
      out += '\t';
      AppendEscaped(out, entry.Word);
      out += '\t';
      AppendHex(out, entry.Meaning);
      out += '\t';
      AppendMeaningForPeople(out, entry.Meaning);
    } else {
      out += "  ";
      AppendHeadwordForPeople(out, entry.Word);
      out += "\n    ";
      AppendMeaningForPeople(out, entry.Meaning);
    }
    out += '\n';
  }
  // Written in one go after the loop, in the order the numbers were given, repeats included.
  WriteOut(out);
  return kExitOk;
}

}  // namespace

extern const Command kEntryCommand{
    "entry", "entry [--dict DIR] [--tsv] N...",
    "Reads entry N as stored.  Numbers without an entry read as empty.  --tsv\n"
    "prints entry number, stored headword, meaning as hex and meaning in Unicode,\n"
    "escaped as lookup --tsv does.",
    RunEntry};

}  // namespace velnor::cli
