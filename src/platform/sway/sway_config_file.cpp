/*
 * Works out sway's config path, command-line option and socket PID from strings alone. It asks
 * about files only through the caller's `exists`, so the results follow from the arguments.
 */
#include "platform/sway/sway_config_file.h"

#include <string_view>

#include "platform/wayland/shortcut_advice.h"

namespace velnor {

SwayConfigPlace FindSwayConfig(const std::string& home, const std::string& xdg_config_home,
                               const std::function<bool(const std::string&)>& exists,
                               const std::string& running_config) {
  const std::string config_home = xdg_config_home.empty() ? home + "/.config" : xdg_config_home;
  SwayConfigPlace place;
  place.new_config = config_home + "/sway/config";
  place.home = home;
  // Taken as given, without asking `exists`.
  if (!running_config.empty()) {
    place.user_config = running_config;
    return place;
  }
  // The first that exists wins; if none does, user_config stays empty and new_config says where
  // one would go.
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

std::string SwayConfigOption(const std::vector<std::string>& arguments) {
  // Starts at 1, as the first argument is the program's own name.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if ((argument == "-c" || argument == "--config") && i + 1 < arguments.size())
      return arguments[i + 1];
    if (argument.starts_with("--config=")) return std::string(argument.substr(9));
    // The joined short form: "-c/tmp/x" gives "/tmp/x".
    if (argument.starts_with("-c") && !argument.starts_with("--")) return std::string(argument.substr(2));
    if (argument == "--") break;
  }
  return {};
}

int SwaySocketPid(const std::string& socket_path) {
  const std::string_view name = std::string_view(socket_path).substr(socket_path.rfind('/') + 1);
  if (!name.starts_with("sway-ipc.") || !name.ends_with(".sock")) return 0;
  // Cuts off the 9 characters of "sway-ipc." and the 5 of ".sock": "sway-ipc.1000.4321.sock"
  // leaves "1000.4321", and so 4321.
  const std::string_view ids = name.substr(9, name.size() - 9 - 5);  // "UID.PID"
  const auto dot = ids.find('.');
  if (dot == std::string_view::npos) return 0;
  const std::string_view pid = ids.substr(dot + 1);
  // Nine digits at most, so the value fits an int and stoi cannot throw.
  if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string_view::npos)
    return 0;
  return std::stoi(std::string(pid));
}

std::string ShownPath(const std::string& path, const std::string& home) {
  std::string_view shown = path;
  std::string prefix;
  // The added slash keeps "/home/u2" from passing as a path under "/home/u".
  if (!home.empty() && shown.starts_with(home + "/")) {
    shown.remove_prefix(home.size());
    prefix = "~";
  }
  constexpr std::string_view kPlain =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+~";
  if (shown.find_first_not_of(kPlain) == std::string_view::npos) return prefix + std::string(shown);
  // Quotes the full path and not the "~" form, because the shell does not expand a quoted "~".
  return ShellQuoted(path);
}

}  // namespace velnor
