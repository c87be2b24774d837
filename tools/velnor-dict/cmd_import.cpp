// velnor-dict import: a StarDict or dictd dictionary into Data.Idx and
// Data.dat, or into a source to edit and build.
#include <chrono>
#include <cstdio>
#include <new>
#include <system_error>

#include "cli_support.h"
#include "command.h"
#include "dictionary/character_substitutions.h"
#include "dictionary/dictionary.h"
#include "dictionary/dictionary_image.h"
#include "dictionary/dictionary_writer.h"
#include "dictionary/file_system.h"
#include "dictionary/output_file.h"
#include "import/foreign_dictionary.h"
#include "import/import_dictionary.h"
#include "import/import_error.h"
#include "text/printable.h"

namespace velnor::cli {
namespace {

using Clock = std::chrono::steady_clock;

// Progress goes to standard error only once an import has taken a second.
class ProgressLine {
 public:
  // Called far more often than it prints: nothing in the first second, then at most one line every
  // 250 ms. Calls at 0.9, 1.0, 1.1 and 1.3 seconds print at 1.0 and 1.3.
  void operator()(std::string_view phase, std::size_t done, std::size_t total) {
    const auto now = Clock::now();
    if (now - start_ < std::chrono::seconds(1)) return;
    if (now - last_ < std::chrono::milliseconds(250)) return;
    last_ = now;
    // With a total of 0 the line gives only the count done, not "5000 of 0".
    const std::string of = total > 0 ? " of " + std::to_string(total) : "";
    // A string_view need not end in a null character, so its length goes along for %.*s, which
    // wants an int.
    std::fprintf(stderr, "import: %.*s %zu%s entries (%.1f s)\n", static_cast<int>(phase.size()),
                 phase.data(), done, of.c_str(),
                 std::chrono::duration<double>(now - start_).count());
  }
  double Seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

 private:
  // Set when the object is made, so the second of silence and Seconds() both count from there and
  // not from the first call.
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_{};
};

// Headwords and paths come from anywhere: each line shows their control
// characters as \xHH, so none can cut it short or move the cursor.
std::string Summary(const std::string& source, const std::string& format,
                    const ImportResult& result, const std::string& written) {
  std::size_t skipped = 0;
  // Sums over the kinds: one kind with 3 entries and another with 2 give "5 skipped".
  for (const SkipReport& r : result.skipped) skipped += r.count;
  std::string first = source + " (" + format + "): " + std::to_string(result.read) + " read, " +
                      std::to_string(result.entries.size()) + " built, " +
                      std::to_string(skipped) + " skipped";
  if (result.shortened > 0) first += ", " + std::to_string(result.shortened) + " shortened by --fit";
  first += "; " + written;
  // The line break is added after Printable, which would otherwise show it as \x0a.
  std::string text = Printable(first) + "\n";
  for (const SkipReport& r : result.skipped) {
    text += "  skipped " + std::to_string(r.count) + ": " + r.kind + "\n";
    for (const std::string& example : r.examples) text += "    " + Printable(example) + "\n";
    // The examples are only the first of a kind. A count of 10 with 3 examples ends in "..."; a
    // count of 3 with 3 examples does not.
    if (r.count > r.examples.size()) text += "    ...\n";
  }
  for (const CharacterSubstitution& s : result.substitutions)
    text += "  warning: " + DescribeSubstitution(s) + "\n";
  return text;
}

// How many usable entries were left out because a dictionary holds no more,
// by the kind ImportEntries reports them under.
std::size_t LeftOutByTheLimit(const ImportResult& result) {
  // The kind is matched as text, so this wording must stay the same, letter for letter, as the one
  // ImportEntries uses. If they drift apart, the result is 0 and RunImport no longer refuses a
  // dictionary that is cut short.
  const std::string kind =
      "over the " + std::to_string(Dictionary::kTableSize) + " entries a dictionary holds";
  for (const SkipReport& r : result.skipped)
    if (r.kind == kind) return r.count;
  return 0;
}

// Reads the foreign dictionary, converts its entries, refuses what may not be written, then writes
// either a source or the two data files and ends with the summary. Every refusal of the input
// stands before the first write, which is what makes "nothing written" true in those messages.
int RunImport(std::span<const std::string_view> raw) {
  const ParsedArgs args = ParseArgs(raw, {"--fit", "--strict", "--keep-first"}, {"--to-tsv"});
  const auto tsv = args.Value("--to-tsv");
  // The file of --to-tsv is the option's value and not an operand, so SOURCE alone is left;
  // without the option OUTDIR is needed too.
  if (args.operands.size() != (tsv ? 1u : 2u))
    throw UsageError(tsv ? "import --to-tsv FILE needs SOURCE only"
                         : "import needs SOURCE and OUTDIR (or --to-tsv FILE)");
  const std::string source(args.operands[0]);

  // Made before reading starts, so its clock covers the whole import. The foreign entries and the
  // result are declared outside the try because the code after it still uses them.
  ProgressLine progress;
  ForeignDictionary foreign;
  ImportResult result;
  try {
    foreign = ReadForeignDictionary(
        files::PathFromText(source),
        [&](std::size_t done, std::size_t total) { progress("reading", done, total); });
    progress("read", foreign.entries.size(), foreign.entries.size());
    // std::ref passes this very ProgressLine and not a copy, so the 250 ms gap carries over from
    // reading to converting. It must therefore outlive the call, as a local of this function does.
    result = ImportEntries(foreign.entries, {.fit = args.Has("--fit"),
                                             .strict = args.Has("--strict"),
                                             .progress = std::ref(progress)});
  } catch (const ImportError& e) {
    // The handlers run from the particular to the general. std::exception has to stay last, since
    // it would also catch bad_alloc and filesystem_error and take away their own messages.
    throw CommandError(std::string(e.what()) + "; nothing written", kExitFailure);
  } catch (const UnusableEntry& e) {
    throw CommandError(std::string(e.what()) + " (--strict); nothing written", kExitFailure);
  } catch (const std::bad_alloc&) {
    // The text of a bad_alloc says nothing of the cause, so the message is written here and names
    // the source.
    throw CommandError(source + ": too large to read in the memory there is; nothing written",
                       kExitFailure);
  } catch (const std::filesystem::filesystem_error& e) {
    throw CommandError(std::string(e.what()) + "; nothing written", kExitFailure);
  } catch (const std::exception& e) {
    // Whatever else went wrong, the message names the dictionary it came from.
    throw CommandError(source + ": cannot be read: " + e.what() + "; nothing written", kExitFailure);
  }
  // Stops before OUTDIR is touched, so a source without a single usable entry cannot replace a
  // working dictionary with an empty one.
  if (result.entries.empty())
    throw CommandError(source + ": no usable entry; nothing written", kExitFailure);
  // As build refuses a source of more: a dictionary cut short is never made
  // unless asked for.
  if (const std::size_t left_out = LeftOutByTheLimit(result);
      left_out > 0 && !args.Has("--keep-first")) {
    // The full summary goes out before the error, so the user sees examples of what would be lost
    // before choosing --keep-first.
    std::fputs(Summary(source, foreign.format, result, "nothing written").c_str(), stderr);
    const std::string limit = std::to_string(Dictionary::kTableSize);
    throw CommandError(source + ": " + std::to_string(left_out) + " usable " +
                           (left_out == 1 ? "entry" : "entries") + " past the " + limit +
                           " a dictionary holds would be left out; nothing written (--keep-first "
                           "keeps the first " +
                           limit + ")",
                       kExitFailure);
  }

  std::string written;
  if (tsv) {
    // Written whole beside the old file and renamed over it: a full disk
    // leaves the old file as it was.
    try {
      // result.source is already the finished text, so this way needs no encoding and makes no
      // data files.
      WriteOutputFile(files::PathFromText(*tsv), result.source);
    } catch (const std::system_error& e) {
      // This write stands outside the try above, so its failure is caught here and names the file
      // being written, not the dictionary being read.
      throw CommandError(std::string(*tsv) + ": cannot be written: " + e.what(), kExitFailure);
    }
    written = "source written to " + std::string(*tsv);
  } else {
    // The second operand is sure to exist here, as the count check demanded two when --to-tsv is
    // absent.
    const std::filesystem::path out_dir = files::PathFromText(args.operands[1]);
    const DictionaryImage image = EncodeDictionary(result.entries);
    WriteDictionaryFiles(out_dir, image);
    written = "written to " + out_dir.string();
  }
  // Goes to standard error like the progress lines, and after the write, so its closing words
  // report something already done.
  std::fputs(Summary(source, foreign.format, result, written).c_str(), stderr);
  // Uses the same one second as ProgressLine, so a quick import prints neither progress nor a
  // time.
  if (progress.Seconds() >= 1) std::fprintf(stderr, "import: done in %.1f s\n", progress.Seconds());
  return kExitOk;
}

}  // namespace

// The help spells out 53000 while the code takes the limit from Dictionary::kTableSize, so a
// change of that constant needs this text changed as well.
extern const Command kImportCommand{
    "import", "import [--fit] [--strict] [--keep-first] (SOURCE OUTDIR | --to-tsv FILE SOURCE)",
    "Imports a StarDict or dictd dictionary into OUTDIR/Data.Idx and\n"
    "OUTDIR/Data.dat, or with --to-tsv writes the source that build takes, to\n"
    "edit first.  SOURCE is a StarDict .ifo (with .idx or .idx.gz, .dict or\n"
    ".dict.dz, and .syn, whose synonyms become entries of their own), a dictd\n"
    ".index (with .dict or .dict.dz), another file of either, or a folder\n"
    "holding one of them; the format is told from the files.  Markup (XDXF,\n"
    "HTML, Pango) and pronunciations are dropped, a meaning's senses are\n"
    "joined with the Arabic semicolon, and every entry is checked and encoded\n"
    "as build does, each entry on its own.  Entries that cannot be stored\n"
    "are skipped, each once for its first problem, and reported by kind with\n"
    "a count and the first examples: a headword outside Windows-1252, a\n"
    "meaning with a character Iran System lacks, a meaning too long (--fit\n"
    "shortens it at a sense boundary), a meaning of only characters that are\n"
    "not stored, a duplicate headword (the first is kept), an empty entry, a\n"
    "headword beginning with # (a comment in a source).  --strict stops at\n"
    "the first of them instead, naming where it stands (exit 1).  Characters\n"
    "Iran System lacks that have a stand-in (the Arabic semicolon as \";\",\n"
    "guillemets as '\"', alef and waw with hamza without it) are written as\n"
    "it and reported per character with a count and the first examples;\n"
    "--strict makes them errors too.  More than 53000 usable entries are an\n"
    "error saying how many would be left out, and nothing is written (exit\n"
    "1), unless --keep-first keeps the first 53000: single words before\n"
    "phrases, then shorter headwords before longer, then the dictionary's\n"
    "order; the rest are reported.  A missing or damaged file (a wrong\n"
    "idxfilesize or wordcount, an entry past the end of the .dict, a broken\n"
    "gzip stream), a file that is not a regular file, or one past the bounds\n"
    "any dictionary keeps to (an index of 64 MiB, 1048576 entries, data\n"
    "256 MiB into the .dict) is an error naming the file, and OUTDIR is left\n"
    "as it was (exit 1).  A\n"
    "meaning's text is kept for its first 4 KiB; a longer one is too long.\n"
    "Data.Idx and Data.dat, and the --to-tsv FILE, are replaced whole; a\n"
    "symbolic link standing as Data.Idx or Data.dat is replaced, never\n"
    "written through.  Progress goes to standard error once an import takes\n"
    "a second; a summary ends it.",
    RunImport};

}  // namespace velnor::cli
