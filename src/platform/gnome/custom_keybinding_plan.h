// Whether a GNOME custom shortcut of ours is to be added to the user's list,
// decided without touching the settings: the user's own entries are never
// replaced, nothing is added twice, and an entry the user removed stays
// removed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velnor {

// The folder of GNOME's custom shortcuts in the settings tree.
inline constexpr std::string_view kGnomeCustomKeybindingFolder =
    "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/";

struct CustomKeybinding {
  std::string path;  // the entry's settings path, ending in '/'
  std::string name;
  std::string binding;  // an accelerator such as "<Control>q"
  std::string command;
};

enum class KeybindingStep {
  AlreadyBound,   // ours is in the list, or the user's runs the same command on the key
  Add,            // append `wanted` to the list
  RemovedByUser,  // we added it once and it is gone: leave it so
  KeyTaken,       // another entry of the list runs something else on the key
};

// `listed` holds the entries of the list in order; `added_before` the paths
// we have added on earlier starts.
KeybindingStep PlanKeybinding(const std::vector<CustomKeybinding>& listed,
                              const std::vector<std::string>& added_before,
                              const CustomKeybinding& wanted);

// The same accelerator however it is spelt: "<Ctrl>Q", "<Primary>q" and
// "<Control>q" are one key.
bool SameAccelerator(std::string_view a, std::string_view b);

// Our entry's path for an accelerator: "<Control>F12" gives
// ".../custom-keybindings/velnor-dictionary-control-f12/".
std::string VelnorKeybindingPath(std::string_view accelerator);

// `command` (a shell command line) as a custom shortcut's command: GNOME
// reads it as a desktop entry's Exec line, where '%' starts a field code, so
// each '%' is doubled.
std::string GnomeShortcutCommand(std::string_view command);

}  // namespace velnor
