// The program's own key for its user, HKCU\Software\velnor-dictionary: what
// it did once for them (the tray's first-start balloon said, the font it
// installed), read back by later starts and by the uninstaller.  The
// settings themselves live in the settings file, not here.
#pragma once

#include <windows.h>

#include <string>

namespace velnor {

inline constexpr const wchar_t* kUserKeyPath = L"Software\\velnor-dictionary";
// REG_DWORD 1 once the first start's balloon was shown.
inline constexpr const wchar_t* kTrayWelcomeShownValue = L"TrayWelcomeShown";
// REG_SZ: the font file the program copied into the user's fonts folder.
inline constexpr const wchar_t* kInstalledFontValue = L"InstalledFont";

bool UserFlag(const wchar_t* name);
void SetUserFlag(const wchar_t* name);
void SetUserString(const wchar_t* name, const std::wstring& value);

}  // namespace velnor
