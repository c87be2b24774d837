/*
 * Builds the text of a launcher entry and, in the other direction, reads from such a text which
 * program it starts. The Exec value carries two layers of escaping: argument quoting first, then
 * the string escapes of the file. Reading peels them off in reverse, string escapes before quotes,
 * so a change to one direction needs its match in the other. The functions keep no state between
 * calls.
 */
#include "app/desktop_entry.h"

namespace velnor {

// Works byte by byte, so UTF-8 passes through unchanged: /opt/5%/a$b becomes "/opt/5%%/a\$b", and
// an empty argument becomes just the two quotes.
std::string QuoteExecArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    switch (c) {
      case '"':
      case '`':
      case '$':
      case '\\':
        quoted += '\\';
        quoted += c;
        break;
      case '%':  // a field code otherwise
        quoted += "%%";
        break;
      default:
        quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

// For a path with '%' the first word of the result is env, not the program. LauncherProgram still
// finds the path, because DesktopEntryText also writes it, without argument quoting, as TryExec.
std::string ExecValue(std::string_view program) {
  const std::string quoted = QuoteExecArgument(program);
  return program.find('%') == std::string_view::npos ? quoted : "env " + quoted;
}

std::string EscapeStringValue(std::string_view value) {
  std::string escaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\r':
        escaped += "\\r";
        break;
      // Readers drop the spaces after '='.
      case ' ':
        // Only a space at index 0 would be lost, so " a b" becomes "\sa b" and the inner space
        // stays.
        escaped += i == 0 ? "\\s" : " ";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string DesktopEntryText(const LauncherEntry& entry) {
  std::string text = "[Desktop Entry]\nType=Application\n";
  text += "Name=" + EscapeStringValue(entry.name) + "\n";
  if (!entry.generic_name.empty())
    text += "GenericName=" + EscapeStringValue(entry.generic_name) + "\n";
  text += "Comment=" + EscapeStringValue(entry.description) + "\n";
  if (!entry.keywords.empty()) text += "Keywords=" + EscapeStringValue(entry.keywords) + "\n";
  // Desktops pass over an entry whose TryExec program is gone, so an entry
  // left behind by a program since removed neither shows nor fails at login.
  text += "TryExec=" + EscapeStringValue(entry.program) + "\n";
  // Quoting must come before the string escapes: /a$b is quoted as "/a\$b" and stored as "/a\\$b",
  // and a single backslash in the path ends up as four.
  text += "Exec=" + EscapeStringValue(ExecValue(entry.program)) + "\n";
  text += "Path=" + EscapeStringValue(entry.folder) + "\n";
  text += "Icon=" + EscapeStringValue(entry.icon) + "\n";
  text += "Terminal=false\n";
  text += "Categories=Office;Dictionary;\n";
  text += "StartupNotify=false\n";
  text += "StartupWMClass=" + EscapeStringValue(entry.window_class) + "\n";
  return text;
}

namespace {

// Undoes EscapeStringValue's escapes (and \; kept as it is, for lists);
// nothing for an unknown escape.
std::optional<std::string> UnescapeStringValue(std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      text += value[i];
      continue;
    }
    // Steps onto the escaped character; a backslash that ends the value has none, which makes the
    // whole value unreadable.
    if (++i == value.size()) return std::nullopt;
    switch (value[i]) {
      case 's':
        text += ' ';
        break;
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case '\\':
        text += '\\';
        break;
      case ';':
        text += "\\;";
        break;
      default:
        return std::nullopt;
    }
  }
  return text;
}

// The first argument of an unescaped Exec= value.
std::optional<std::string> FirstExecArgument(std::string_view exec) {
  std::size_t i = exec.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;
  std::string argument;
  if (exec[i] != '"') {
    const std::size_t end = exec.find(' ', i);
    argument = exec.substr(i, end == std::string_view::npos ? exec.npos : end - i);
    // Field codes and %% belong to quoted arguments only in what we write.
    if (argument.find('%') != std::string::npos) return std::nullopt;
    return argument;
  }
  for (++i; i < exec.size(); ++i) {
    // An escaped quote does not end the argument, since the branch below has already stepped past
    // its backslash and appended it. In the same way \$ yields $ and %% yields %.
    if (exec[i] == '"') return argument;
    if (exec[i] == '\\' && i + 1 < exec.size())
      ++i;
    else if (exec[i] == '%' && i + 1 < exec.size() && exec[i + 1] == '%')
      ++i;
    argument += exec[i];
  }
  return std::nullopt;  // no closing quote
}

}  // namespace

std::optional<std::string> LauncherProgram(std::string_view text) {
  std::optional<std::string> try_exec, exec;
  bool in_main_group = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline takes all the remaining text, and emptying it ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.starts_with('[')) {
      // Other groups can have an Exec of their own, which must not be taken for the program's.
      in_main_group = line == "[Desktop Entry]";
      continue;
    }
    if (!in_main_group) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view key = line.substr(0, equals);
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    std::string_view value = line.substr(equals + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    if (key == "TryExec") try_exec = UnescapeStringValue(value);
    // A repeated key replaces the earlier one, even when the later value cannot be unescaped and
    // leaves nothing.
    if (key == "Exec") exec = UnescapeStringValue(value);
  }
  // TryExec is a bare path, so it needs no unquoting. When it is missing, empty or unreadable,
  // Exec decides.
  if (try_exec && !try_exec->empty()) return try_exec;
  if (exec) return FirstExecArgument(*exec);
  return std::nullopt;
}

}  // namespace velnor
