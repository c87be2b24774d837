#include "platform/wayland/shortcut_advice.h"

#include <algorithm>
#include <cctype>

#include "input/hot_key_registration.h"

namespace velnor {
namespace {

constexpr std::uint8_t kVirtualKeyF1 = 0x70;
constexpr std::uint8_t kVirtualKeyF24 = 0x87;

// "q", "7", "F12"; empty for keys without a name here.
std::string KeyName(std::uint8_t virtual_key) {
  if (virtual_key >= 'A' && virtual_key <= 'Z')
    return std::string(1, static_cast<char>(virtual_key - 'A' + 'a'));
  if (virtual_key >= '0' && virtual_key <= '9')
    return std::string(1, static_cast<char>(virtual_key));
  if (virtual_key >= kVirtualKeyF1 && virtual_key <= kVirtualKeyF24)
    return "F" + std::to_string(virtual_key - kVirtualKeyF1 + 1);
  return {};
}

// Each line of `lines` (all ending in '\n') behind `indent`.
std::string Indented(const std::string& lines, std::string_view indent) {
  std::string text;
  std::size_t begin = 0;
  while (begin < lines.size()) {
    const std::size_t end = lines.find('\n', begin);
    text.append(indent).append(lines, begin, end - begin + 1);
    begin = end + 1;
  }
  return text;
}

}  // namespace

std::optional<HotKeyCombination> AskedHotKeys::Of(const void* owner) const {
  for (const auto& [asker, asked] : asked_)
    if (asker == owner) return asked;
  return std::nullopt;
}

void AskedHotKeys::Ask(const void* owner, HotKeyCombination key) {
  for (auto& [asker, asked] : asked_) {
    if (asker != owner) continue;
    asked = key;
    return;
  }
  asked_.emplace_back(owner, key);
}

void AskedHotKeys::Forget(const void* owner) {
  std::erase_if(asked_, [owner](const auto& entry) { return entry.first == owner; });
}

std::vector<HotKeyCombination> AskedHotKeys::Keys() const {
  std::vector<HotKeyCombination> keys;
  for (const auto& entry : asked_) keys.push_back(entry.second);
  return keys;
}

ShortcutMechanism ChooseShortcutMechanism(SessionKind session) {
  switch (session) {
    case SessionKind::kKde:
      return ShortcutMechanism::KdeGlobalAccel;
    case SessionKind::kGnome:
      return ShortcutMechanism::GnomeCustomKeybindings;
    case SessionKind::kSway:
      return ShortcutMechanism::SwayBindsym;
    case SessionKind::kX11:
    case SessionKind::kWlroots:
    case SessionKind::kOtherWayland:
      break;
  }
  return ShortcutMechanism::None;
}

std::string HotKeyList(const std::vector<HotKeyCombination>& keys) {
  std::string text;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) text += i + 1 == keys.size() ? " and " : ", ";
    text += HotKeyDisplayName(keys[i]);
  }
  return text;
}

std::string SwayKeyName(HotKeyCombination key) {
  const std::string name = KeyName(key.virtual_key);
  if (name.empty()) return {};
  std::string text;
  if (key.modifiers & MOD_CONTROL) text += "Ctrl+";
  if (key.modifiers & MOD_ALT) text += "Mod1+";
  if (key.modifiers & MOD_SHIFT) text += "Shift+";
  return text + name;
}

std::string HotKeyDisplayName(HotKeyCombination key) {
  std::string name = KeyName(key.virtual_key);
  if (name.empty()) name = "key " + std::to_string(key.virtual_key);
  if (name.size() == 1)
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  std::string text;
  if (key.modifiers & MOD_CONTROL) text += "Ctrl+";
  if (key.modifiers & MOD_ALT) text += "Alt+";
  if (key.modifiers & MOD_SHIFT) text += "Shift+";
  return text + name;
}

std::string GnomeAccelerator(HotKeyCombination key) {
  const std::string name = KeyName(key.virtual_key);
  if (name.empty()) return {};
  std::string text;
  if (key.modifiers & MOD_CONTROL) text += "<Control>";
  if (key.modifiers & MOD_ALT) text += "<Alt>";
  if (key.modifiers & MOD_SHIFT) text += "<Shift>";
  return text + name;
}

int QtKeyCode(HotKeyCombination key) {
  constexpr int kQtShift = 0x02000000;
  constexpr int kQtControl = 0x04000000;
  constexpr int kQtAlt = 0x08000000;
  constexpr int kQtKeyF1 = 0x01000030;
  int code = 0;
  const std::uint8_t vk = key.virtual_key;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
    code = vk;  // Qt's codes of letters and digits are their upper-case ASCII
  else if (vk >= kVirtualKeyF1 && vk <= kVirtualKeyF24)
    code = kQtKeyF1 + (vk - kVirtualKeyF1);
  else
    return 0;
  if (key.modifiers & MOD_CONTROL) code |= kQtControl;
  if (key.modifiers & MOD_ALT) code |= kQtAlt;
  if (key.modifiers & MOD_SHIFT) code |= kQtShift;
  return code;
}

std::string ShellQuoted(std::string_view word) {
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

namespace {

// A line break cannot stand in a config line or a settings value: the name
// alone, found through PATH, is the best that can be said then.
std::string_view CommandProgram(std::string_view program) {
  if (program.empty() || program.find_first_of("\n\r") != std::string_view::npos)
    return "dic_velnor";
  return program;
}

}  // namespace

std::string LookupSelectionCommand(std::string_view program) {
  return ShellQuoted(CommandProgram(program)) + " --lookup-selection";
}

std::string SwayQuoted(std::string_view program) {
  // sway reads a bindsym line twice before `sh -c` gets its command.  Loading
  // the config, it undoes C escapes (\\, \", \' ...) and puts its variables
  // in place of $name, except after a single backslash; on the key press it
  // splits the command at unquoted ';' and ','.  Single quotes go through
  // both untouched, so a path without ', \ or $ is quoted as for the shell.
  program = CommandProgram(program);
  if (program.find_first_of("'\\$") == std::string_view::npos) return ShellQuoted(program);
  // Else in double quotes, which sway and the shell both keep together: the
  // shell's escapes of " and \ escaped again for sway's loading, the
  // shell's \` left as it is (an escape sway does not know), and $ in the
  // shell's single quotes, where it matches no sway variable.
  std::string quoted = "\"";
  for (char c : program) {
    switch (c) {
      case '"':
        quoted += "\\\\\\\"";
        break;
      case '\\':
        quoted += "\\\\\\\\";
        break;
      case '`':
        quoted += "\\`";
        break;
      case '$':
        quoted += "\"'$'\"";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + '"';
}

std::string SwayBindingLines(std::string_view program, const std::vector<HotKeyCombination>& keys) {
  std::string lines;
  for (const HotKeyCombination& key : keys) {
    const std::string name = SwayKeyName(key);
    if (!name.empty())
      lines += "bindsym " + name + " exec " + SwayQuoted(program) + " --lookup-selection\n";
  }
  return lines;
}

std::string UnboundHotKeysNotice(ShortcutMechanism mechanism, std::string_view program,
                                 const std::vector<HotKeyCombination>& keys,
                                 const SwayConfigPlace& config) {
  if (keys.empty()) return {};  // every key turned off: nothing to bind
  const std::string which = HotKeyList(keys);
  const std::string verb = keys.size() == 1 ? " is" : " are";
  if (mechanism == ShortcutMechanism::SwayBindsym && !config.user_config.empty())
    return which + verb +
           " not bound: sway binds keys only from its config. Add these lines to " +
           ShownPath(config.user_config, config.home) + ", then run 'swaymsg reload':\n" +
           SwayBindingLines(program, keys);
  if (mechanism == ShortcutMechanism::SwayBindsym) {
    // A new file of the user's replaces /etc/sway/config whole, with its
    // terminal, exit and bar: it must start as a copy.
    const std::string file = ShownPath(config.new_config, config.home);
    const std::string folder =
        ShownPath(config.new_config.substr(0, config.new_config.rfind('/')), config.home);
    return which + verb +
           " not bound: sway binds keys only from its config, and you have none of your own "
           "(sway reads /etc/sway/config). First copy it, since a new file would replace all "
           "of sway's default keys and its bar:\n"
           "mkdir -p " + folder + " && cp /etc/sway/config " + file + "\n"
           "then add these lines to " + file + " and run 'swaymsg reload':\n" +
           SwayBindingLines(program, keys);
  }
  return which + verb +
         " not bound: this desktop gives programs no way to claim keys. Bind them in its "
         "keyboard settings to run:\n" +
         LookupSelectionCommand(program) + "\n";
}

std::string HotKeyBindingHelp(std::string_view program,
                              const std::vector<HotKeyCombination>& keys) {
  if (keys.empty()) return "Hot keys: both are off in the settings file.\n";
  return "Hot keys " + HotKeyList(keys) + " on Wayland:\n"
         "  KDE Plasma: claimed at start (System Settings, Shortcuts, velnor Dictionary).\n"
         "  GNOME: added once, at first start, as two custom shortcuts (Settings, Keyboard,\n"
         "    Custom Shortcuts); once removed there they stay removed.\n"
         "  sway: with no config of your own yet, first copy the system's (a new file\n"
         "    would replace all of sway's default keys and its bar):\n"
         "    mkdir -p ~/.config/sway && cp /etc/sway/config ~/.config/sway/config\n"
         "    then add to ~/.config/sway/config, and run 'swaymsg reload':\n" +
         Indented(SwayBindingLines(program, keys), "    ") +
         "  elsewhere: bind " + std::string(keys.size() == 1 ? "the key" : "both keys") +
         " in the desktop's keyboard settings to run\n    " +
         LookupSelectionCommand(program) + "\n";
}

}  // namespace velnor
