// The shell's part in installing the program for its user: special folders,
// shortcut files and the font.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace velnor {

// The program the shortcuts start, in the running executable's folder.
inline constexpr const wchar_t* kExeFileName = L"dic_velnor.exe";
// The shortcuts' file name (with ".lnk") and description.
inline constexpr const wchar_t* kProductName = L"velnor Dictionary";
inline constexpr const wchar_t* kFontFileName = L"ISNAVID.FON";
inline constexpr const wchar_t* kFontFaceName = L"Iran System Navid";

// The path of a shell folder (a CSIDL_ value), empty when it has none.
std::filesystem::path SpecialFolder(int csidl);

// Writes the shortcut `link` to `target`, started in `target`'s folder in a
// normal window, with `description`.  False when it could not be saved.
bool CreateShortcut(const std::filesystem::path& link, const std::filesystem::path& target,
                    const std::wstring& description);

// The Startup and the Start Menu (its Programs folder) shortcuts, made only
// when none exists as a file, an old one in the Start Menu's root counted:
// a shortcut the user deleted stays deleted.
void InstallShortcuts(const std::filesystem::path& exe_folder);

// The font file beside the executable, made available to this program at
// once and installed for the user when not installed yet, or put over the
// installed one when their bytes differ.
void InstallFont(const std::filesystem::path& exe_folder);

}  // namespace velnor
