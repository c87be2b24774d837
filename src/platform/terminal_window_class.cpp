/*
 * Compares both window class strings with a fixed list of terminal names, ignoring case; a match
 * on either is enough. A dotted name is tried whole and then by its last part.
 */
#include "platform/terminal_window_class.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace velnor {
namespace {

// Lower case.  Matched whole, or as a reverse-DNS name's last part
// (org.gnome.Terminal, org.gnome.Console, org.wezfurlong.wezterm): X11
// classes and Wayland app_ids alike.
constexpr std::array<std::string_view, 36> kTerminals = {
    "xterm",          "uxterm",        "urxvt",         "rxvt",           "gnome-terminal",
    "gnome-terminal-server", "terminal", "konsole",     "xfce4-terminal", "alacritty",
    "kitty",          "st",            "st-256color",   "tilix",          "terminator",
    "lxterminal",     "mate-terminal", "qterminal",     "terminology",    "foot",
    "footclient",     "wezterm",       "sakura",        "eterm",          "termite",
    "cool-retro-term", "aterm",        "mlterm",        "guake",          "tilda",
    "yakuake",        "deepin-terminal", "kgx",         "ptyxis",         "console",
    "ghostty",
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
  // for which its behaviour is undefined.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool Names(std::string_view name) {
  std::string lower = Lower(name);
  if (const auto dot = lower.rfind('.'); dot != std::string::npos) {
    if (std::find(kTerminals.begin(), kTerminals.end(), lower) != kTerminals.end()) return true;
    // "org.gnome.Terminal" is "terminal" by now; a name that ends in a dot becomes empty.
    lower.erase(0, dot + 1);
  }
  // An empty name matches nothing as long as the size of kTerminals equals its number of entries:
  // a larger size would add empty entries, and these would match it.
  return std::find(kTerminals.begin(), kTerminals.end(), lower) != kTerminals.end();
}

}  // namespace

bool IsTerminalWindowClass(std::string_view instance, std::string_view class_name) {
  return Names(instance) || Names(class_name);
}

}  // namespace velnor
