// The user's folders that the program installs into, found as the XDG Base
// Directory rules say, from an environment given as a lookup function.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velnor {

enum class SpecialFolder {
  kStartup,    // $XDG_CONFIG_HOME/autostart: started at each login
  kStartMenu,  // $XDG_DATA_HOME/applications: the application menu
  kFonts,      // $XDG_DATA_HOME/fonts: fonts of this user
  kSettings,   // $XDG_CONFIG_HOME/velnor-dictionary: this program's settings
};

// The value of an environment variable, or nothing when it is unset.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The process's own environment.
Environment ProcessEnvironment();

// The folder's absolute path without a trailing slash, or empty when none
// can be had: XDG_CONFIG_HOME and XDG_DATA_HOME count only when absolute,
// otherwise ~/.config and ~/.local/share are used, and those need an
// absolute HOME.
std::string GetSpecialFolder(SpecialFolder folder, const Environment& environment);

}  // namespace velnor
