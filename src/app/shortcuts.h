// The user's two launchers of the program: one in the autostart folder, so
// that it starts at each login, and one in the application menu.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/busy_cursor.h"
#include "app/special_folder.h"

namespace velnor {

// The program the launchers start, in the folder of the running executable,
// whatever that executable's own name.
inline constexpr std::string_view kExeFileName = "dic_velnor";
// The launchers' file name (with ".desktop") and name.
inline constexpr std::string_view kProductName = "velnor Dictionary";
// What the menu says of the program, as the installed menu entry does.
inline constexpr std::string_view kProductGenericName = "English-Persian Dictionary";
inline constexpr std::string_view kProductDescription =
    "Look English words up in Persian from a small pop-up window";
inline constexpr std::string_view kProductKeywords = "dictionary;translate;English;Persian;Farsi;";
// The icon the installation puts in the icon theme.
inline constexpr std::string_view kIconName = "example.velnor.Dictionary";
// The class of the program's windows.
inline constexpr std::string_view kWindowClass = "TSdicFrm";

// The launcher files to create, autostart first: both when neither exists as
// a file (a folder of that name does not count); otherwise those that name,
// by an absolute path, a program that is no longer there (a build tree since
// deleted, a package since removed).  A launcher the user deleted stays
// deleted.  A launcher whose folder cannot be had is left out.
std::vector<std::string> ShortcutsToCreate(const Environment& environment);

// Writes the launcher `link_path` that starts `target` in `target`'s folder:
// under a temporary name, then renamed, creating missing folders.  False, and
// nothing left behind, when it cannot be written, as when a folder stands at
// `link_path`.
bool CreateShortcut(const std::string& link_path, const std::string& target,
                    std::string_view description);

using CreateShortcutFunction =
    std::function<bool(const std::string&, const std::string&, std::string_view)>;

// Creates the launchers that ShortcutsToCreate names, pointing at
// kExeFileName in `exe_folder`, with the busy cursor shown only while doing
// so.  Failures are silent.
void InstallShortcuts(const Environment& environment, std::string_view exe_folder,
                      BusyCursor& cursor, const CreateShortcutFunction& create = CreateShortcut);

// What keeps the launchers of `program` from working on some desktop, for
// stderr; empty when nothing does.  A backslash in the path is read right by
// GLib and KDE, but systemd's autostart reader (Plasma's logins) undoes its
// escapes once too often and finds no program.
std::string LauncherPathProblem(std::string_view program);

// The autostart launcher's path; empty when no configuration folder can be
// had.
std::string AutostartEntryPath(const Environment& environment);

// Whether the program starts at login: its autostart launcher is there.
bool StartsAtLogin(const Environment& environment);

// On writes the autostart launcher (for kExeFileName in `exe_folder`), off
// removes it.  Off also writes the menu launcher when it is missing, so that
// the next start sees a launcher and does not write the autostart one back.
// False when the change could not be made.
bool SetStartAtLogin(const Environment& environment, std::string_view exe_folder, bool on,
                     const CreateShortcutFunction& create = CreateShortcut);

}  // namespace velnor
