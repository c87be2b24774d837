// What the subcommands share: usage errors, the --dict option, opening the
// dictionary and the stable text forms of bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"

namespace velnor::cli {

// Thrown for bad arguments; main prints it with the usage and exits 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Thrown for a problem the user can fix (a folder without a dictionary);
// main prints it and exits with `status`.
struct CommandError : std::runtime_error {
  CommandError(const std::string& what, int status) : std::runtime_error(what), status(status) {}
  int status;
};

// Splits `args` into options and operands.  `flags` take no value, `valued`
// take the next argument; "--" ends the options.
struct ParsedArgs {
  std::vector<std::string_view> flags;
  std::vector<std::pair<std::string_view, std::string_view>> values;
  std::vector<std::string_view> operands;

  bool Has(std::string_view flag) const;
  std::optional<std::string_view> Value(std::string_view option) const;
};
ParsedArgs ParseArgs(std::span<const std::string_view> args,
                     std::initializer_list<std::string_view> flags,
                     std::initializer_list<std::string_view> valued);

// The folder of the running executable, where the program keeps its data.
std::filesystem::path ExecutableFolder();

// The dictionary in `--dict DIR`, or beside the executable.  Throws a
// CommandError (status 2) naming the folder when it has no Data.Idx, and
// saying why when its dictionary cannot be read.
Dictionary OpenDictionaryOrFail(const ParsedArgs& args);
Dictionary OpenDictionaryInOrFail(const std::filesystem::path& folder);

// The whole of a file; a CommandError (status 1) naming it if it cannot be read.
std::string ReadFileOrFail(const std::filesystem::path& path);

// Text fields of the --tsv forms: a backslash as "\\", and any byte below
// 0x20 or of 0x7F and above as "\xHH".  Scripts rely on this form.
void AppendEscaped(std::string& out, std::string_view bytes);
// Text in UTF-8 (decoded meanings and headwords): escaped the same way except
// that bytes of 0x80 and above, the UTF-8 of non-ASCII characters, stay.
void AppendEscapedText(std::string& out, std::string_view utf8);
// Lower-case hexadecimal of every byte.
void AppendHex(std::string& out, std::string_view bytes);

// Writes `text` to standard output; a CommandError (status 1) if it cannot.
void WriteOut(std::string_view text);
// Flushes standard output: empty if all of it was written, or what failed.
std::string FinishStandardOutput();

}  // namespace velnor::cli
