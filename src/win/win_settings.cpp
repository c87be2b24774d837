#include "win/win_settings.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "app/settings_ini.h"

namespace velnor {

std::filesystem::path WindowsSettingsFilePath() {
  PWSTR folder = nullptr;
  std::filesystem::path path;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder)))
    path = std::filesystem::path(folder) / L"velnor-dictionary" / L"velnor-dictionary.conf";
  CoTaskMemFree(folder);
  return path;
}

StartSettings ReadStartSettings() {
  StartSettings start;
  start.file = WindowsSettingsFilePath();
  if (start.file.empty()) return start;
  // Named as the user would type it into Explorer: the tray's tooltip
  // holds 127 characters, too few for the whole path and the problem.
  start.reading = ReadSettings(ReadSettingsFile(start.file),
                               "%APPDATA%\\velnor-dictionary\\velnor-dictionary.conf",
                               ProcessEnvironment());
  return start;
}

std::string OpenChosenDictionary(FormState& form, const Settings& settings,
                                 const std::filesystem::path& program_folder) {
  const std::filesystem::path chosen = DictionaryFolder(settings, program_folder);
  form.OpenDictionary(chosen);
  if (settings.folder.empty()) return {};
  const std::string why = ChosenDictionaryProblem(form.dictionary(), chosen);
  if (why.empty()) return {};
  form.OpenDictionary(program_folder);
  return ChosenFolderNotice(settings.folder, why);
}

}  // namespace velnor
