// The text of a desktop entry that starts a program, as the freedesktop.org
// Desktop Entry standard (version 1.5) wants it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velnor {

struct LauncherEntry {
  std::string name;          // Name= and the menu's label
  std::string generic_name;  // GenericName=: what kind of program it is
  std::string description;   // Comment=
  std::string keywords;      // Keywords=: each ending in ';'
  std::string program;       // absolute path of the program to start, and TryExec=
  std::string folder;        // Path=: its working directory
  std::string icon;          // Icon=: a name in the icon theme
  std::string window_class;  // StartupWMClass=
};

// One argument of Exec=, quoted so that it is taken as exactly `argument`:
// in double quotes, with `"`, `` ` ``, `$` and `\` escaped, `%` doubled.  The
// string escapes of the file (`\\`, `\n`, `\t`, `\r`) are not yet applied.
std::string QuoteExecArgument(std::string_view argument);

// The Exec= value that starts `program`, before the string escapes: the
// program, quoted, and run through `env` when its path has a '%'.  GLib and
// systemd look for the first word of Exec= as a file before undoing "%%",
// and pass over an entry whose program they do not find.
std::string ExecValue(std::string_view program);

// A value of type string as it stands in the file: backslashes and control
// characters escaped, and a leading space kept as `\s`.
std::string EscapeStringValue(std::string_view value);

// The whole entry, ending in a newline.
std::string DesktopEntryText(const LauncherEntry& entry);

// The program an entry starts, from the text of the entry: its TryExec=, else
// the first argument of its Exec=, unescaped and unquoted.  Nothing when the
// entry names none or names it in a way this cannot read.
std::optional<std::string> LauncherProgram(std::string_view text);

}  // namespace velnor
