// Which config file sway reads, and so where our bindsym lines must go.
// A user who has never copied /etc/sway/config has none: a new file in
// their config folder would replace the whole default config.
#pragma once

#include <functional>
#include <string>

namespace velnor {

struct SwayConfigPlace {
  std::string user_config;  // the file of the user's that sway reads; empty when none
  std::string new_config;   // where to copy /etc/sway/config when there is none
  std::string home;         // shown as "~"
};

// Sway's own order: ~/.sway/config, $XDG_CONFIG_HOME/sway/config,
// ~/.i3/config, $XDG_CONFIG_HOME/i3/config, then the system's files.
// `xdg_config_home` empty means ~/.config.
SwayConfigPlace FindSwayConfig(const std::string& home, const std::string& xdg_config_home,
                               const std::function<bool(const std::string&)>& exists);

// `path` as the user reads and types it: "~/..." under `home`, else quoted
// for the shell where needed.
std::string ShownPath(const std::string& path, const std::string& home);

}  // namespace velnor
