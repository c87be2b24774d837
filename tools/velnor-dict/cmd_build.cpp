// velnor-dict build: compiles a readable source into Data.Idx and Data.dat.
#include <cstdio>

#include "cli_support.h"
#include "command.h"
#include "dictionary/dictionary_image.h"
#include "dictionary/dictionary_source.h"
#include "dictionary/dictionary_writer.h"

namespace velnor::cli {
namespace {

int RunBuild(std::span<const std::string_view> raw) {
  const ParsedArgs args = ParseArgs(raw, {"--fit"}, {});
  if (args.operands.size() != 2) throw UsageError("build needs SOURCE.tsv and OUTDIR");
  const std::string source_name(args.operands[0]);
  const std::filesystem::path out_dir(args.operands[1]);

  const CompiledSource compiled =
      CompileDictionarySource(ReadFileOrFail(source_name), {.fit = args.Has("--fit")});
  std::size_t errors = 0;
  std::string report;
  for (const SourceDiagnostic& d : compiled.diagnostics) {
    errors += IsError(d.problem);
    report += source_name + ":" + std::to_string(d.line) +
              (IsError(d.problem) ? ": error: " : ": warning: ") + d.message + "\n";
  }
  std::fputs(report.c_str(), stderr);
  if (errors > 0)
    throw CommandError(std::to_string(errors) + (errors == 1 ? " error" : " errors") + " in " +
                           source_name + "; nothing written to " + out_dir.string(),
                       kExitFailure);

  const DictionaryImage image = EncodeDictionary(compiled.entries);
  WriteDictionaryFiles(out_dir, image);
  WriteOut(std::to_string(compiled.entries.size()) + " entries written to " + out_dir.string() +
           " (Data.Idx " + std::to_string(image.index.size()) + " bytes, Data.dat " +
           std::to_string(image.data.size()) + " bytes)\n");
  return kExitOk;
}

}  // namespace

extern const Command kBuildCommand{
    "build", "build [--fit] SOURCE.tsv OUTDIR",
    "Compiles SOURCE.tsv into OUTDIR/Data.Idx and OUTDIR/Data.dat.  SOURCE is\n"
    "UTF-8, one entry a line: English headword, a tab, the Persian meaning in\n"
    "Unicode; lines starting with # and blank lines are ignored.  Headwords\n"
    "become Windows-1252, meanings Iran System bytes in visual order, and the\n"
    "entries are sorted for lookup (byte order after lower-casing A-Z; equal\n"
    "headwords keep their order).  Every problem is reported as\n"
    "SOURCE:LINE: error: ... and then nothing is written (exit 1): invalid\n"
    "UTF-8, a missing or extra tab, a control character, an empty headword, a\n"
    "character Windows-1252 or Iran System lacks, a text over 255 bytes once\n"
    "encoded or an entry over 300, more than 53000 entries.  --fit instead\n"
    "shortens a meaning that is too long at its last sense separator (the\n"
    "Arabic semicolon or comma) that fits, with a warning.  The files are\n"
    "written beside their places and renamed in, so a failed or interrupted\n"
    "build leaves the old dictionary whole.",
    RunBuild};

}  // namespace velnor::cli
