#include "platform/sway/sway_config_file.h"

#include <string_view>

#include "platform/wayland/shortcut_advice.h"

namespace velnor {

SwayConfigPlace FindSwayConfig(const std::string& home, const std::string& xdg_config_home,
                               const std::function<bool(const std::string&)>& exists) {
  const std::string config_home = xdg_config_home.empty() ? home + "/.config" : xdg_config_home;
  SwayConfigPlace place;
  place.new_config = config_home + "/sway/config";
  place.home = home;
  for (const std::string& candidate :
       {home + "/.sway/config", config_home + "/sway/config", home + "/.i3/config",
        config_home + "/i3/config"}) {
    if (exists(candidate)) {
      place.user_config = candidate;
      break;
    }
  }
  return place;
}

std::string ShownPath(const std::string& path, const std::string& home) {
  std::string_view shown = path;
  std::string prefix;
  if (!home.empty() && shown.starts_with(home + "/")) {
    shown.remove_prefix(home.size());
    prefix = "~";
  }
  constexpr std::string_view kPlain =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+~";
  if (shown.find_first_not_of(kPlain) == std::string_view::npos) return prefix + std::string(shown);
  return ShellQuoted(path);
}

}  // namespace velnor
