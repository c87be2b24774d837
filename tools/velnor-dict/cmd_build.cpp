// velnor-dict build: compiles a readable source into Data.Idx and Data.dat.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli_support.h"
#include "command.h"
#include "dictionary/dictionary_image.h"
#include "dictionary/dictionary_source.h"
#include "dictionary/dictionary_writer.h"
#include "dictionary/character_substitutions.h"
#include "dictionary/file_system.h"
#include "text/printable.h"

namespace velnor::cli {
namespace {

// The source read in bounded memory: a line too long for any entry stops it.
CompiledSource CompileSource(const std::string& name, SourceOptions options) {
  const int fd = files::OpenForReading(files::PathFromText(name));
  if (fd < 0) throw CommandError("cannot read " + name + ": " + std::strerror(errno), kExitFailure);
  try {
    // The descriptor stays this function's to close, after a full compile and after a failed read
    // alike.
    CompiledSource compiled = CompileDictionarySourceFile(fd, options);
    files::Close(fd);
    return compiled;
  } catch (const std::system_error& e) {
    // The reason comes from the exception's own code and not from errno, which closing the file
    // may change.
    files::Close(fd);
    throw CommandError("cannot read " + name + ": " + e.code().message(), kExitFailure);
  }
}

// Compiles, reports, refuses and only then encodes and writes, in that order, so a source with an
// error never reaches the output folder.
int RunBuild(std::span<const std::string_view> raw) {
  const ParsedArgs args = ParseArgs(raw, {"--fit", "--strict"}, {});
  // Options may stand before, between or after the two operands, since ParseArgs sorts them apart;
  // only the operands are counted here.
  if (args.operands.size() != 2) throw UsageError("build needs SOURCE.tsv and OUTDIR");
  const std::string source_name(args.operands[0]);
  const std::filesystem::path out_dir = files::PathFromText(args.operands[1]);

  const CompiledSource compiled = CompileSource(source_name, {.fit = args.Has("--fit")});
  std::size_t errors = 0;
  std::string report;
  for (const SourceDiagnostic& d : compiled.diagnostics) {
    errors += IsError(d.problem);
    // Printable covers the whole message, source name included, and the line break is added
    // outside it. Moved inside, the break would be escaped like other control characters and the
    // reports would run together.
    report += Printable(source_name + ":" + std::to_string(d.line) +
                        (IsError(d.problem) ? ": error: " : ": warning: ") + d.message) +
              "\n";
  }
  // Stand-ins change the text a reader sees, so they are never silent.
  const bool strict = args.Has("--strict");
  for (const CharacterSubstitution& s : compiled.substitutions) {
    errors += strict;
    report += Printable(source_name + (strict ? ": error: " : ": warning: ") +
                        DescribeSubstitution(s)) +
              "\n";
  }
  // Printed before the count is checked, so the user sees every problem of the source in one run,
  // and sees the warnings of a build that succeeds too.
  std::fputs(report.c_str(), stderr);
  if (errors > 0)
    throw CommandError(std::to_string(errors) + (errors == 1 ? " error" : " errors") + " in " +
                           source_name + "; nothing written to " + out_dir.string(),
                       kExitFailure);
  // An empty file, or one of comments only, is far more likely a mistake than
  // a wish to replace a dictionary with nothing.
  if (compiled.entries.empty())
    throw CommandError(source_name + " holds no entries; nothing written to " + out_dir.string(),
                       kExitFailure);

  // Both files are made whole in memory before the folder is touched. The image is kept until the
  // end because the closing line takes its byte sizes from it.
  const DictionaryImage image = EncodeDictionary(compiled.entries);
  // The callback tells the user why the build seems to hang while another one holds the folder. It
  // writes to standard error, which leaves standard output to the closing line alone.
  WriteDictionaryFiles(out_dir, image, [&] {
    std::fputs(Printable("velnor-dict build: another build is writing " + out_dir.string() +
                         "; waiting for it to finish\n")
                   .c_str(),
               stderr);
  });
  // Comes last, so the line is not printed when writing the files throws. If standard output
  // itself fails here, the command exits 1 although the new dictionary is already in place.
  WriteOut(std::to_string(compiled.entries.size()) + " entries written to " +
           Printable(out_dir.string()) +
           " (Data.Idx " + std::to_string(image.index.size()) + " bytes, Data.dat " +
           std::to_string(image.data.size()) + " bytes)\n");
  return kExitOk;
}

}  // namespace

// A const at namespace scope is local to its file by default; extern gives it external linkage so
// that other files can refer to it.
extern const Command kBuildCommand{
    "build", "build [--fit] [--strict] SOURCE.tsv OUTDIR",
    "Compiles SOURCE.tsv into OUTDIR/Data.Idx and OUTDIR/Data.dat.  SOURCE is\n"
    "UTF-8, one entry a line (lines end in LF, CR LF or CR, and are at most\n"
    "64 KiB): English headword, a tab, the Persian meaning in Unicode; lines\n"
    "starting with # and blank lines are ignored.  Headwords\n"
    "become Windows-1252, meanings Iran System bytes in visual order, and the\n"
    "entries are sorted for lookup (byte order after lower-casing A-Z; equal\n"
    "headwords keep their order).  Every problem is reported as\n"
    "SOURCE:LINE: error: ... and then nothing is written (exit 1): invalid\n"
    "UTF-8, a missing or extra tab, a control character, an empty headword, a\n"
    "character Windows-1252 lacks in a headword, a character of a meaning that\n"
    "Iran System lacks and that has no stand-in, a text over 255 bytes once\n"
    "encoded or an entry over 300, more than 53000 entries, a source with no\n"
    "entry at all.  Characters of a meaning that Iran System lacks but that\n"
    "have a stand-in are written as it (\"؛\" as \";\", \"«\" and \"»\" as '\"',\n"
    "\"أ\" as \"ا\", \"ؤ\" as \"و\", \"ة\" as \"ه\", Arabic kaf and yeh as Persian\n"
    "ones, curly quotes and dashes as ASCII), each reported once as\n"
    "SOURCE: warning: with how many entries hold it and the first three;\n"
    "--strict makes them errors.  --fit instead\n"
    "shortens a meaning that is too long at its last sense separator (the\n"
    "Arabic semicolon or comma) that fits, with a warning.  The files are\n"
    "written beside their places and renamed in, so a failed or interrupted\n"
    "build leaves the old dictionary whole; one killed between the two renames\n"
    "is completed by the next build or by repair.  A second build of the same\n"
    "OUTDIR waits for the first to finish.",
    RunBuild};

}  // namespace velnor::cli
