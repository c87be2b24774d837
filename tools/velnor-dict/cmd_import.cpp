// velnor-dict import: a StarDict or dictd dictionary into Data.Idx and
// Data.dat, or into a source to edit and build.
#include <chrono>
#include <cstdio>
#include <fstream>

#include "cli_support.h"
#include "command.h"
#include "dictionary/character_substitutions.h"
#include "dictionary/dictionary_image.h"
#include "dictionary/dictionary_writer.h"
#include "import/foreign_dictionary.h"
#include "import/import_dictionary.h"
#include "import/import_error.h"

namespace velnor::cli {
namespace {

using Clock = std::chrono::steady_clock;

// Progress goes to standard error only once an import has taken a second.
class ProgressLine {
 public:
  void operator()(std::string_view phase, std::size_t done, std::size_t total) {
    const auto now = Clock::now();
    if (now - start_ < std::chrono::seconds(1)) return;
    if (now - last_ < std::chrono::milliseconds(250)) return;
    last_ = now;
    const std::string of = total > 0 ? " of " + std::to_string(total) : "";
    std::fprintf(stderr, "import: %.*s %zu%s entries (%.1f s)\n", static_cast<int>(phase.size()),
                 phase.data(), done, of.c_str(),
                 std::chrono::duration<double>(now - start_).count());
  }
  double Seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

 private:
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_{};
};

std::string Summary(const std::string& source, const std::string& format,
                    const ImportResult& result, const std::string& written) {
  std::size_t skipped = 0;
  for (const SkipReport& r : result.skipped) skipped += r.count;
  std::string text = source + " (" + format + "): " + std::to_string(result.read) + " read, " +
                     std::to_string(result.entries.size()) + " built, " +
                     std::to_string(skipped) + " skipped";
  if (result.shortened > 0) text += ", " + std::to_string(result.shortened) + " shortened by --fit";
  text += "; " + written + "\n";
  for (const SkipReport& r : result.skipped) {
    text += "  skipped " + std::to_string(r.count) + ": " + r.kind + "\n";
    for (const std::string& example : r.examples) text += "    " + example + "\n";
    if (r.count > r.examples.size()) text += "    ...\n";
  }
  for (const CharacterSubstitution& s : result.substitutions)
    text += "  warning: " + DescribeSubstitution(s) + "\n";
  return text;
}

int RunImport(std::span<const std::string_view> raw) {
  const ParsedArgs args = ParseArgs(raw, {"--fit", "--strict"}, {"--to-tsv"});
  const auto tsv = args.Value("--to-tsv");
  if (args.operands.size() != (tsv ? 1u : 2u))
    throw UsageError(tsv ? "import --to-tsv FILE needs SOURCE only"
                         : "import needs SOURCE and OUTDIR (or --to-tsv FILE)");
  const std::string source(args.operands[0]);

  ProgressLine progress;
  ForeignDictionary foreign;
  ImportResult result;
  try {
    foreign = ReadForeignDictionary(
        source, [&](std::size_t done, std::size_t total) { progress("reading", done, total); });
    progress("read", foreign.entries.size(), foreign.entries.size());
    result = ImportEntries(foreign.entries, {.fit = args.Has("--fit"),
                                             .strict = args.Has("--strict"),
                                             .progress = std::ref(progress)});
  } catch (const ImportError& e) {
    throw CommandError(std::string(e.what()) + "; nothing written", kExitFailure);
  } catch (const UnusableEntry& e) {
    throw CommandError(std::string(e.what()) + " (--strict); nothing written", kExitFailure);
  }
  if (result.entries.empty())
    throw CommandError(source + ": no usable entry; nothing written", kExitFailure);

  std::string written;
  if (tsv) {
    std::ofstream out{std::string(*tsv), std::ios::binary | std::ios::trunc};
    out << result.source;
    out.close();
    if (!out) throw CommandError(std::string(*tsv) + ": cannot be written", kExitFailure);
    written = "source written to " + std::string(*tsv);
  } else {
    const std::filesystem::path out_dir(args.operands[1]);
    const DictionaryImage image = EncodeDictionary(result.entries);
    WriteDictionaryFiles(out_dir, image);
    written = "written to " + out_dir.string();
  }
  std::fputs(Summary(source, foreign.format, result, written).c_str(), stderr);
  if (progress.Seconds() >= 1) std::fprintf(stderr, "import: done in %.1f s\n", progress.Seconds());
  return kExitOk;
}

}  // namespace

extern const Command kImportCommand{
    "import", "import [--fit] [--strict] (SOURCE OUTDIR | --to-tsv FILE SOURCE)",
    "Imports a StarDict or dictd dictionary into OUTDIR/Data.Idx and\n"
    "OUTDIR/Data.dat, or with --to-tsv writes the source that build takes, to\n"
    "edit first.  SOURCE is a StarDict .ifo (with .idx or .idx.gz, .dict or\n"
    ".dict.dz, and .syn, whose synonyms become entries of their own), a dictd\n"
    ".index (with .dict or .dict.dz), another file of either, or a folder\n"
    "holding one of them; the format is told from the files.  Markup (XDXF,\n"
    "HTML, Pango) and pronunciations are dropped, a meaning's senses are\n"
    "joined with the Arabic semicolon, and every entry is checked and encoded\n"
    "as build does.  Entries that cannot be stored are skipped and reported by\n"
    "kind with a count and the first examples: a headword outside\n"
    "Windows-1252, a meaning with a character Iran System lacks, a meaning too\n"
    "long (--fit shortens it at a sense boundary), a duplicate headword (the\n"
    "first is kept), an empty entry, a headword beginning with # (a comment\n"
    "in a source).  Characters Iran System lacks that have a stand-in (the\n"
    "Arabic semicolon as \";\", guillemets as '\"', alef and waw with hamza\n"
    "without it) are written as it and reported per character with a count\n"
    "and the first examples.  --strict stops at the first of either\n"
    "instead, naming where it stands (exit 1).  Of more than 53000 usable\n"
    "entries, single words are kept before phrases, then shorter headwords\n"
    "before longer, then the dictionary's order; the rest are reported.  A\n"
    "missing or damaged file (a wrong idxfilesize or wordcount, an entry past\n"
    "the end of the .dict, a broken gzip stream) is an error naming the file,\n"
    "and OUTDIR is left as it was (exit 1).  Progress goes to standard error\n"
    "once an import takes a second; a summary ends it.",
    RunImport};

}  // namespace velnor::cli
