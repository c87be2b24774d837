// Which way a Wayland desktop offers to bind our hot keys, and what the user
// is told where it offers none.  Wayland gives no program system-wide keys
// of its own: each desktop has its own route, or none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/hot_key_registration.h"
#include "platform/session_kind.h"
#include "platform/sway/sway_config_file.h"

namespace velnor {

enum class ShortcutMechanism {
  KdeGlobalAccel,          // KDE Plasma: the kglobalaccel service on the session bus
  GnomeCustomKeybindings,  // GNOME: custom shortcuts in its media-keys settings
  SwayBindsym,             // sway: lines in the user's config
  None,                    // anything else: the user binds the command by hand
};

// The route of the session the program runs in (told once, from the
// environment, by DetectSession).
ShortcutMechanism ChooseShortcutMechanism(SessionKind session);

// A key combination as the registration gets it: MOD_* flags and a Windows
// virtual-key code.
struct HotKeyCombination {
  unsigned modifiers = 0;
  std::uint8_t virtual_key = 0;
};

// The combinations asked for, one per owner in the order first asked: a
// refused registration is retried, and must not be listed twice.
class AskedHotKeys {
 public:
  void Ask(const void* owner, HotKeyCombination key);
  void Forget(const void* owner);
  std::vector<HotKeyCombination> Keys() const;
  // What `owner` asked for last; nothing when it has not asked.
  std::optional<HotKeyCombination> Of(const void* owner) const;

 private:
  std::vector<std::pair<const void*, HotKeyCombination>> asked_;
};

// Names of a combination in the desktops' own notations; empty when the key
// has no name there (only letters, digits and F1-F24 are named).
std::string HotKeyDisplayName(HotKeyCombination key);  // "Ctrl+Q", as the program says it
std::string SwayKeyName(HotKeyCombination key);
// "Ctrl+F12", "Ctrl+F12 and Ctrl+Q": the combinations as the program says them.
std::string HotKeyList(const std::vector<HotKeyCombination>& keys);        // "Ctrl+q", "Ctrl+F12"
std::string GnomeAccelerator(HotKeyCombination key);   // "<Control>q", "<Control>F12"
// The integer kglobalaccel takes: Qt's key code or-ed with Qt's modifiers;
// 0 when the key has no name.
int QtKeyCode(HotKeyCombination key);

// `word` as one word of a POSIX shell command line (single quotes).
std::string ShellQuoted(std::string_view word);
// The command a desktop binding runs: the program's absolute path, quoted,
// then --lookup-selection.
std::string LookupSelectionCommand(std::string_view program);

// The program's path as a word of a `bindsym ... exec` line of sway's config,
// such that the shell sway hands the line's command to gets the path whole.
std::string SwayQuoted(std::string_view program);

// The `bindsym` lines for sway's config, one per key, each ending in '\n'.
std::string SwayBindingLines(std::string_view program, const std::vector<HotKeyCombination>& keys);

// What stderr and the tray tooltip say when the desktop binds nothing for us:
// that the keys are not bound, and how to bind them.  For sway and None.
// Empty when no key is asked for.
// On sway, `config` says which config file the lines go in; with no file
// of the user's, the notice first says to copy /etc/sway/config to
// `config.new_config`.
std::string UnboundHotKeysNotice(ShortcutMechanism mechanism, std::string_view program,
                                 const std::vector<HotKeyCombination>& keys,
                                 const SwayConfigPlace& config = {
                                     "~/.config/sway/config", "~/.config/sway/config", ""});

// The paragraph of `dic_velnor --help` on binding the hot keys `keys` (the
// settings' choice) on Wayland desktops, ending in '\n'.
std::string HotKeyBindingHelp(std::string_view program,
                              const std::vector<HotKeyCombination>& keys = {
                                  {MOD_CONTROL, 0x7B}, {MOD_CONTROL, 'Q'}});

}  // namespace velnor
