// velnor-dict info: what dictionary a folder holds.
#include "cli_support.h"
#include "command.h"
#include "text/printable.h"

namespace velnor::cli {
namespace {

// Only the index has to be there for this command. A missing or unreadable data file is part of
// the answer, not an error.
int RunInfo(std::span<const std::string_view> raw) {
  const ParsedArgs args = ParseArgs(raw, {}, {"--dict"});
  if (!args.operands.empty()) throw UsageError("info takes no operands");
  const Dictionary dictionary = OpenDictionaryOrFail(args);
  // The index path is used without a test because the dictionary has been opened by then; the data
  // path can be absent and is tested below.
  std::string out = "folder:  " + Printable(dictionary.IndexPath()->parent_path().string()) + "\n";
  out += "index:   " + Printable(dictionary.IndexPath()->filename().string()) + "\n";
  // There are three outcomes: the file name alone, the name with "(cannot be read)" when the file
  // was found but is not open, or "missing" when no path was found.
  out += "data:    " +
         (dictionary.DataPath() ? Printable(dictionary.DataPath()->filename().string()) +
                                      (dictionary.IsDataOpen() ? "" : " (cannot be read)")
                                : std::string("missing")) +
         "\n";
  out += "entries: " + std::to_string(dictionary.FCount()) + "\n";
  WriteOut(out);
  return kExitOk;
}

}  // namespace

extern const Command kInfoCommand{
    "info", "info [--dict DIR]", "Shows the folder, the files found and the entry count.", RunInfo};

}  // namespace velnor::cli
