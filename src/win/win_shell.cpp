#include "win/win_shell.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <system_error>

#include "app/font_update.h"
#include "dictionary/file_system.h"
#include "win/win_instance.h"
#include "win/win_user_key.h"

namespace velnor {
namespace {

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The user's own fonts folder, which needs no administrator.
std::filesystem::path UserFontsFolder() {
  const std::filesystem::path local = SpecialFolder(CSIDL_LOCAL_APPDATA);
  return local.empty() ? local : local / L"Microsoft" / L"Windows" / L"Fonts";
}

}  // namespace

std::filesystem::path SpecialFolder(int csidl) {
  wchar_t path[MAX_PATH] = L"";
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return path;
}

bool CreateShortcut(const std::filesystem::path& link, const std::filesystem::path& target,
                    const std::wstring& description) {
  IShellLinkW* shell_link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&shell_link))))
    return false;
  shell_link->SetPath(target.c_str());
  shell_link->SetWorkingDirectory(target.parent_path().c_str());
  shell_link->SetDescription(description.c_str());
  // Set, not left to the shell's default, which is not normal everywhere.
  shell_link->SetShowCmd(SW_SHOWNORMAL);
  IPersistFile* file = nullptr;
  bool saved = false;
  if (SUCCEEDED(shell_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    saved = SUCCEEDED(file->Save(link.c_str(), TRUE));
    file->Release();
  }
  shell_link->Release();
  return saved;
}

void InstallShortcuts(const std::filesystem::path& exe_folder) {
  const std::wstring name = std::wstring(kProductName) + L".lnk";
  const std::filesystem::path startup = SpecialFolder(CSIDL_STARTUP);
  // Windows 10 and 11 list the Start Menu's Programs folder, not its root;
  // a shortcut an older version left in the root still counts as there.
  const std::filesystem::path programs = SpecialFolder(CSIDL_PROGRAMS);
  const std::filesystem::path start_menu_root = SpecialFolder(CSIDL_STARTMENU);
  if (startup.empty() || programs.empty()) return;
  if (IsFile(startup / name) || IsFile(programs / name)) return;
  if (!start_menu_root.empty() && IsFile(start_menu_root / name)) return;
  const HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  for (const auto& folder : {startup, programs}) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    CreateShortcut(folder / name, exe_folder / kExeFileName, kProductName);
  }
  SetCursor(cursor);
}

void InstallFont(const std::filesystem::path& exe_folder) {
  const std::filesystem::path source = exe_folder / kFontFileName;
  if (!IsFile(source)) return;
  // Ours at once, whatever becomes of the installation.
  AddFontResourceExW(source.c_str(), FR_PRIVATE, nullptr);
  const std::filesystem::path fonts = UserFontsFolder();
  if (fonts.empty()) return;
  const std::filesystem::path destination = fonts / kFontFileName;
  const FontCopy copy = FontCopyNeeded(source, destination);
  if (copy == FontCopy::kNone) return;
  std::error_code error;
  std::filesystem::create_directories(fonts, error);
  // An update shipped another face: the session's copy of the old one lets
  // go of its file first, so that it can be overwritten.
  if (copy == FontCopy::kReplace) RemoveFontResourceW(destination.c_str());
  if (!CopyFileW(source.c_str(), destination.c_str(), copy == FontCopy::kInstall)) {
    if (copy == FontCopy::kReplace) AddFontResourceW(destination.c_str());
    return;
  }
  // Named for the uninstaller, which takes away what the program installed.
  SetUserString(kInstalledFontValue, destination.wstring());
  // Listed for the user, so that it is there at every logon.
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts",
                      0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
    const std::wstring value = destination.wstring();
    RegSetValueExW(key, kFontFaceName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  AddFontResourceW(destination.c_str());
  // Posted to every window without waiting for any: a hung one would hold
  // the first start up.
  SendNotifyMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
}

void InstallOnFirstStart() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::filesystem::path exe_folder = files::ExecutablePath().parent_path();
  InstallFont(exe_folder);
  InstallShortcuts(exe_folder);
}

}  // namespace velnor
