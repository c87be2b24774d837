/*
 * Parses a desktop entry into a map of keys and splits an Exec= value into its arguments, throwing
 * std::runtime_error on malformed input. The two functions are meant to be chained:
 * ReadDesktopEntry takes off the file's string escapes first, then SplitExecLine takes off the
 * quoting. A backslash inside quotes is therefore four characters in the file, two after the first
 * step and one after the second.
 */
#include "app/desktop_entry_reader.h"

#include <stdexcept>

namespace velnor::testing {
namespace {

std::string Unescape(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    if (++i == value.size()) throw std::runtime_error("a backslash ends the value");
    switch (value[i]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        throw std::runtime_error(std::string("unknown escape \\") + value[i]);
    }
  }
  return out;
}

}  // namespace

std::map<std::string, std::string> ReadDesktopEntry(std::string_view text) {
  std::map<std::string, std::string> keys;
  std::string group;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // On a last line without a newline, end is npos and end + 1 would wrap to 0; removing the
    // whole size instead lets the loop finish.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      group = std::string(line);
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      throw std::runtime_error("not a key: " + std::string(line));
    // Lines of other groups must still hold a '=', but their values are not unescaped.
    if (group != "[Desktop Entry]") continue;
    std::string_view key = line.substr(0, equals);
    std::string_view value = line.substr(equals + 1);
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    // A key given twice keeps its last value.
    keys[std::string(key)] = Unescape(value);
  }
  return keys;
}

std::vector<std::string> SplitExecLine(std::string_view exec) {
  constexpr std::string_view kReserved = "\"'\\><~|&;$*?#()`\t\n ";
  std::vector<std::string> args;
  std::string current;
  // Tells an empty quoted argument from no argument: "" adds an empty string to the list, while a
  // run of spaces adds nothing.
  bool in_arg = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (c == ' ') {
      if (in_arg) args.push_back(current);
      current.clear();
      in_arg = false;
    } else if (c == '"') {
      // A quote may open in the middle of an argument: a"b c"d gives the one argument ab cd.
      in_arg = true;
      for (++i;; ++i) {
        if (i == exec.size()) throw std::runtime_error("unclosed quote");
        if (exec[i] == '"') break;
        if (exec[i] == '\\') {
          if (++i == exec.size()) throw std::runtime_error("unclosed quote");
          if (std::string_view("\"`$\\").find(exec[i]) == std::string_view::npos)
            throw std::runtime_error("escape not allowed in quotes");
        } else if (exec[i] == '`' || exec[i] == '$') {
          throw std::runtime_error("unescaped reserved character in quotes");
        } else if (exec[i] == '%') {
          if (++i == exec.size() || exec[i] != '%') throw std::runtime_error("field code");
        }
        // By now i stands on the character that is meant: the one after a backslash, or the second
        // '%' of a pair.
        current += exec[i];
      }
    } else if (c == '%') {
      if (++i == exec.size() || exec[i] != '%') throw std::runtime_error("field code");
      current += '%';
      in_arg = true;
    } else if (kReserved.find(c) != std::string_view::npos) {
      // An unquoted tab or newline ends here too, since the split is at spaces alone.
      throw std::runtime_error(std::string("reserved character outside quotes: ") + c);
    } else {
      current += c;
      in_arg = true;
    }
  }
  if (in_arg) args.push_back(current);
  return args;
}

}  // namespace velnor::testing
