#include "platform/gnome/gnome_keybinding_hot_keys.h"

#include <gio/gio.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <memory>

#include "platform/gnome/custom_keybinding_plan.h"
#include "platform/wayland/shortcut_advice.h"

namespace velnor {
namespace {

constexpr char kMediaKeysSchema[] = "org.gnome.settings-daemon.plugins.media-keys";
constexpr char kCustomKeybindingSchema[] =
    "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
constexpr char kListKey[] = "custom-keybindings";

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using Settings = std::unique_ptr<GSettings, GObjectUnref>;

bool SchemaInstalled(const char* id) {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (source == nullptr) return false;
  GSettingsSchema* schema = g_settings_schema_source_lookup(source, id, TRUE);
  if (schema == nullptr) return false;
  g_settings_schema_unref(schema);
  return true;
}

std::string GetString(GSettings* settings, const char* key) {
  gchar* value = g_settings_get_string(settings, key);
  std::string text = value != nullptr ? value : "";
  g_free(value);
  return text;
}

std::vector<std::string> GetList(GSettings* settings) {
  gchar** values = g_settings_get_strv(settings, kListKey);
  std::vector<std::string> list;
  for (gchar** v = values; v != nullptr && *v != nullptr; ++v) list.emplace_back(*v);
  g_strfreev(values);
  return list;
}

CustomKeybinding ReadEntry(const std::string& path) {
  const Settings entry(g_settings_new_with_path(kCustomKeybindingSchema, path.c_str()));
  return {path, GetString(entry.get(), "name"), GetString(entry.get(), "binding"),
          GetString(entry.get(), "command")};
}

bool WriteEntry(GSettings* list_settings, std::vector<std::string> list,
                const CustomKeybinding& entry) {
  const Settings settings(g_settings_new_with_path(kCustomKeybindingSchema, entry.path.c_str()));
  bool ok = g_settings_set_string(settings.get(), "name", entry.name.c_str()) &&
            g_settings_set_string(settings.get(), "command", entry.command.c_str()) &&
            g_settings_set_string(settings.get(), "binding", entry.binding.c_str());
  // The list last: an entry in it is complete.
  list.push_back(entry.path);
  std::vector<const gchar*> values;
  for (const std::string& path : list) values.push_back(path.c_str());
  values.push_back(nullptr);
  ok = ok && g_settings_set_strv(list_settings, kListKey, values.data());
  g_settings_sync();
  return ok;
}

std::vector<std::string> ReadRecord(const std::filesystem::path& file) {
  std::vector<std::string> paths;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) paths.push_back(line);
  return paths;
}

bool AppendToRecord(const std::filesystem::path& file, const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace, error);
  std::ofstream out(file, std::ios::app);
  out << path << '\n';
  return static_cast<bool>(out.flush());
}

bool SameKey(HotKeyCombination a, HotKeyCombination b) {
  return a.modifiers == b.modifiers && a.virtual_key == b.virtual_key;
}

// Our entries of keys given up (`given_up` says which): out of the list,
// their keys reset, and out of the record, so that choosing a key again adds
// it again.  An entry we did not add is the user's, and stays.
template <typename GivenUp>
void RemoveOurEntries(GSettings* list_settings, const std::filesystem::path& record,
                      GivenUp given_up) {
  std::vector<std::string> added = ReadRecord(record);
  std::vector<std::string> removed;
  std::erase_if(added, [&](const std::string& path) {
    if (!given_up(path)) return false;
    removed.push_back(path);
    return true;
  });
  if (removed.empty()) return;
  std::vector<std::string> list = GetList(list_settings);
  std::erase_if(list, [&](const std::string& path) {
    return std::find(removed.begin(), removed.end(), path) != removed.end();
  });
  std::vector<const gchar*> values;
  for (const std::string& each : list) values.push_back(each.c_str());
  values.push_back(nullptr);
  g_settings_set_strv(list_settings, kListKey, values.data());
  for (const std::string& path : removed) {
    const Settings entry(g_settings_new_with_path(kCustomKeybindingSchema, path.c_str()));
    for (const char* key : {"name", "binding", "command"}) g_settings_reset(entry.get(), key);
  }
  g_settings_sync();
  std::ofstream out(record, std::ios::trunc);
  for (const std::string& each : added) out << each << '\n';
}

bool SchemasInstalled() {
  return SchemaInstalled(kMediaKeysSchema) && SchemaInstalled(kCustomKeybindingSchema);
}

}  // namespace

GnomeKeybindingHotKeys::GnomeKeybindingHotKeys(std::string program,
                                               std::filesystem::path added_record)
    : program_(std::move(program)), added_record_(std::move(added_record)) {}

bool GnomeKeybindingHotKeys::RegisterHotKey(const void* owner, unsigned modifiers,
                                            std::uint8_t virtual_key, std::function<void()>) {
  const HotKeyCombination key{modifiers, virtual_key};
  const std::optional<HotKeyCombination> before = asked_.Of(owner);
  asked_.Ask(owner, key);
  removed_.Forget(owner);
  const std::string accelerator = GnomeAccelerator(key);
  if (accelerator.empty()) return false;
  if (!SchemasInstalled()) {
    schema_missing_ = true;
    return false;
  }
  const Settings list_settings(g_settings_new(kMediaKeysSchema));
  // A key changed while running: the old one is given back to the desktop,
  // unless another of ours still asks for it (two keys traded).
  if (before && !SameKey(*before, key)) {
    const std::vector<HotKeyCombination> wanted = asked_.Keys();
    const bool still_asked = std::any_of(wanted.begin(), wanted.end(),
                                         [&](HotKeyCombination k) { return SameKey(k, *before); });
    const std::string old_accelerator = GnomeAccelerator(*before);
    if (!still_asked && !old_accelerator.empty()) {
      const std::string old_path = VelnorKeybindingPath(old_accelerator);
      RemoveOurEntries(list_settings.get(), added_record_,
                       [&](const std::string& path) { return path == old_path; });
    }
  }
  const std::vector<std::string> list = GetList(list_settings.get());
  std::vector<CustomKeybinding> listed;
  for (const std::string& path : list) listed.push_back(ReadEntry(path));
  const CustomKeybinding wanted{
      VelnorKeybindingPath(accelerator),
      "velnor Dictionary: look up the selected word (" + HotKeyDisplayName(key) + ")", accelerator,
      GnomeShortcutCommand(LookupSelectionCommand(program_))};
  // Earlier versions wrote a '%' of the path as it is, and GNOME ran nothing:
  // our entry still holding that command is mended.
  const std::string unmended = LookupSelectionCommand(program_);
  for (CustomKeybinding& entry : listed) {
    if (entry.path != wanted.path || entry.command != unmended || unmended == wanted.command)
      continue;
    const Settings settings(g_settings_new_with_path(kCustomKeybindingSchema, entry.path.c_str()));
    g_settings_set_string(settings.get(), "command", wanted.command.c_str());
    g_settings_sync();
    entry.command = wanted.command;
  }
  switch (PlanKeybinding(listed, ReadRecord(added_record_), wanted)) {
    case KeybindingStep::AlreadyBound:
      return true;
    case KeybindingStep::KeyTaken:
      return false;
    case KeybindingStep::RemovedByUser:
      removed_.Ask(owner, key);
      return false;
    case KeybindingStep::Add:
      break;
  }
  if (!WriteEntry(list_settings.get(), list, wanted)) return false;
  // Without the record the entry would come back after the user removes it;
  // still, it is bound now.
  AppendToRecord(added_record_, wanted.path);
  return true;
}

void GnomeKeybindingHotKeys::ForgetHotKey(const void* owner) {
  const bool asked = asked_.Of(owner).has_value();
  asked_.Forget(owner);
  removed_.Forget(owner);
  if (asked) ForgetOtherHotKeys();
}

void GnomeKeybindingHotKeys::ForgetOtherHotKeys() {
  if (!SchemasInstalled()) return;
  std::vector<std::string> wanted;
  for (const HotKeyCombination& key : asked_.Keys())
    if (const std::string accelerator = GnomeAccelerator(key); !accelerator.empty())
      wanted.push_back(VelnorKeybindingPath(accelerator));
  const Settings list_settings(g_settings_new(kMediaKeysSchema));
  RemoveOurEntries(list_settings.get(), added_record_, [&](const std::string& path) {
    return std::find(wanted.begin(), wanted.end(), path) == wanted.end();
  });
}

std::string GnomeKeybindingHotKeys::Notice() const {
  if (schema_missing_)
    return UnboundHotKeysNotice(ShortcutMechanism::None, program_, asked_.Keys());
  const std::vector<HotKeyCombination> removed = removed_.Keys();
  if (removed.empty()) return {};
  const std::string keys = HotKeyList(removed);
  const bool one = removed.size() == 1;
  return keys +
         (one ? " is not bound: its GNOME custom shortcut was"
              : " are not bound: their GNOME custom shortcuts were") +
         " removed. To bind " + (one ? "it" : "them") +
         " again, add a custom shortcut in Settings, Keyboard that runs:\n" +
         GnomeShortcutCommand(LookupSelectionCommand(program_)) + "\n";
}

}  // namespace velnor
