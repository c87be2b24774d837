// The user's settings: the two hot keys and the dictionary folder, checked
// as they are read.  A value that cannot be used gives one message and its
// default for this run; the file itself is left as the user wrote it.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/special_folder.h"
#include "dictionary/dictionary.h"
#include "dictionary/file_system.h"
#include "input/short_cut.h"

namespace velnor {

inline constexpr TShortCut kDefaultLookUp1 = kShortCutCtrl | 0x7B;  // Ctrl+F12
inline constexpr TShortCut kDefaultLookUp2 = kShortCutCtrl | 'Q';   // Ctrl+Q

// The keys of the file, "Section/Name" as the toolkit's INI reader gives them.
inline constexpr const char* kLookUp1Key = "HotKeys/LookUp1";
inline constexpr const char* kLookUp2Key = "HotKeys/LookUp2";
inline constexpr const char* kFolderKey = "Dictionary/Folder";

struct Settings {
  TShortCut look_up1 = kDefaultLookUp1;  // 0: off
  TShortCut look_up2 = kDefaultLookUp2;  // 0: off
  // Empty: the program's own folder.
  std::string folder;

  bool operator==(const Settings&) const = default;
};

// What was found in the file, before any checking.
struct StoredSettings {
  enum class File { kMissing, kRead, kUnreadable, kMalformed };
  File file = File::kMissing;
  // Each key with its text; nothing for a value that is not one text (a
  // list, which the INI reader makes of a value with a comma in it).
  std::map<std::string, std::optional<std::string>> values;
};

struct SettingsReading {
  Settings settings;
  // One line per problem, each naming what was used instead.
  std::vector<std::string> messages;
};

// Whether a folder's text starts from the root: this system's rule unless
// another is asked for.
using AbsolutePathRule = bool (*)(std::string_view path);

// `file_name` is how messages name the file.
SettingsReading ReadSettings(const StoredSettings& stored, const std::string& file_name,
                             const Environment& environment,
                             AbsolutePathRule is_absolute = files::IsAbsolutePathText);

// The values to store for `settings`, by key, every key present.
std::map<std::string, std::string> StoredValues(const Settings& settings);

// The settings file: $XDG_CONFIG_HOME/velnor-dictionary/velnor-dictionary.conf;
// empty when no configuration folder can be had.
std::filesystem::path SettingsFilePath(const Environment& environment);

// The folder the dictionary is read from: `settings.folder`, or the
// program's own when that is empty.
std::filesystem::path DictionaryFolder(const Settings& settings,
                                       const std::filesystem::path& program_folder);

// Why `opened`, the dictionary of a folder the user chose, cannot serve:
// it could not be read, or the folder holds none (no Data.Idx, or one
// without entries).  Empty when it can.
std::string ChosenDictionaryProblem(const Dictionary& opened, const std::filesystem::path& folder);

// Why `key` cannot become hot key `which` (1 or 2) of `settings`: the other
// hot key has it.  Empty when it can.
std::string HotKeyChoiceProblem(const Settings& settings, int which, TShortCut key);

// A dictionary folder typed or picked in Preferences, checked as the file's
// Folder is ("" for the program's own), its dictionary opened into `opened`.
struct FolderChoice {
  std::string folder;   // as the file is to say it
  std::string problem;  // why it cannot serve; empty when it can
};
FolderChoice ChooseDictionaryFolder(std::string_view text,
                                    const std::filesystem::path& program_folder,
                                    const Environment& environment, Dictionary& opened);

// What is said when the folder the user chose gives way to the program's
// own for this run, and `why`.
std::string ChosenFolderNotice(const std::string& folder, const std::string& why);

}  // namespace velnor
