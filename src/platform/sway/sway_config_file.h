// Which config file sway reads, and so where our bindsym lines must go.
// A user who has never copied /etc/sway/config has none: a new file in
// their config folder would replace the whole default config.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velnor {

struct SwayConfigPlace {
  std::string user_config;  // the file of the user's that sway reads; empty when none
  std::string new_config;   // where to copy /etc/sway/config when there is none
  std::string home;         // shown as "~"
};

// Sway's own order: ~/.sway/config, $XDG_CONFIG_HOME/sway/config,
// ~/.i3/config, $XDG_CONFIG_HOME/i3/config, then the system's files.
// `xdg_config_home` empty means ~/.config.
// `running_config`, the file the running sway was told to read, wins.
SwayConfigPlace FindSwayConfig(const std::string& home, const std::string& xdg_config_home,
                               const std::function<bool(const std::string&)>& exists,
                               const std::string& running_config = "");

// The file given to a running sway with -c/--config, from its command line
// (as /proc/PID/cmdline has it); empty when it reads the usual places.
std::string SwayConfigOption(const std::vector<std::string>& arguments);

// The PID in the name sway gives its socket, "sway-ipc.UID.PID.sock"; 0 when
// the name is not of that form.
int SwaySocketPid(const std::string& socket_path);

// `path` as the user reads and types it: "~/..." under `home`, else quoted
// for the shell where needed.
std::string ShownPath(const std::string& path, const std::string& home);

}  // namespace velnor
