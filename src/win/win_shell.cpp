#include "win/win_shell.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <system_error>

#include "dictionary/file_system.h"
#include "win/win_instance.h"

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
  const std::filesystem::path start_menu = SpecialFolder(CSIDL_STARTMENU);
  if (startup.empty() || start_menu.empty()) return;
  if (IsFile(startup / name) || IsFile(start_menu / name)) return;
  const HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  for (const auto& folder : {startup, start_menu}) {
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
  if (fonts.empty() || IsFile(fonts / kFontFileName)) return;
  std::error_code error;
  std::filesystem::create_directories(fonts, error);
  const std::filesystem::path destination = fonts / kFontFileName;
  if (!CopyFileW(source.c_str(), destination.c_str(), TRUE)) return;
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
  SendMessageTimeoutW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, 1000, nullptr);
}

void InstallOnFirstStart() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::filesystem::path exe_folder = files::ExecutablePath().parent_path();
  InstallFont(exe_folder);
  InstallShortcuts(exe_folder);
}

}  // namespace velnor
