/*
 * Gives the subcommands their common ground: splitting arguments, finding and opening a
 * dictionary, reading a file whole, and turning bytes into text for output. A command runs
 * ParseArgs first, then asks the result through Has and Value, or hands it to
 * OpenDictionaryOrFail, which picks the folder. Failures leave as UsageError or CommandError,
 * except in FinishStandardOutput, which returns its message. WriteOut goes through the stdio
 * buffer, so a full disk may show only at that last flush.
 */
#include "cli_support.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "command.h"
#include "dictionary/dictionary_files.h"
#include "dictionary/file_system.h"

namespace velnor::cli {

bool ParsedArgs::Has(std::string_view flag) const {
  for (auto f : flags)
    if (f == flag) return true;
  return false;
}

std::optional<std::string_view> ParsedArgs::Value(std::string_view option) const {
  std::optional<std::string_view> last;
  // Runs on to the end, so a repeated option yields its last value: "-o a -o b" gives b.
  for (const auto& [name, value] : values)
    if (name == option) last = value;
  return last;
}

ParsedArgs ParseArgs(std::span<const std::string_view> args,
                     std::initializer_list<std::string_view> flags,
                     std::initializer_list<std::string_view> valued) {
  auto contains = [](std::initializer_list<std::string_view> set, std::string_view a) {
    for (auto s : set)
      if (s == a) return true;
    return false;
  };
  ParsedArgs parsed;
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // A lone "-" is too short to be an option and counts as an operand, as does whatever follows
    // "--", dash or not.
    if (options_done || a.size() < 2 || a[0] != '-') {
      parsed.operands.push_back(a);
    } else if (a == "--") {
      options_done = true;
    } else if (contains(flags, a)) {
      parsed.flags.push_back(a);
    } else if (contains(valued, a)) {
      if (i + 1 >= args.size()) throw UsageError(std::string(a) + " needs a value");
      // The next argument is taken as it stands, even with a dash in front: "-o --fit" gives -o
      // the value "--fit". The ++i keeps the loop from reading it a second time.
      parsed.values.emplace_back(a, args[++i]);
    } else {
      throw UsageError("unknown option " + std::string(a));
    }
  }
  return parsed;
}

std::filesystem::path ExecutableFolder() {
  const auto exe = files::ExecutablePath();
  return exe.empty() ? std::filesystem::current_path() : exe.parent_path();
}

Dictionary OpenDictionaryOrFail(const ParsedArgs& args) {
  const auto option = args.Value("--dict");
  return OpenDictionaryInOrFail(option ? files::PathFromText(*option) : ExecutableFolder());
}

Dictionary OpenDictionaryInOrFail(const std::filesystem::path& folder) {
  Dictionary dictionary;
  dictionary.OpenDictionary(folder);
  // Asked before the index check, so a dictionary that is there but cannot be read is told with
  // its own reason, not as missing.
  if (!dictionary.OpenError().empty()) throw CommandError(dictionary.OpenError(), kExitUsage);
  if (!dictionary.IndexPath())
    throw CommandError(
        "no dictionary in " + folder.string() + ": " + std::string(kIndexFileName) + " not found",
        kExitUsage);
  return dictionary;
}

std::string ReadFileOrFail(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in && !in.eof())
    throw CommandError("cannot read " + path.string() + ": " + std::strerror(errno), kExitFailure);
  return bytes;
}

namespace {

void AppendEscapedBytes(std::string& out, std::string_view bytes, bool keep_high) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (char ch : bytes) {
    // Where char is signed, a byte such as 0xE9 would be negative, pass for a control character
    // and index kDigits below its start.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c == 0x7F || (c > 0x7F && !keep_high)) {
      out += "\\x";
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    } else {
      out += ch;
    }
  }
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view bytes) {
  AppendEscapedBytes(out, bytes, false);
}

void AppendEscapedText(std::string& out, std::string_view utf8) {
  AppendEscapedBytes(out, utf8, true);
}

void AppendHex(std::string& out, std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
}

void WriteOut(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
    throw CommandError(std::string("cannot write standard output: ") + std::strerror(errno),
                       kExitFailure);
}

std::string FinishStandardOutput() {
  // An earlier failed write leaves the error flag set even when this flush succeeds, so both are
  // asked.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return {};
  return std::string("cannot write standard output: ") + std::strerror(errno);
}

}  // namespace velnor::cli
