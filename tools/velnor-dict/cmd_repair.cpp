// velnor-dict repair: completes the replacement of a dictionary that an
// interrupted build left half done.
#include "cli_support.h"
#include "command.h"
#include "dictionary/build_journal.h"
#include "dictionary/file_system.h"

namespace velnor::cli {
namespace {

int RunRepair(std::span<const std::string_view> raw) {
  const ParsedArgs args = ParseArgs(raw, {}, {});
  if (args.operands.size() != 1) throw UsageError("repair needs the folder of a dictionary");
  const std::filesystem::path folder = files::PathFromText(args.operands[0]);
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    throw CommandError("no folder " + folder.string(), kExitUsage);

  const FolderLock lock(folder);
  const RepairReport report = RepairDictionaryFolder(folder);
  std::string out = folder.string() + ": ";
  if (report.completed && report.incomplete) {
    out += "an interrupted build was completed as far as its files allow, but a file it "
           "staged is gone: build the dictionary again";
  } else if (report.completed) {
    out += "an interrupted build was completed";
  } else {
    out += "nothing to complete";
  }
  if (report.stale_files > 0)
    out += "; " + std::to_string(report.stale_files) + " left-over files removed";
  WriteOut(out + "\n");
  return report.incomplete ? kExitFailure : kExitOk;
}

}  // namespace

extern const Command kRepairCommand{
    "repair", "repair DIR",
    "Completes the replacement of Data.Idx and Data.dat in DIR that a build\n"
    "killed between its two renames left half done (readers refuse such a\n"
    "folder until then), and removes files that killed builds left.  Waits\n"
    "for a build that is writing DIR.  The next build into DIR does the same.",
    RunRepair};

}  // namespace velnor::cli
