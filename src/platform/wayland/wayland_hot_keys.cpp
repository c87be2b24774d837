#include "platform/wayland/wayland_hot_keys.h"

#include <glob.h>

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gnome/gnome_keybinding_hot_keys.h"
#include "platform/kde/kglobalaccel_hot_keys.h"
#include "platform/sway/sway_config_file.h"
#include "platform/sway/sway_ipc.h"
#include "platform/wayland/advised_hot_keys.h"
#include "platform/wayland/shortcut_advice.h"

namespace velnor {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// $XDG_CONFIG_HOME when absolute, else ~/.config.
std::filesystem::path ConfigHome() {
  const std::filesystem::path config = Environment("XDG_CONFIG_HOME");
  if (config.is_absolute()) return config;
  return std::filesystem::path(Environment("HOME")) / ".config";
}

// The -c file of the sway that owns $SWAYSOCK, made absolute from its
// working folder; empty when it reads the usual places.
std::string RunningSwayConfigOption() {
  const int pid = SwaySocketPid(Environment("SWAYSOCK"));
  if (pid <= 0) return {};
  const std::filesystem::path proc = "/proc/" + std::to_string(pid);
  std::ifstream cmdline(proc / "cmdline", std::ios::binary);
  std::vector<std::string> arguments;
  for (std::string argument; std::getline(cmdline, argument, '\0');) arguments.push_back(argument);
  if (arguments.empty() || std::filesystem::path(arguments[0]).filename() != "sway") return {};
  std::filesystem::path config = SwayConfigOption(arguments);
  if (config.empty() || config.is_absolute()) return config.string();
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::read_symlink(proc / "cwd", error);
  return error ? std::string() : (folder / config).lexically_normal().string();
}

// The files an `include` line of the loaded config names, as sway expands
// it (~, globs), relative to the loaded config's folder.
std::vector<std::string> IncludedFiles(const std::string& pattern, const std::string& config) {
  std::filesystem::path expanded = pattern;
  if (!pattern.empty() && pattern[0] != '/' && pattern[0] != '~')
    expanded = std::filesystem::path(config).parent_path() / pattern;
  glob_t found{};
  std::vector<std::string> texts;
  if (glob(expanded.c_str(), GLOB_TILDE, nullptr, &found) == 0) {
    for (std::size_t i = 0; i < found.gl_pathc; ++i) {
      std::error_code error;
      const char* path = found.gl_pathv[i];
      if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > (1u << 20))
        continue;
      std::ifstream file(path, std::ios::binary);
      texts.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
  }
  globfree(&found);
  return texts;
}

SwayConfigPlace RunningSwayPlace() {
  return FindSwayConfig(Environment("HOME"), Environment("XDG_CONFIG_HOME"),
                        [](const std::string& path) {
                          std::error_code error;
                          return std::filesystem::exists(path, error);
                        },
                        RunningSwayConfigOption());
}

// What the running sway has loaded, and which of the user's files it reads.
SwayConfigSource RunningSway() {
  SwayConfigSource sway;
  sway.loaded_config = [] { return SwayLoadedConfig(Environment("SWAYSOCK")); };
  sway.place = RunningSwayPlace;
  sway.included = [](const std::string& pattern) {
    const SwayConfigPlace place = RunningSwayPlace();
    return IncludedFiles(pattern,
                         place.user_config.empty() ? "/etc/sway/config" : place.user_config);
  };
  return sway;
}

}  // namespace

std::unique_ptr<HotKeyRegistration> MakeWaylandHotKeys(SessionKind session) {
  const std::string program = QCoreApplication::applicationFilePath().toStdString();
  const ShortcutMechanism mechanism = ChooseShortcutMechanism(session);
  switch (mechanism) {
    case ShortcutMechanism::KdeGlobalAccel:
      return std::make_unique<KGlobalAccelHotKeys>(QString::fromUtf8(kShortcutComponent),
                                                   QStringLiteral("velnor Dictionary"), program);
    case ShortcutMechanism::GnomeCustomKeybindings:
      return std::make_unique<GnomeKeybindingHotKeys>(
          program, ConfigHome() / "velnor-dictionary" / "gnome-custom-keybindings");
    case ShortcutMechanism::SwayBindsym:
      return std::make_unique<AdvisedHotKeys>(mechanism, program, RunningSway());
    case ShortcutMechanism::None:
      break;
  }
  return std::make_unique<AdvisedHotKeys>(mechanism, program);
}

}  // namespace velnor
