// The user's settings on Windows: the INI file of the Linux program, under
// the roaming application data folder, read through the same checks.
#pragma once

#include <filesystem>
#include <string>

#include "app/settings.h"
#include "form/form_state.h"

namespace velnor {

// %APPDATA%\velnor-dictionary\velnor-dictionary.conf; empty when Windows
// gives no such folder.
std::filesystem::path WindowsSettingsFilePath();

struct StartSettings {
  std::filesystem::path file;
  SettingsReading reading;
};

// Read once at start; a bad value gives its default and a message.
StartSettings ReadStartSettings();

// Opens in `form` the dictionary of the folder the settings name; one that
// cannot serve gives way to `program_folder` for this run, and what is
// returned says why (empty when nothing did).
std::string OpenChosenDictionary(FormState& form, const Settings& settings,
                                 const std::filesystem::path& program_folder);

}  // namespace velnor
