// velnor-dict export: a dictionary back as a readable source.
#include <cstdio>

#include "cli_support.h"
#include "command.h"
#include "dictionary/file_system.h"
#include "dictionary/output_file.h"
#include "text/iran_system_codec.h"
#include "text/printable.h"
#include "text/windows_1252.h"

namespace velnor::cli {
namespace {

// Why a text cannot stand in a source line as it is, or nullptr.
const char* UnfitForSource(std::string_view text) {
  // Looking at single bytes is enough for UTF-8: every byte of a non-ASCII character is 0x80 or
  // above, so none can pass for a tab or a control character.
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Must come before the wider test below, which would also catch these three (0x09, 0x0A, 0x0D)
    // and give the vaguer reason.
    if (c == '\t' || c == '\n' || c == '\r') return "holds a tab or a line break";
    if (c < 0x20 || c == 0x7F) return "holds a control character";
  }
  return nullptr;
}

// A source line of nothing but these is skipped by build.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// Gathers the whole source in memory and checks every entry before writing, so one unfit entry
// near the end leaves no half-made export behind.
int RunExport(std::span<const std::string_view> raw) {
  const ParsedArgs args = ParseArgs(raw, {}, {"-o"});
  if (args.operands.size() != 1) throw UsageError("export needs the folder of a dictionary");
  const std::filesystem::path folder = files::PathFromText(args.operands[0]);
  const Dictionary dictionary = OpenDictionaryInOrFail(folder);
  // Opening a folder fails only for the index or a reported error; an export needs the meanings as
  // well, so the data file is asked for here.
  if (!dictionary.IsDataOpen())
    throw CommandError("no readable Data.dat in " + folder.string(), kExitFailure);

  // The folder's name is escaped: a line break in it must not start an entry.
  std::string out = "# velnor Dictionary exported from " + Printable(folder.string()) + ": " +
                    std::to_string(dictionary.FCount()) +
                    " entries, English headword<TAB>Persian meaning\n";
  std::string problems, warnings;
  std::size_t changed = 0;
  TDicWord entry;
  // Entries are numbered from 1 and the last is FCount() itself, hence the <=.
  for (std::uint32_t n = 1; n <= dictionary.FCount(); ++n) {
    dictionary.ReadDicWord(n, entry);
    const std::string word = DecodeWindows1252(entry.Word);
    const std::string meaning = DecodeIranSystem(entry.Meaning);
    const std::string where = "entry " + std::to_string(n) + " (" + Printable(word) + "): ";
    // The empty test must stand first, because front() on an empty string is undefined. A line
    // starting with # would be read back as a comment and its entry lost.
    if (word.empty() || word.front() == '#') {
      problems += where + "a headword that is empty or starts with # cannot stand in a source\n";
    } else if (const char* why = UnfitForSource(word)) {
      problems += where + "headword " + why + "\n";
    } else if (const char* why_meaning = UnfitForSource(meaning)) {
      problems += where + "meaning " + why_meaning + "\n";
    } else if (IsBlank(word) && IsBlank(meaning)) {
      // Only a warning, since the rest of the source still builds. The headword can be nothing but
      // spaces here: an empty one and one with a tab were caught above.
      warnings += where + "a blank headword and an empty meaning: a rebuild leaves it out\n";
    }
    // Encodes the decoded meaning again and compares it with the stored bytes. A difference means
    // a rebuild would not give the same data file.
    if (EncodeIranSystem(meaning) != entry.Meaning) ++changed;
    // Also runs for entries just refused, which does no harm: any problem throws below before the
    // text is used.
    out += word + '\t' + meaning + '\n';
  }
  std::fputs(warnings.c_str(), stderr);
  if (!problems.empty()) {
    std::fputs(problems.c_str(), stderr);
    throw CommandError("entries a source file cannot hold; nothing exported", kExitFailure);
  }
  if (changed > 0)
    std::fprintf(stderr,
                 "velnor-dict export: %zu meanings are not stored as the encoder writes them; "
                 "a rebuild stores them its own way\n",
                 changed);

  if (const auto file = args.Value("-o")) {
    WriteOutputFile(files::PathFromText(*file), out);
  } else {
    WriteOut(out);
  }
  return kExitOk;
}

}  // namespace

extern const Command kExportCommand{
    "export", "export DIR [-o FILE]",
    "Writes the dictionary in DIR as a source that build reads: UTF-8, a\n"
    "comment line, then one entry a line, headword, tab, meaning in Unicode, in\n"
    "the dictionary's order.  To standard output, or to FILE: a regular file\n"
    "is replaced whole keeping its permissions, a symbolic link is followed,\n"
    "a device or pipe is written into.\n"
    "Building the export again gives the same files, except for meanings that\n"
    "were not stored as this program stores them (reported).  Entries whose\n"
    "texts hold tabs, line breaks or control characters, or whose headword is\n"
    "empty or starts with #, are reported and nothing is written (exit 1).",
    RunExport};

}  // namespace velnor::cli
