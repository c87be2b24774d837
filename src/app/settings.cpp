/*
 * Checks what was stored for the two hot keys and the dictionary folder, and turns it into usable
 * settings plus messages. ReadSettings does the checking; StoredValues goes the other way, giving
 * the text to write. A folder typed by the user takes the same route, wrapped in a StoredSettings
 * of its own, so the file and the typed text obey one set of rules. The results are returned by
 * value, and only the dictionary handed to ChooseDictionaryFolder is changed in place.
 */
#include "app/settings.h"

#include "app/path_routines.h"
#include "input/hot_key_text.h"
#include "text/printable.h"

namespace velnor {
namespace {

// For a key without a slash, find gives npos, and npos + 1 wraps to 0, so the whole key is
// returned.
std::string ShortName(const std::string& key) { return key.substr(key.find('/') + 1); }

// A hot key's text, or its default with a message.
TShortCut ReadHotKey(const StoredSettings& stored, const std::string& key, TShortCut fallback,
                     const std::string& file_name, std::vector<std::string>& messages) {
  const auto found = stored.values.find(key);
  // A key that is absent takes the default silently; messages are for values that are there but
  // cannot be used.
  if (found == stored.values.end()) return fallback;
  const std::string used =
      "; " + (fallback == 0 ? std::string("it is off") : HotKeyTextOf(fallback) + " is used");
  if (!found->second) {
    messages.push_back(file_name + ": " + ShortName(key) +
                       " holds more than one key combination" + used);
    return fallback;
  }
  const HotKeyText parsed = ParseHotKeyText(*found->second);
  if (!parsed.problem.empty()) {
    messages.push_back(file_name + ": " + ShortName(key) + "=" + parsed.problem + used);
    return fallback;
  }
  return parsed.key;
}

// "~/x" as the user's home; anything else must be absolute.
std::optional<std::string> ReadFolder(const StoredSettings& stored, const std::string& file_name,
                                      const Environment& environment, AbsolutePathRule is_absolute,
                                      std::vector<std::string>& messages) {
  // An absent key and an empty value both give an empty string, the program's own folder. A
  // nullopt comes only after a message, and leaves the caller's default, which is empty as well.
  const auto found = stored.values.find(kFolderKey);
  if (found == stored.values.end()) return std::string();
  const std::string used = "; the program's own folder is used";
  if (!found->second) {
    messages.push_back(file_name + ": Folder holds more than one value" + used);
    return std::nullopt;
  }
  std::string folder = *found->second;
  if (folder.empty()) return folder;
  // With HOME as /home/u, "~/x" becomes "/home/u/x", and both "~" and "~/" become "/home/u". A
  // form such as "~name/x" is not expanded.
  if (folder == "~" || folder.starts_with("~/")) {
    const std::optional<std::string> home = environment("HOME");
    // Without an absolute HOME the text keeps its "~" and is left to the absolute path check
    // below, whose message quotes it as written.
    if (home && is_absolute(*home))
      folder = folder == "~" ? *home : JoinPath(*home, folder.substr(2));
  }
  if (!is_absolute(folder)) {
    messages.push_back(file_name + ": Folder=\"" + *found->second +
                       "\" is not an absolute path" + used);
    return std::nullopt;
  }
  return folder;
}

}  // namespace

SettingsReading ReadSettings(const StoredSettings& stored, const std::string& file_name,
                             const Environment& environment, AbsolutePathRule is_absolute) {
  SettingsReading reading;
  // Only a file that was read goes on to the checks. The other states return the defaults at once,
  // so their messages are made printable here and not by the loop at the end.
  switch (stored.file) {
    case StoredSettings::File::kMissing:
      return reading;
    case StoredSettings::File::kUnreadable:
      reading.messages.push_back(Printable(file_name) +
                                 " cannot be read; the default settings are used");
      return reading;
    case StoredSettings::File::kMalformed:
      reading.messages.push_back(Printable(file_name) +
                                 " is not a settings file (INI); the default settings are used");
      return reading;
    case StoredSettings::File::kRead:
      break;
  }
  Settings& settings = reading.settings;
  settings.look_up1 =
      ReadHotKey(stored, kLookUp1Key, kDefaultLookUp1, file_name, reading.messages);
  settings.look_up2 =
      ReadHotKey(stored, kLookUp2Key, kDefaultLookUp2, file_name, reading.messages);
  // One combination cannot serve two hot keys: the second gives way.
  if (settings.look_up2 != 0 && settings.look_up2 == settings.look_up1) {
    // A default can clash too: with LookUp1 set to Ctrl+Q and LookUp2 absent, LookUp2 falls back
    // to Ctrl+Q and is turned off. Two hot keys that are both off do not clash.
    reading.messages.push_back(file_name + ": LookUp2 is the same key as LookUp1 (" +
                               HotKeyTextOf(settings.look_up1) + "); LookUp2 is off");
    settings.look_up2 = 0;
  }
  if (auto folder = ReadFolder(stored, file_name, environment, is_absolute, reading.messages))
    settings.folder = std::move(*folder);
  // An unknown key costs a message and nothing else; the settings already read stand.
  for (const auto& [key, value] : stored.values) {
    if (key != kLookUp1Key && key != kLookUp2Key && key != kFolderKey)
      reading.messages.push_back(file_name + ": " + key + " is no setting of this program; ignored");
  }
  // Each message is one line on a terminal or in the window, whatever the
  // file's name and values hold.
  for (std::string& message : reading.messages) message = Printable(message);
  return reading;
}

// The program's own folder is stored as an empty Folder, which ReadFolder takes back without a
// message.
std::map<std::string, std::string> StoredValues(const Settings& settings) {
  return {{kLookUp1Key, HotKeyTextOf(settings.look_up1)},
          {kLookUp2Key, HotKeyTextOf(settings.look_up2)},
          {kFolderKey, settings.folder}};
}

std::filesystem::path SettingsFilePath(const Environment& environment) {
  const std::string folder = GetSpecialFolder(SpecialFolder::kSettings, environment);
  // Without this test the file name alone would be a relative path, and the settings would land in
  // whatever the current folder is.
  if (folder.empty()) return {};
  return std::filesystem::path(folder) / "velnor-dictionary.conf";
}

std::filesystem::path DictionaryFolder(const Settings& settings,
                                       const std::filesystem::path& program_folder) {
  return settings.folder.empty() ? program_folder : std::filesystem::path(settings.folder);
}

std::string ChosenDictionaryProblem(const Dictionary& opened, const std::filesystem::path& folder) {
  // The open error comes first, since it tells more than a count of no entries would.
  if (!opened.OpenError().empty()) return Printable(opened.OpenError());
  if (opened.FCount() == 0)
    return "no dictionary in " + Printable(folder.string()) + " (no Data.Idx with entries)";
  return {};
}

// Any `which` other than 1 is taken as the second hot key. A `key` of 0 is accepted even when the
// other is 0, as both may be off.
std::string HotKeyChoiceProblem(const Settings& settings, int which, TShortCut key) {
  const TShortCut other = which == 1 ? settings.look_up2 : settings.look_up1;
  if (key == 0 || key != other) return {};
  return HotKeyTextOf(key) + " is already the other hot key";
}

FolderChoice ChooseDictionaryFolder(std::string_view text,
                                    const std::filesystem::path& program_folder,
                                    const Environment& environment, Dictionary& opened) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // What the file would say of it, checked alike.
  StoredSettings stored;
  // The default state is kMissing, with which ReadSettings would return before looking at the
  // folder.
  stored.file = StoredSettings::File::kRead;
  stored.values[kFolderKey] = std::string(text);
  // The hot keys are absent from `stored` and their defaults differ, so any message that comes
  // back is about the folder.
  const SettingsReading reading = ReadSettings(stored, "Folder", environment);
  if (!reading.messages.empty())
    return {std::string(text), "\"" + Printable(text) + "\" is not an absolute path"};
  // From here on the folder is the expanded one: a typed "~/d" is returned with the home in place
  // of "~". A refused text was returned above only trimmed, with `opened` untouched.
  FolderChoice choice{reading.settings.folder, {}};
  opened.OpenDictionary(DictionaryFolder(reading.settings, program_folder));
  // Back to the program's own is always allowed: it says itself what it lacks.
  if (!choice.folder.empty()) choice.problem = ChosenDictionaryProblem(opened, choice.folder);
  return choice;
}

std::string ChosenFolderNotice(const std::string& folder, const std::string& why) {
  return "dictionary folder " + Printable(folder) + ": " + Printable(why) +
         "; the program's own folder is used";
}

}  // namespace velnor
